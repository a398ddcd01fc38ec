/*
 * Runs the home screen: it keeps counters, avatar, doll and reward markers in step with the stored
 * user data and sends button clicks on to popups and other screens. ShowHome refreshes everything
 * from storage, while the events hooked up in Start refresh single parts later. The reward fly-in
 * is a separate path: ShowHomeGemEffect sets the counters' running totals back by the reward,
 * FlyIn launches the icons, and each landing icon calls UpdateText to add its share. The running
 * totals affect only the display and are never written back to the user data.
 */
#include "progression/Home.h"

#include <string>

#include "core/DataCenter.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/SceneFlow.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tween.h"
#include "progression/HeartGemEffect.h"
#include "services/FirebaseManager.h"
#include "ui/GameManager.h"
#include "ui/Transition.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
void PlayButton() {
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}
}  // namespace

Home::Home(std::string name) : Singleton(std::move(name)) {
    RegisterHandler("Home.OnClickSetting", [this] { OnClickSetting(); });
    RegisterHandler("Home.OnClickBattle", [this] { OnClickBattle(); });
    RegisterHandler("Home.OnClickDressUp", [this] { OnClickDressUp(); });
    RegisterHandler("Home.OnClickMission", [this] { OnClickMission(); });
    RegisterHandler("Home.OnClickShop", [this] { OnClickShop(); });
    RegisterHandler("Home.OnClickPose", [this] { OnClickPose(); });
    RegisterHandler("Home.OnClickPhoto", [this] { OnClickPhoto(); });
    RegisterHandler("Home.OnClickChangeAvatar", [this] { OnClickChangeAvatar(); });
    RegisterHandler("Home.OnClickAddGem", [this] { OnClickAddGem(); });
    RegisterHandler("Home.OnClickPoseBtn", [this](int poseIndex) { OnClickPoseBtn(poseIndex); });
    RegisterHandler("Home.OnClickDailyReward", [this] { OnClickDailyReward(); });
}

void Home::Awake() {
    // Remember this instance now: once home is hidden the accessor could no longer find it.
    FindInstance();
    const std::string what = "Screens/Home";
    _currentProfileAvatar = Require<eng::Image>("currentProfileAvatar", what);
    _heartText = Require<eng::Text>("heartText", what);
    _gemText = Require<eng::Text>("gemText", what);
    _homeGemHolder = Require<eng::Node>("homeGemHolder", what);
    _gemIcon = Require<eng::Node>("gemIcon", what);
    _heartIcon = Require<eng::Node>("heartIcon", what);
    _battleBtn = Require<eng::Node>("battleBtn", what);
    _poses = Require<eng::Node>("poses", what);
    _doll = Require<DollController>("doll", what);
    _redDot = Require<eng::Node>("redDot", what);
    _redDotDaily = Require<eng::Node>("redDotDaily", what);
    _dailyRewardBtn = Require<eng::Button>("dailyRewardBtn", what);
}

void Home::Start() {
    if (auto* events = EventManager::Instance()) {
        events->AddUpdateHeart([this] { UpdateHeart(); }, this);
        events->AddUpdateGem([this] { UpdateGem(); }, this);
        // The avatar tick is raised when the player picks another avatar.
        events->AddCheckTick([this] { SetAvatar(); }, this);
    }
}

void Home::ShowHome() {
    ShowPoses(false);
    SetAvatar();
    // While this flag is set the counters keep their old text, so the stored totals do not show
    // before the fly-in has counted up to them. ShowHomeGemEffect clears it again.
    if (!_isCancelUpdateGem) {
        UpdateHeart();
        UpdateGem();
    }
    SetDoll();
    CheckTimeReward();
    SetDailyReward();
    if (auto* ui = UIManager::Instance()) ui->PrepareHomePopups();
}

void Home::CheckTimeReward() {
    auto* user = UserData::Instance();
    if (!user) return;
    // One dot stands for two rewards, so it stays on until neither the free gem nor the daily
    // reward can be taken.
    ShowRedDot(user->CanReceiveFreeGem() || user->CanReceiveDailyReward());
}

void Home::ShowRedDot(bool isShow) {
    // A call while home is hidden changes nothing; ShowHome works the dot out again through
    // CheckTimeReward.
    if (!ActiveInHierarchy()) return;
    _redDot->SetActive(isShow);
}

bool Home::IsRedDotShown() const { return _redDot->ActiveSelf(); }
bool Home::IsRedDotDailyShown() const { return _redDotDaily->ActiveSelf(); }
bool Home::IsPosesShown() const { return _poses->ActiveSelf(); }

