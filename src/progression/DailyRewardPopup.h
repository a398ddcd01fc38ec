// DailyRewardPopup: the seven-slot calendar. One claim per 24 hours (two with a rewarded ad);
// the first six slots give one item each, the seventh the three-item grand prize, after which
// the calendar is complete and the home entry disappears. Layout: Popups/DailyRewardPopup.
#pragma once
#include <string>
#include <vector>

#include "platform/engine/Routine.h"
#include "ui/Popup.h"

namespace eng { class Button; }

namespace fw {

class DailyRewardItem;

class DailyRewardPopup : public Popup {
public:
    explicit DailyRewardPopup(std::string name = "DailyRewardPopup");
    const char* TypeName() const override { return "DailyRewardPopup"; }
    void Awake() override;

    void SetInfoDailyReward();
    void OnClickClaim();
    void OnClickClaimX2();
    void OnClickClose();

    bool CanReceive() const { return _canReceive; }
    bool IsClosing() const { return _isClosing; }
    const std::vector<DailyRewardItem*>& ListDailyRewardItem() const { return _listDailyRewardItem; }
    eng::Node* ClaimBtnHolder() const { return _claimBtnHolder; }
    eng::Node* SeeYouText() const { return _seeYouText; }
    eng::Node* EffectHolder() const { return _effectHolder; }
    eng::Button* BtnClaimX2() const { return _btnClaimX2; }

    // The grand prize of the seventh slot: (ITEM_TYPE, item index).
    static constexpr int GRAND_PRIZE[3][2] = {{5, 17}, {1, 26}, {11, 19}};

private:
    void CheckAllItem();
    void UnlockDailyRewardItem();
    void ShowBlinkEffect(bool isDouble);
    void SpawnEffect(int index);
    void ClearEffect();
    eng::Routine DelayedClose();
    void Claimed(int added, bool isDouble);

    eng::Node* _claimBtnHolder = nullptr;
    eng::Node* _seeYouText = nullptr;
    std::vector<DailyRewardItem*> _listDailyRewardItem;
    eng::Node* _effectHolder = nullptr;
    std::string _blinkEffect_Pref = "Prefabs/BlinkEffect";
    eng::Button* _btnClaimX2 = nullptr;
    bool _canReceive = false;
    bool _isClosing = false;
    bool _isClickedClaim = false;
};

}  // namespace fw
