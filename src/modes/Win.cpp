/*
 * Shows a battle's reward and pays it once, either plain or multiplied by the wheel. SetInfoWin
 * resets the popup for each showing and starts the wheel, the icon bounce and the delayed
 * no-thanks button. Both buttons share the _isClickedBtn guard, stop the wheel, credit the gems
 * and hearts, and then go through DelayClose. The closing routine only brings up the home view and
 * its effect, since the balance has already changed by then.
 */
#include "modes/Win.h"

#include <cmath>

#include "core/Configs.h"
#include "core/SFXManager.h"
#include "core/SceneFlow.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "progression/Home.h"
#include "services/AdsManager.h"
#include "services/FirebaseData.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
constexpr const char* kWinFile = "Popups/Win";
}  // namespace

Win::Win(std::string name) : Popup(std::move(name)) {
    RegisterHandler("Win.OnClickReward", [this] { OnClickReward(); });
    RegisterHandler("Win.OnClickNothank", [this] { OnClickNothank(); });
}

void Win::Awake() {
    Popup::Awake();
    _heartWinText = Require<eng::Text>("heartWinText", kWinFile);
    _gemWinText = Require<eng::Text>("gemWinText", kWinFile);
    _gemBtnText = Require<eng::Text>("gemBtnText", kWinFile);
    _noThanksBtn = Require<eng::Node>("noThanksBtn", kWinFile);
    _indicator = Require<eng::Node>("indicator", kWinFile);
    _heartIcon = Require<eng::Node>("heartIcon", kWinFile);
    _gemIcon = Require<eng::Node>("gemIcon", kWinFile);
    _doll = Require<DollController>("doll", kWinFile);
}

// Awake must have run, since the nodes it binds are used here unchecked. Empty dollData leaves the
// doll's outfit and pose as they are.
void Win::SetInfoWin(int gem, int heart, const std::vector<std::string>& dollData) {
    _heartWinText->SetText(std::to_string(heart));
    _gemWinText->SetText(std::to_string(gem));
    _gem = gem;
    _heart = heart;
    _noThanksBtn->SetActive(false);
    _isClickedBtn = false;
    if (!dollData.empty()) {
        _doll->SetDollData(dollData);
        _doll->ChangeAnimPose(eng::Random::Get().Range(0, 2));
    }
    _wheel.Start(*_indicator, _defaultIndicatorPosY, _maxPosX, [this](int multiplier) { ShowRewardGem(multiplier); });
    // Gives the button a figure for zone 0 at once; it needs _gem, which is set above.
    ShowRewardGem(LuckyWheel::Multiplier(0));
    // An interrupted bounce leaves its squash behind: scale goes back with position.
    _heartIcon->SetLocalPosition({0, 0, 0});
    _gemIcon->SetLocalPosition({0, 0, 0});
    _heartIcon->SetLocalScale({1, 1, 1});
    _gemIcon->SetLocalScale({1, 1, 1});
    ShowHeartGemEffect();
    // A timer left from an earlier showing would bring the button up too soon.
    _noThanksDelay.Stop();
    _noThanksDelay = StartRoutine(ShowNoThanks());
    SFXManager::Get().PlaySound(Configs::WIN, 1.f);
    auto* ud = UserData::Instance();
    ud->SetNumWin(UserData::SaturatingAdd(ud->NumWin(), 1));
}

eng::Routine Win::ShowNoThanks() {
    co_await eng::Wait(1.f);
    _noThanksBtn->SetActive(true);
}

void Win::ShowRewardGem(int multiplier) {
    // With 50 gems and a multiplier of 3 this stores and shows 150; the stored value is what a
    // finished ad pays.
    _rewardGem = multiplier * _gem;
    _gemBtnText->SetText(std::to_string(_rewardGem));
}

