// UIManager's popup table: builds the seventeen popups and opens each with its own set-up. It
// names popups of every folder, so it sits in the app layer; the manager itself (src/ui) knows
// only the Popup base.
#include "ui/UIManager.h"

#include "core/SceneFlow.h"
#include "modes/FakeOnlinePopup.h"
#include "modes/RecommendPopup.h"
#include "modes/ScoreBattle.h"
#include "modes/UnlockItemPopup.h"
#include "modes/Win.h"
#include "photo/PhotoShoot.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layouts.h"
#include "progression/DailyRewardPopup.h"
#include "progression/MissionPopup.h"
#include "progression/MissionRewardPopup.h"
#include "progression/ShopPopup.h"
#include "progression/ShopRewardPopup.h"
#include "ui/AvatarPopup.h"
#include "ui/ConfirmPopup.h"
#include "ui/LanguagePopup.h"
#include "ui/Popup.h"
#include "ui/ProfilePopup.h"
#include "ui/RatingPopup.h"
#include "ui/SettingPopup.h"

namespace fw {

namespace {
// A template whose root is not the popup's class is bad content: it stops the start (exit code 2).
template <class T> T* CreatePopup(eng::Node& parent, const std::string& path) {
    eng::Node* node = eng::Layouts::Instantiate(path, parent);
    T* popup = dynamic_cast<T*>(node);
    // The cast result is tested before its first use: a failed dynamic_cast gives null, and Reset
    // is called through that pointer below. The message names both the template path and the
    // root's actual TypeName, so a mismatch can be traced to its layout.
    if (!popup) throw eng::ContentError(path, std::string("its root is a ") + node->TypeName() + ", not the popup's own class");
    node->SetLocalPosition({0, 0, 0});
    popup->Reset();
    // Hiding comes last, so each popup leaves here placed at its parent's origin, reset and
    // inactive until a Show function opens it.
    node->SetActive(false);
    return popup;
}
}  // namespace

// Builds the popups on the first call only; later calls return at the flag, so no second set is
// put under the parent. _popupParent is dereferenced for each popup and must be set before this
// runs. A new popup needs its own line here, or its Show function has no instance to open.
void UIManager::LoadUIResources() {
    if (_loaded) return;
    _loaded = true;
    _settingPopup = CreatePopup<SettingPopup>(*_popupParent, "Popups/SettingPopup");
    _ratingPopup = CreatePopup<RatingPopup>(*_popupParent, "Popups/RatingPopup");
    _confirmPopup = CreatePopup<ConfirmPopup>(*_popupParent, "Popups/ConfirmPopup");
    _profilePopup = CreatePopup<ProfilePopup>(*_popupParent, "Popups/ProfilePopup");
    _avatarPopup = CreatePopup<AvatarPopup>(*_popupParent, "Popups/AvatarPopup");
    _fakeOnlinePopup = CreatePopup<FakeOnlinePopup>(*_popupParent, "Popups/FakeOnlinePopup");
    _recommendPopup = CreatePopup<RecommendPopup>(*_popupParent, "Popups/RecommendPopup");
    _languagePopup = CreatePopup<LanguagePopup>(*_popupParent, "Popups/LanguagePopup");
    _missionPopup = CreatePopup<MissionPopup>(*_popupParent, "Popups/MissionPopup");
    _missionRewardPopup = CreatePopup<MissionRewardPopup>(*_popupParent, "Popups/MissionRewardPopup");
    _shopPopup = CreatePopup<ShopPopup>(*_popupParent, "Popups/ShopPopup");
    _shopRewardPopup = CreatePopup<ShopRewardPopup>(*_popupParent, "Popups/ShopRewardPopup");
    _scoreBattle = CreatePopup<ScoreBattle>(*_popupParent, "Popups/ScoreBattle");
    _win = CreatePopup<Win>(*_popupParent, "Popups/Win");
    _photoShoot = CreatePopup<PhotoShoot>(*_popupParent, "Popups/PhotoShoot");
    _unlockItemPopup = CreatePopup<UnlockItemPopup>(*_popupParent, "Popups/UnlockItemPopup");
    _dailyRewardPopup = CreatePopup<DailyRewardPopup>(*_popupParent, "Popups/DailyRewardPopup");
}

// The Show functions that fill their popup share this shape: when Open returns false the set-up is
// skipped, so content is only written into a popup that did open.
void UIManager::ShowSettingPopup() {
    if (!Open(_settingPopup, false)) return;
    _settingPopup->SetUpSettingPopup();
}

void UIManager::ShowRatingPopup() {
    if (!Open(_ratingPopup, false)) return;
    _ratingPopup->SetUpRatingPopup();
}

// Both callbacks are taken by value and moved on only after Open succeeds. If it fails they are
// destroyed with the parameters, and neither accept nor decline is called from here.
void UIManager::ShowConfirmPopup(const std::string& text, Action accept, Action decline) {
    if (!Open(_confirmPopup, false)) return;
    _confirmPopup->ShowConfirmPopup(text, std::move(accept), std::move(decline));
}

void UIManager::ShowProfilePopup() {
    if (!Open(_profilePopup, false)) return;
    _profilePopup->ShowProfilePopup();
}

void UIManager::ShowAvatarPopup() {
    if (!Open(_avatarPopup, false)) return;
    _avatarPopup->ShowAvatarPopup();
}

void UIManager::ShowFakeOnlinePopup(const std::vector<std::string>& data) {
    if (!Open(_fakeOnlinePopup, false)) return;
    // Reported once the popup is known to be open and before it is filled; a refused open must not
    // count as a new screen. ShowScoreBattle and ShowWin keep the same order.
    SceneFlow::ScreenReplaced();
    _fakeOnlinePopup->SetInfoFakeOnlinePopup(data);
}

void UIManager::ShowRecommendPopup(int themeIndex) {
    if (!Open(_recommendPopup, false)) return;
    _recommendPopup->SetInfoRecommendPopup(themeIndex);
}

// This popup takes no data, so opening it is the whole job and a refused open needs no other
// handling.
void UIManager::ShowLanguagePopup() {
    if (!Open(_languagePopup, false)) return;
}

// Must run after LoadUIResources, since the five pointers are used without a check.
void UIManager::PrepareHomePopups() {
    // As their Show functions open them: missions without the panel growing.
    _shopPopup->PrepareOpening(true);
    _dailyRewardPopup->PrepareOpening(true);
    _profilePopup->PrepareOpening(true);
    // The flag here is the opposite of the one given to Open: ShowMissionPopup passes true there,
    // the other four pass false. Change both together, or the popup is prepared for a different
    // opening than it gets.
    _missionPopup->PrepareOpening(false);
    _settingPopup->PrepareOpening(true);
}

// The call names no popup, so it belongs before anything else is prepared: the main view calls
// this first and has the ad overlay made ready afterwards. Without a current engine there is no
// display to ask, and nothing happens.
void UIManager::ForgetHomePopups() {
    if (eng::Engine::HasCurrent()) eng::Engine::Current().display().ForgetPrepared();
}

void UIManager::ShowMissionPopup() {
    if (!Open(_missionPopup, true)) return;
    _missionPopup->SetInfoMissionPopup();
}

// The callback reaches the popup only if it opens; on a refused open it is dropped without being
// called, so a caller can't rely on it to continue its flow.
void UIManager::ShowMissionRewardPopup(int gem, const std::vector<std::string>& skinData, Action callback) {
    if (!Open(_missionRewardPopup, false)) return;
    _missionRewardPopup->SetInfoMissionRewardPopup(gem, skinData, std::move(callback));
}

void UIManager::ShowShopPopup() {
    if (!Open(_shopPopup, false)) return;
    _shopPopup->SetInfoShopPopup();
}

// Here too the callback is lost when Open refuses. The picture is handed on as a plain pointer,
// with no null check at this point.
void UIManager::ShowShopRewardPopup(Action callback, const eng::Sprite* img, int gem) {
    if (!Open(_shopRewardPopup, false)) return;
    _shopRewardPopup->SetInfoShopRewardPopup(std::move(callback), img, gem);
}

void UIManager::ShowScoreBattle(const std::vector<std::string>& data) {
    if (!Open(_scoreBattle, true)) return;
    SceneFlow::ScreenReplaced();
    _scoreBattle->SetInfoScoreBattle(data);
}

void UIManager::ShowWin(int gem, int heart, const std::vector<std::string>& dollData) {
    if (!Open(_win, true)) return;
    SceneFlow::ScreenReplaced();
    _win->SetInfoWin(gem, heart, dollData);
}

// Opens with the same flag as the score and win popups, but does not report a replaced screen as
// they do.
void UIManager::ShowPhotoShoot(const std::vector<std::string>& dollData) {
    if (!Open(_photoShoot, true)) return;
    _photoShoot->SetUpPhotoShoot(dollData);
}

void UIManager::ShowUnlockItemPopup(Action callback) {
    if (!Open(_unlockItemPopup, false)) return;
    _unlockItemPopup->SetInfoUnlockItemPopup(std::move(callback));
}

void UIManager::ShowDailyRewardPopup() {
    if (!Open(_dailyRewardPopup, false)) return;
    _dailyRewardPopup->SetInfoDailyReward();
}

}  // namespace fw
