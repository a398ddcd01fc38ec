/*
 * Takes a daily claim from the button press to the closing of the popup. CheckAllItem works out
 * from the stored count and time whether a claim is open. A plain claim goes straight to Claimed,
 * a double one only through the ad's success callback; Claimed saves the result, redraws the
 * slots, starts the blink and schedules the close. _isClickedClaim makes both claim buttons ignore
 * further clicks, and _isClosing does the same for the close button during the delay.
 */
#include "progression/DailyRewardPopup.h"

#include <algorithm>
#include <string>

#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Tween.h"
#include "progression/DailyRewardItem.h"
#include "progression/Home.h"
#include "services/AdsManager.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

DailyRewardPopup::DailyRewardPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("DailyRewardPopup.OnClickClaim", [this] { OnClickClaim(); });
    RegisterHandler("DailyRewardPopup.OnClickClaimX2", [this] { OnClickClaimX2(); });
    RegisterHandler("DailyRewardPopup.OnClickClose", [this] { OnClickClose(); });
}

void DailyRewardPopup::Awake() {
    Popup::Awake();
    const std::string what = "Popups/DailyRewardPopup";
    _claimBtnHolder = Require<eng::Node>("claimBtnHolder", what);
    _seeYouText = Require<eng::Node>("seeYouText", what);
    _effectHolder = Require<eng::Node>("effectHolder", what);
    _btnClaimX2 = Require<eng::Button>("btnClaimX2", what);
    _listDailyRewardItem.assign(7, nullptr);
    for (int i = 0; i < 7; ++i) {
        auto* item = Require<DailyRewardItem>("day" + std::to_string(i), what);
        // The list index serves as the slot number when items are unlocked and blinks placed, so a
        // layout whose ids are out of step is rejected here.
        if (item->RewardId() != i) throw eng::ContentError(what, "slot day" + std::to_string(i) + " has another rewardId");
        _listDailyRewardItem[static_cast<size_t>(i)] = item;
    }
}

void DailyRewardPopup::SetInfoDailyReward() {
    _isClosing = false;
    _isClickedClaim = false;
    ClearEffect();
    CheckAllItem();
}

void DailyRewardPopup::CheckAllItem() {
    auto* user = UserData::Instance();
    const int count = user ? user->DailyRewardCount() : 0;
    const bool can = count <= Configs::MAX_DAILY_REWARD_GIFT && (!user || user->DailyRewardTimeReached());
    _canReceive = can;
    _claimBtnHolder->SetActive(can);
    // The text shows only while slots remain and the wait is not over; a finished calendar shows
    // neither it nor the claim holder.
    _seeYouText->SetActive(!can && count < Configs::MAX_DAILY_REWARD_GIFT + 1);
    for (DailyRewardItem* item : _listDailyRewardItem) item->SetInfoDailyRewardItem();
    // The endless yoyo from an earlier check must stop first, or it would keep overwriting the
    // scale set below.
    eng::Tweens::Kill(*_btnClaimX2);
    if (can) {
        _btnClaimX2->SetLocalScale(eng::Vec3(1.f));
        eng::Tweens::Scale(*_btnClaimX2, eng::Vec3(0.9f), 0.5f).SetLoops(-1, eng::LoopType::Yoyo);
    } else {
        _btnClaimX2->SetLocalScale(eng::Vec3(0.8f));
    }
}

void DailyRewardPopup::OnClickClaim() {
    if (!_canReceive || _isClickedClaim) return;
    _isClickedClaim = true;
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
    Claimed(1, false);
}

void DailyRewardPopup::OnClickClaimX2() {
    if (!_canReceive || _isClickedClaim) return;
    _isClickedClaim = true;
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
    // The ad may end after the popup is gone, so the callback goes through a node reference and
    // checks it.
    eng::NodeRef<DailyRewardPopup> self(this);
    auto success = [self] {
        if (auto* popup = self.Get()) popup->Claimed(2, true);
    };
    // The claim stays in progress after a failed ad: both buttons wait for a reopening.
    auto failure = [] {
        if (auto* ui = UIManager::Instance()) ui->ShowToast(Localization::GetStr(44));
    };
    if (auto* ads = AdsManager::Instance()) ads->ShowRewardAds(success, failure);
    else failure();
}

void DailyRewardPopup::Claimed(int added, bool isDouble) {
    auto* user = UserData::Instance();
    if (!user) return;
    // The count, the next claim's time and the items commit together.
    UserData::AllOrNothing([this, user, added] {
        // The count is raised first because UnlockDailyRewardItem reads it back to decide what to
        // hand out.
        user->SetDailyRewardCount(UserData::SaturatingAdd(user->DailyRewardCount(), added));
        // 86400 seconds is 24 hours from the moment of the claim, not from midnight; a double
        // claim waits no longer than a single one.
        user->SetDailyRewardTime(UserData::FormatDateTime(UserData::NowUtc() + 86400));
        UnlockDailyRewardItem();
    });
    CheckAllItem();
    ShowBlinkEffect(isDouble);
}

// Goes through each slot below the count, not just the newly claimed ones: a count of 3 hands over
// slots 0, 1 and 2. From 7 up, slots 0 to 5 are followed by the grand prize. A double claim at 6
// jumps to 8, hence the test for 7 or more.
void DailyRewardPopup::UnlockDailyRewardItem() {
    auto* user = UserData::Instance();
    const int c = user->DailyRewardCount();
    for (int i = 0; i < std::min(c, 6); ++i) {
        const DailyRewardItem* item = _listDailyRewardItem[static_cast<size_t>(i)];
        user->HandleItemData(item->ItemType(), item->ItemIndex());
    }
    if (c >= 7) {
        for (const auto& prize : GRAND_PRIZE) user->HandleItemData(prize[0], prize[1]);
        if (Home* home = Home::FindInstance()) home->ShowDailyRewardBtn(false);
    }
}

void DailyRewardPopup::ShowBlinkEffect(bool isDouble) {
    const int c = UserData::Get().DailyRewardCount();
    if (!isDouble) SpawnEffect(1);
    else if (c <= 7) SpawnEffect(2);
    _isClosing = true;
    StartRoutine(DelayedClose());
}

// The index counts back from the already raised count: a single claim from 2 to 3 uses index 1 and
// marks slot 2.
void DailyRewardPopup::SpawnEffect(int index) {
    const int slot = UserData::Get().DailyRewardCount() - index;
    if (slot < 0 || slot >= static_cast<int>(_listDailyRewardItem.size())) return;
    const eng::Vec3 world = _listDailyRewardItem[static_cast<size_t>(slot)]->WorldPosition();
    eng::Node* effect = eng::Layouts::Instantiate(_blinkEffect_Pref, *_effectHolder);
    effect->SetWorldPosition(world);
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BLINK, 0.25f);
}

void DailyRewardPopup::ClearEffect() {
    // Counting down keeps the remaining indices valid while children are removed.
    for (int i = _effectHolder->ChildCount() - 1; i >= 0; --i) _effectHolder->Child(i)->DestroyImmediate();
}

// Leaves the blink visible for 0.7 seconds; the flags are reset only after hiding, so clicks in
// between do nothing.
eng::Routine DailyRewardPopup::DelayedClose() {
    co_await eng::Wait(0.7f);
    ClearEffect();
    OnClickHide(nullptr);
    _isClosing = false;
    _isClickedClaim = false;
}

void DailyRewardPopup::OnClickClose() {
    if (_isClosing) return;
    ClearEffect();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
    _isClickedClaim = false;
    OnClickHide(nullptr);
}

}  // namespace fw