void Home::SetAvatar() {
    auto* data = DataCenter::Instance();
    auto* user = UserData::Instance();
    if (!data || !user) return;
    // If no sprite is found for the index, the previous avatar stays on screen.
    if (const eng::Sprite* avatar = data->GetAvatar(user->CurrentAvatarIndex())) _currentProfileAvatar->SetSprite(avatar);
}

void Home::ShowDailyRewardBtn(bool isShow) { _dailyRewardBtn->SetActive(isShow); }

void Home::UpdateHeart() { _heartText->SetText(std::to_string(UserData::GetHeart())); }
void Home::UpdateGem() { _gemText->SetText(std::to_string(UserData::GetGem())); }

void Home::SetDoll() {
    _doll->LoadCurrentSkin();
    _doll->SetIdleAnim();
}

// The dot needs both an open slot and an elapsed wait, but the button needs only an open slot, so
// the calendar can still be opened between claims.
void Home::SetDailyReward() {
    auto* user = UserData::Instance();
    if (!user) return;
    const int count = user->DailyRewardCount();
    ShowRedDotDaily(user->DailyRewardTimeReached() && count <= Configs::MAX_DAILY_REWARD_GIFT);
    ShowDailyRewardBtn(count < Configs::MAX_DAILY_REWARD_GIFT + 1);
}

void Home::ShowPoses(bool isShow) { _poses->SetActive(isShow); }
void Home::ShowRedDotDaily(bool isShow) { _redDotDaily->SetActive(isShow); }

// ---- reward fly-in

int Home::ConvertValue(int total, int index, int count) {
    // Integer division loses the remainder, so the last icon carries it and the shares add up to
    // the total: 23 over 5 icons gives 4, 4, 4, 4 and 7. The count must not be zero.
    const int share = total / count;
    if (index == count - 1) return share + (total - share * count);
    return share;
}

void Home::ShowHomeGemEffect(int gem, int heart) {
    _totalGem = gem;
    _totalHeart = heart;
    // The stored values already include the reward, so the display starts below them: with 120
    // gems stored and 20 won it counts from 100 back up to 120.
    _tempGem = UserData::GetGem() - gem;
    _tempHeart = UserData::GetHeart() - heart;
    const eng::Vec3 start = _battleBtn->WorldPosition();
    // An earlier fly-in is stopped first, since both would use the same icon lists and totals.
    _flyRoutine.Stop();
    _flyRoutine = StartRoutine(FlyIn({start.x, start.y, 0.f}, 0.7f));
    _isCancelUpdateGem = false;
}

// Removes icons left from an earlier fly-in along with the references to them, so FlyIn starts
// with empty lists whose indices match the new icons.
void Home::CheckHeartGemIcon() {
    for (int i = _homeGemHolder->ChildCount() - 1; i >= 0; --i) _homeGemHolder->Child(i)->DestroyImmediate();
    _listGem.clear();
    _listHeart.clear();
}

// Works in two steps: icons of both kinds burst out of the start point, then after a pause they
// leave for their counters one after another. The lists are filled in creation order, and that
// order sets each icon's delay and share.
eng::Routine Home::FlyIn(eng::Vec3 startPos, float time) {
    CheckHeartGemIcon();
    auto& random = eng::Random::Get();
    for (int i = 0; i < _numberIconEffect; ++i) {
        for (bool isGem : {true, false}) {
            auto* icon = eng::Layouts::InstantiateAs<HeartGemEffect>(_heartGemEff_Pref, *_homeGemHolder);
            icon->SetIcon(isGem);
            icon->SetWorldPosition(startPos);
            // The scatter is an offset in the holder's local space, so the position is read back
            // after the world position has been set.
            const eng::Vec3 from = icon->LocalPosition();
            const float dx = random.Range(-60.f, 60.f);
            const float dy = random.Range(-60.f, 60.f);
            eng::Tweens::Move(*icon, {from.x + dx, from.y + dy, 0.f}, 0.3f).SetEase(eng::Ease::OutSine);
            (isGem ? _listGem : _listHeart).emplace_back(icon);
        }
    }
    // The scatter takes 0.3 seconds, so it is over before the second move of the same icon begins.
    co_await eng::Wait(0.6f);
    // The targets are read after the wait, so they reflect where the counter icons are at launch.
    const eng::Vec3 gemTarget = _gemIcon->WorldPosition();
    const eng::Vec3 heartTarget = _heartIcon->WorldPosition();
    for (size_t i = 0; i < _listGem.size(); ++i) {
        // An icon may have been destroyed during the wait; it is skipped and its share is not
        // added. For the others the flight grows by 0.07 seconds per index, so with a time of 0.7
        // icon 3 lands after 0.91 seconds.
        if (auto* icon = _listGem[i].Get())
            icon->FlyEffect(gemTarget, 0.07f * static_cast<float>(i) + time,
                            ConvertValue(_totalGem, static_cast<int>(i), _numberIconEffect));
    }
    for (size_t i = 0; i < _listHeart.size(); ++i) {
        if (auto* icon = _listHeart[i].Get())
            icon->FlyEffect(heartTarget, 0.07f * static_cast<float>(i) + time,
                            ConvertValue(_totalHeart, static_cast<int>(i), _numberIconEffect));
    }
}