void Win::OnClickReward() {
    if (_isClickedBtn) return;
    _isClickedBtn = true;
    ShowRewardGem(_wheel.Current());   // the zone under the indicator as last drawn
    _wheel.Stop();
    eng::NodeRef<Win> self(this);
    AdsManager::Get().ShowRewardAds(
        [self] {
            Win* w = self.Get();
            if (!w) return;
            // Gems and hearts are credited as one unit, so neither is kept without the other.
            UserData::AllOrNothing([w] {
                UserData::AddGem(w->_rewardGem);
                UserData::AddHeart(w->_heart);
            });
            w->DelayClose(true);
            // The guard stays closed while the popup waits to close: a no-thanks press in that
            // 1.5 s would pay the battle a second time.
        },
        [self] {
            UIManager::Get().ShowToast(Localization::GetStr(44));
            // A failed ad pays nothing, so the guard reopens and either button can be pressed
            // again.
            if (Win* w = self.Get()) w->_isClickedBtn = false;
        });
    SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
}

void Win::OnClickNothank() {
    if (_isClickedBtn) return;
    _isClickedBtn = true;
    _wheel.Stop();
    UserData::AllOrNothing([this] {
        UserData::AddGem(_gem);
        UserData::AddHeart(_heart);
    });
    DelayClose(false);
    SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
}

// The bounce restarts itself on completion, so both sequences are killed before the wait.
void Win::DelayClose(bool isReward) {
    _heartSequence.Kill();
    _gemSequence.Kill();
    StartRoutine(DelayCloseRoutine(isReward));
}

eng::Routine Win::DelayCloseRoutine(bool isReward) {
    co_await eng::Wait(1.5f);
    // Amount for the home effect only; nothing is credited here.
    int gems = isReward ? _rewardGem : _gem;
    Home* home = Home::FindInstance();
    // Set before ShowHome, so the flag is already in place when the home view comes up.
    if (home) home->_isCancelUpdateGem = true;
    if (auto* flow = SceneFlow::Current()) flow->ShowHome(true);
    auto* ud = UserData::Instance();
    // The count stops rising once it passes 5. With a rating location of 3, a count of 2 becomes 3
    // here and the popup opens if rating is on; the next close makes it 4 and it stays shut.
    if (ud->RatingCount() <= 5) ud->SetRatingCount(ud->RatingCount() + 1);
    if (ud->RatingCount() == FirebaseData::RatingLocation() && FirebaseData::IsRating()) {
        UIManager::Get().ShowRatingPopup();
    }
    if (home) home->ShowHomeGemEffect(gems, _heart);
    NormalHide();
}

// Plays one bounce of both icons and loops by calling itself when the heart's sequence completes.
// Rebuilding both together keeps the icons in step.
void Win::ShowHeartGemEffect() {
    _heartSequence.Kill();
    _gemSequence.Kill();
    // Each bounce waits 1 s, then runs for 1.01 s.
    auto build = [](eng::Node& icon) {
        // Offset of the whole bounce. After it the icon squashes, rises 10 from 0.11 to 0.41,
        // falls back by 0.71, squashes again until 0.86 and regains its shape at 1.01.
        constexpr float d = 1.f;
        eng::Sequence s = eng::Tweens::NewSequence();
        s.AppendInterval(d);
        s.Insert(d + 0.f, eng::Tweens::Scale(icon, {1, 0.8f, 1}, 0.1f).SetEase(eng::Ease::OutSine));
        s.Insert(d + 0.11f, eng::Tweens::MoveY(icon, 10.f, 0.3f));
        s.Insert(d + 0.11f, eng::Tweens::Scale(icon, {1, 1, 1}, 0.3f));
        s.Insert(d + 0.41f, eng::Tweens::MoveY(icon, 0.f, 0.3f));
        s.Insert(d + 0.71f, eng::Tweens::Scale(icon, {1, 0.8f, 1}, 0.15f).SetEase(eng::Ease::OutSine));
        s.Insert(d + 0.86f, eng::Tweens::Scale(icon, {1, 1, 1}, 0.15f));
        return s;
    };
    _heartSequence = build(*_heartIcon);
    _gemSequence = build(*_gemIcon);
    eng::NodeRef<Win> self(this);
    _heartSequence.OnComplete([self] {
        if (Win* w = self.Get()) w->ShowHeartGemEffect();
    });
}

}  // namespace fw
