// MissionRewardPopup: the claim of one mission: the outfit on a doll under a turning light, a
// lucky wheel that multiplies the gems for a rewarded ad, and a no-thanks button after 1 s. The
// claim completes (gems, mission digit, items) only when the last flying gem lands.
// Layout: Popups/MissionRewardPopup.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/LuckyWheel.h"
#include "ui/Popup.h"

namespace eng { class Text; class Image; class Button; }

namespace fw {

class DollController;

class MissionRewardPopup : public Popup {
public:
    explicit MissionRewardPopup(std::string name = "MissionRewardPopup");
    const char* TypeName() const override { return "MissionRewardPopup"; }
    void Awake() override;
    void Start() override;

    void SetInfoMissionRewardPopup(int gem, const std::vector<std::string>& skinData,
                                   std::function<void()> callback);
    void OnClickReward();
    void OnClickNoThanks();

    int RewardGem() const { return _rewardGem; }
    bool IsSpin() const { return _wheel.Spinning(); }
    eng::Node* Indicator() const { return _indicator; }
    eng::Button* NoThanksBtn() const { return _noThanksBtn; }
    DollController* Doll() const { return _doll; }

private:
    void ShowRewardGem(int multiplier);
    void UpdateHeart();
    void UpdateGem();
    eng::Routine GemFly(std::function<void()> completion);
    void Landed(int amount, const char* logLine);

    eng::Node* _dollHolder = nullptr;
    eng::Text* _gemRewardText = nullptr;
    eng::Text* _gemBtnText = nullptr;
    eng::Text* _heartText = nullptr;
    eng::Text* _gemText = nullptr;
    eng::Button* _noThanksBtn = nullptr;
    eng::Node* _indicator = nullptr;
    eng::Node* _light = nullptr;
    eng::Node* _gemHolder = nullptr;
    std::string _gem_Pref = "Prefabs/Gem";
    eng::Node* _gemFrameIcon = nullptr;
    DollController* _doll = nullptr;

    bool _isFirstLoad = true;
    int _gem = 0;
    int _rewardGem = 0;
    float _defaultIndicatorPosY = 42.f;
    int _numberGem = 8;
    float _maxPosX = 175.f;
    LuckyWheel _wheel;
    bool _isClickedBtn = false;
    std::function<void()> _missionCallback;
};

}  // namespace fw