// Adds to the running total rather than reading storage, which already holds the final value and
// would make the counter jump at the first landing.
void Home::UpdateText(bool isGem, int value) {
    if (isGem) {
        _tempGem += value;
        _gemText->SetText(std::to_string(_tempGem));
    } else {
        _tempHeart += value;
        _heartText->SetText(std::to_string(_tempHeart));
    }
}

// ---- buttons

void Home::OnClickSetting() {
    if (auto* ui = UIManager::Instance()) ui->ShowSettingPopup();
    PlayButton();
}

void Home::OnClickBattle() {
    PlayButton();
    if (auto* view = SceneFlow::Current()) view->ShowBattle();
    auto* user = UserData::Instance();
    // Only the first twenty battles are logged: a count of 0 logs start_battle_1, a count of 19
    // logs start_battle_20, and after that the count stays at 20.
    if (user && user->StartBattleCount() <= 19) {
        const int count = user->StartBattleCount() + 1;
        user->SetStartBattleCount(count);
        if (auto* firebase = FirebaseManager::Instance()) firebase->LogEvent("start_battle_" + std::to_string(count));
    }
}

void Home::OnClickDressUp() {
    auto* gm = GameManager::Instance();
    if (gm && gm->TransitionEffect()) {
        // With a transition the screen changes only in its callback, but the bookkeeping and sound
        // below run at once. Without one the change is immediate.
        gm->TransitionEffect()->MoveIn(0.4f, [] {
            if (auto* view = SceneFlow::Current()) view->ShowDressUp();
        });
    } else if (auto* view = SceneFlow::Current()) {
        view->ShowDressUp();
    }
    auto* user = UserData::Instance();
    if (user) {
        user->SetIsShowTut(false);
        // Setting the count to 1 makes the event a one-time one, since later visits no longer find
        // 0.
        if (user->DressUpCount() == 0) {
            user->SetDressUpCount(1);
            if (auto* firebase = FirebaseManager::Instance()) firebase->LogEvent("dress_up");
        }
    }
    PlayButton();
}

void Home::OnClickMission() {
    ShowPoses(false);
    if (auto* ui = UIManager::Instance()) ui->ShowMissionPopup();
    PlayButton();
}

void Home::OnClickShop() {
    ShowPoses(false);
    if (auto* ui = UIManager::Instance()) ui->ShowShopPopup();
    PlayButton();
}

void Home::OnClickAddGem() {
    if (auto* ui = UIManager::Instance()) ui->ShowShopPopup();
}

void Home::OnClickPhoto() {
    ShowPoses(false);
    // The photo screen gets the data of the doll shown here, so it starts from the same look.
    if (auto* ui = UIManager::Instance()) ui->ShowPhotoShoot(_doll->GetDollData());
    PlayButton();
}

void Home::OnClickChangeAvatar() {
    if (auto* ui = UIManager::Instance()) ui->ShowProfilePopup();
}

void Home::OnClickDailyReward() {
    // The dot goes away on opening, even if nothing is claimed; the next SetDailyReward decides
    // afresh whether it returns.
    ShowRedDotDaily(false);
    if (auto* ui = UIManager::Instance()) ui->ShowDailyRewardPopup();
    PlayButton();
}

void Home::OnClickPose() {
    // The same button opens and closes the pose list, depending on whether it is showing now.
    ShowPoses(!_poses->ActiveSelf());
    PlayButton();
}

void Home::OnClickPoseBtn(int poseIndex) {
    _doll->ChangeAnimPose(poseIndex);
    auto* sfx = SFXManager::Instance();
    if (!sfx) return;
    // The doll receives any index, but only 0 and 1 have a sound; other poses change silently.
    if (poseIndex == 0) sfx->PlaySound(Configs::BODY_CLICK, 1.f);
    else if (poseIndex == 1) sfx->PlaySound(Configs::POSE, 1.f);
}

}  // namespace fw
