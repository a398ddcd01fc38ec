/*
 * Offers a mission's gems either as they are or multiplied by a moving wheel in return for a
 * rewarded ad. SetInfoMissionRewardPopup resets the popup and starts the wheel; OnClickReward or
 * OnClickNoThanks then fixes the amount and starts GemFly. Nothing is paid at the click: Landed,
 * run as the completion of the flight, adds the gems and calls the mission's callback. The flag
 * _isClickedBtn is shared by both buttons, so one choice shuts out the other until an ad fails or
 * the popup is set up again.
 */
#include "progression/MissionRewardPopup.h"

#include <string>

#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tween.h"
#include "progression/Gem.h"
#include "services/AdsManager.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

MissionRewardPopup::MissionRewardPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("MissionRewardPopup.OnClickReward", [this] { OnClickReward(); });
    RegisterHandler("MissionRewardPopup.OnClickNoThanks", [this] { OnClickNoThanks(); });
}

void MissionRewardPopup::Awake() {
    Popup::Awake();
    const std::string what = "Popups/MissionRewardPopup";
    _dollHolder = Require<eng::Node>("dollHolder", what);
    _gemRewardText = Require<eng::Text>("gemRewardText", what);
    _gemBtnText = Require<eng::Text>("gemBtnText", what);
    _heartText = Require<eng::Text>("heartText", what);
    _gemText = Require<eng::Text>("gemText", what);
    _noThanksBtn = Require<eng::Button>("noThanksBtn", what);
    _indicator = Require<eng::Node>("indicator", what);
    _light = Require<eng::Node>("light", what);
    _gemHolder = Require<eng::Node>("gemHolder", what);
    _gemFrameIcon = Require<eng::Node>("gemFrameIcon", what);
    _doll = Require<DollController>("doll", what);
}

void MissionRewardPopup::Start() {
    if (auto* events = EventManager::Instance()) {
        events->AddUpdateHeart([this] { UpdateHeart(); }, this);
        events->AddUpdateGem([this] { UpdateGem(); }, this);
    }
}

void MissionRewardPopup::UpdateHeart() { _heartText->SetText(std::to_string(UserData::GetHeart())); }
void MissionRewardPopup::UpdateGem() { _gemText->SetText(std::to_string(UserData::GetGem())); }

void MissionRewardPopup::SetInfoMissionRewardPopup(int gem, const std::vector<std::string>& skinData,
                                                   std::function<void()> callback) {
    _missionCallback = std::move(callback);
    _gem = gem;
    _noThanksBtn->SetActive(false);
    _isClickedBtn = false;
    // Gems left from an earlier flight must go at once, as GemFly finds its gems by their position
    // in this holder. Counting down keeps the remaining indices valid while children are removed.
    for (int i = _gemHolder->ChildCount() - 1; i >= 0; --i) _gemHolder->Child(i)->DestroyImmediate();
    _doll->SetDollData(skinData);
    // The rotation loops forever, so it is started on the first opening only; another start would
    // add a second tween to the same node. Each loop turns 180 degrees in 3 seconds, a full turn
    // in 6.
    if (_isFirstLoad) {
        _isFirstLoad = false;
        eng::Tweens::Rotate(*_light, -180.f, 3.f).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Incremental);
    }
    _wheel.Start(*_indicator, _defaultIndicatorPosY, _maxPosX, [this](int multiplier) { ShowRewardGem(multiplier); });
    // Gives the button an amount straight away, before the wheel has reported a multiplier.
    ShowRewardGem(LuckyWheel::Multiplier(0));
    _gemRewardText->SetText(std::to_string(gem));
    eng::NodeRef<eng::Button> noThanks(_noThanksBtn);
    // The refusal button stays hidden for the first second of each opening.
    Invoke(1.f, [noThanks] {
        if (auto* btn = noThanks.Get()) btn->SetActive(true);
    });
    UpdateHeart();
    UpdateGem();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::ITEM_REWARD, 1.f);
}

// Besides the label, this sets the amount that the ad path pays: 50 gems at a multiplier of 3 make
// 150.
void MissionRewardPopup::ShowRewardGem(int multiplier) {
    _rewardGem = multiplier * _gem;
    _gemBtnText->SetText(std::to_string(_rewardGem));
}

