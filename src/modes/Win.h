// Win: the result popup that ends every battle. Shows the rewards with bouncing icons, the doll in
// a random pose and a lucky wheel whose indicator sweeps over multiplier zones. The reward button
// pays the gems times the multiplier after a rewarded ad; no-thanks (after 1 s) pays them plain.
// Either way 100 hearts are paid and the home hub plays its fly-in 1.5 s later.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "platform/engine/Tween.h"
#include "ui/LuckyWheel.h"
#include "ui/Popup.h"

namespace eng { class Text; }

namespace fw {

class DollController;

class Win : public Popup {
public:
    explicit Win(std::string name = "Win");
    const char* TypeName() const override { return "Win"; }
    void Awake() override;

    void SetInfoWin(int gem, int heart, const std::vector<std::string>& dollData);
    void OnClickReward();
    void OnClickNothank();

    // ---- read by tests
    int RewardGem() const { return _rewardGem; }
    bool IsSpin() const { return _wheel.Spinning(); }
    eng::Node* Indicator() const { return _indicator; }
    eng::Node* NoThanksBtn() const { return _noThanksBtn; }
    eng::Text* GemBtnText() const { return _gemBtnText; }
    eng::Node* HeartIcon() const { return _heartIcon; }
    eng::Node* GemIcon() const { return _gemIcon; }

private:
    void ShowRewardGem(int multiplier);
    void ShowHeartGemEffect();
    void DelayClose(bool isReward);
    eng::Routine DelayCloseRoutine(bool isReward);
    eng::Routine ShowNoThanks();

    eng::Text* _heartWinText = nullptr;
    eng::Text* _gemWinText = nullptr;
    eng::Text* _gemBtnText = nullptr;
    eng::Node* _noThanksBtn = nullptr;
    eng::Node* _indicator = nullptr;
    eng::Node* _heartIcon = nullptr;
    eng::Node* _gemIcon = nullptr;
    DollController* _doll = nullptr;

    int _gem = 0;
    int _heart = 0;
    int _rewardGem = 0;
    float _defaultIndicatorPosY = 42.f;
    float _maxPosX = 175.f;
    bool _isClickedBtn = false;
    eng::Sequence _heartSequence, _gemSequence;
    LuckyWheel _wheel;
    eng::RoutineHandle _noThanksDelay;
};

}  // namespace fw