void MissionRewardPopup::OnClickReward() {
    if (_isClickedBtn) return;
    _isClickedBtn = true;
    // Read before the wheel is stopped, so the payment matches the zone the player saw. Landed
    // later takes the amount from _rewardGem, which therefore has to stay unchanged during the ad
    // and the flight.
    ShowRewardGem(_wheel.Current());   // the zone under the indicator as last drawn
    _wheel.Stop();
    _gemRewardText->SetText(std::to_string(_rewardGem));
    eng::NodeRef<MissionRewardPopup> self(this);
    auto success = [self] {
        auto* popup = self.Get();
        if (!popup) return;
        popup->StartRoutine(popup->GemFly([self] {
            if (auto* p = self.Get()) p->Landed(p->_rewardGem, "Reward ads call back");
        }));
    };
    // Also used when there is no ads manager. Releasing the flag lets the player try again or
    // decline; the mission callback is still held, so the claim is not lost.
    auto failure = [self] {
        auto* popup = self.Get();
        if (!popup) return;
        if (auto* ui = UIManager::Instance()) ui->ShowToast(Localization::GetStr(44));
        popup->_isClickedBtn = false;
    };
    if (auto* ads = AdsManager::Instance()) ads->ShowRewardAds(success, failure);
    else failure();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

void MissionRewardPopup::OnClickNoThanks() {
    if (_isClickedBtn) return;
    _isClickedBtn = true;
    _wheel.Stop();
    // Declining pays the plain amount without an ad, and the text is set back to it in case a
    // failed ad left the multiplied number there.
    _gemRewardText->SetText(std::to_string(_gem));
    eng::NodeRef<MissionRewardPopup> self(this);
    StartRoutine(GemFly([self] {
        if (auto* p = self.Get()) p->Landed(p->_gem, "No thank call back");
    }));
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

void MissionRewardPopup::Landed(int amount, const char* logLine) {
    // The gems, the mission's mark and its items commit together.
    UserData::AllOrNothing([this, amount] {
        UserData::AddGem(amount);
        // The callback is moved out and the member cleared before the call, so it can run only
        // once per setup. The explicit null matters because a moved-from std::function has no
        // guaranteed state.
        if (auto callback = std::move(_missionCallback)) {
            _missionCallback = nullptr;
            callback();
        }
    });
    // Raised after the block above, so listeners that reread UserData see the new totals.
    if (auto* events = EventManager::Instance()) {
        events->UpdateHeart();
        events->UpdateGem();
    }
    Invoke(1.f, [this] { OnClickHide(nullptr); });
    eng::Log::Debug(logLine);
    // The choice stays made until the popup is set up again: it is still open for the delayed
    // close, and one claim pays once.
}

eng::Routine MissionRewardPopup::GemFly(std::function<void()> completion) {
    auto& random = eng::Random::Get();
    for (int i = 0; i < _numberGem; ++i) {
        auto* gem = eng::Layouts::InstantiateAs<Gem>(_gem_Pref, *_gemHolder);
        gem->SetLocalPosition({0.f, 0.f, 0.f});
        const float x = random.Range(-60.f, 60.f);
        const float y = random.Range(-60.f, 60.f);
        eng::Tweens::Move(*gem, {x, y, 0.f}, 0.3f).SetEase(eng::Ease::OutSine);
    }
    // The scatter takes 0.3 seconds, so the gems rest for about 0.6 before they fly.
    co_await eng::Wait(0.9f);
    const eng::Vec3 target = _gemFrameIcon->WorldPosition();
    const int count = _gemHolder->ChildCount();
    for (int i = 0; i < count; ++i) {
        // Each gem gets the completion, but the flag is true only for the last index. The final
        // number rises with the index, 0.4 for the first gem and 0.47 for the second, so the
        // flagged gem has the largest.
        if (auto* gem = dynamic_cast<Gem*>(_gemHolder->Child(i)))
            gem->FlyToGemFrame(completion, target, i == _numberGem - 1, 0.4f + 0.07f * static_cast<float>(i));
    }
}

}  // namespace fw
