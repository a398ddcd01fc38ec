#include "ui/UIManager.h"

#include "platform/engine/Layouts.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "ui/Popup.h"
#include "ui/Toast.h"

#include "ui/SettingPopup.h"
#define FW_HAS_SETTINGPOPUP 1
#include "ui/RatingPopup.h"
#define FW_HAS_RATINGPOPUP 1
#include "ui/ConfirmPopup.h"
#define FW_HAS_CONFIRMPOPUP 1
#include "ui/ProfilePopup.h"
#define FW_HAS_PROFILEPOPUP 1
#include "ui/AvatarPopup.h"
#define FW_HAS_AVATARPOPUP 1
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("modes/FakeOnlinePopup.cpp")
#include "modes/FakeOnlinePopup.h"
#define FW_HAS_FAKEONLINEPOPUP 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("modes/RecommendPopup.cpp")
#include "modes/RecommendPopup.h"
#define FW_HAS_RECOMMENDPOPUP 1
#endif
#include "ui/LanguagePopup.h"
#define FW_HAS_LANGUAGEPOPUP 1
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("progression/MissionPopup.cpp")
#include "progression/MissionPopup.h"
#define FW_HAS_MISSIONPOPUP 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("progression/MissionRewardPopup.cpp")
#include "progression/MissionRewardPopup.h"
#define FW_HAS_MISSIONREWARDPOPUP 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("progression/ShopPopup.cpp")
#include "progression/ShopPopup.h"
#define FW_HAS_SHOPPOPUP 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("progression/ShopRewardPopup.cpp")
#include "progression/ShopRewardPopup.h"
#define FW_HAS_SHOPREWARDPOPUP 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("modes/ScoreBattle.cpp")
#include "modes/ScoreBattle.h"
#define FW_HAS_SCOREBATTLE 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("modes/Win.cpp")
#include "modes/Win.h"
#define FW_HAS_WIN 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("photo/PhotoShoot.cpp")
#include "photo/PhotoShoot.h"
#define FW_HAS_PHOTOSHOOT 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("doll/UnlockItemPopup.cpp")
#include "doll/UnlockItemPopup.h"
#define FW_HAS_UNLOCKITEMPOPUP 1
#endif
// TEMPORARY: compiled in once its owner's class is built.
#if __has_include("progression/DailyRewardPopup.cpp")
#include "progression/DailyRewardPopup.h"
#define FW_HAS_DAILYREWARDPOPUP 1
#endif

namespace fw {

namespace {
eng::Routine ReopenToastsLater(bool* allowToast, float seconds) {
    co_await eng::WaitRealtime(seconds);
    *allowToast = true;
}

template <class T> T* CreatePopup(eng::Node& parent, const std::string& path) {
    eng::Node* node = eng::Layouts::Instantiate(path, parent);
    node->SetLocalPosition({0, 0, 0});
    T* popup = dynamic_cast<T*>(node);
    if (!popup) eng::Log::Error(path + ": the template does not carry its popup class");
    if (auto* base = dynamic_cast<Popup*>(node)) base->Reset();
    node->SetActive(false);
    return popup;
}
}  // namespace

UIManager::UIManager(std::string name) : Singleton(std::move(name)) {}

void UIManager::Awake() {
    _popupParent = Find("popupParent");
    if (!_popupParent) _popupParent = AddChild(std::make_unique<eng::Node>("popupParent"));
    // The manager and its popup layer cover the whole canvas.
    SetAnchors({0, 0}, {1, 1});
    SetOffsets({0, 0}, {0, 0});
    _popupParent->SetAnchors({0, 0}, {1, 1});
    _popupParent->SetOffsets({0, 0}, {0, 0});
    LoadUIResources();
}

void UIManager::LoadUIResources() {
    if (_loaded) return;
    _loaded = true;
#ifdef FW_HAS_SETTINGPOPUP
    _settingPopup = CreatePopup<SettingPopup>(*_popupParent, "Popups/SettingPopup");
#endif
#ifdef FW_HAS_RATINGPOPUP
    _ratingPopup = CreatePopup<RatingPopup>(*_popupParent, "Popups/RatingPopup");
#endif
#ifdef FW_HAS_CONFIRMPOPUP
    _confirmPopup = CreatePopup<ConfirmPopup>(*_popupParent, "Popups/ConfirmPopup");
#endif
#ifdef FW_HAS_PROFILEPOPUP
    _profilePopup = CreatePopup<ProfilePopup>(*_popupParent, "Popups/ProfilePopup");
#endif
#ifdef FW_HAS_AVATARPOPUP
    _avatarPopup = CreatePopup<AvatarPopup>(*_popupParent, "Popups/AvatarPopup");
#endif
#ifdef FW_HAS_FAKEONLINEPOPUP
    _fakeOnlinePopup = CreatePopup<FakeOnlinePopup>(*_popupParent, "Popups/FakeOnlinePopup");
#endif
#ifdef FW_HAS_RECOMMENDPOPUP
    _recommendPopup = CreatePopup<RecommendPopup>(*_popupParent, "Popups/RecommendPopup");
#endif
#ifdef FW_HAS_LANGUAGEPOPUP
    _languagePopup = CreatePopup<LanguagePopup>(*_popupParent, "Popups/LanguagePopup");
#endif
#ifdef FW_HAS_MISSIONPOPUP
    _missionPopup = CreatePopup<MissionPopup>(*_popupParent, "Popups/MissionPopup");
#endif
#ifdef FW_HAS_MISSIONREWARDPOPUP
    _missionRewardPopup = CreatePopup<MissionRewardPopup>(*_popupParent, "Popups/MissionRewardPopup");
#endif
#ifdef FW_HAS_SHOPPOPUP
    _shopPopup = CreatePopup<ShopPopup>(*_popupParent, "Popups/ShopPopup");
#endif
#ifdef FW_HAS_SHOPREWARDPOPUP
    _shopRewardPopup = CreatePopup<ShopRewardPopup>(*_popupParent, "Popups/ShopRewardPopup");
#endif
#ifdef FW_HAS_SCOREBATTLE
    _scoreBattle = CreatePopup<ScoreBattle>(*_popupParent, "Popups/ScoreBattle");
#endif
#ifdef FW_HAS_WIN
    _win = CreatePopup<Win>(*_popupParent, "Popups/Win");
#endif
#ifdef FW_HAS_PHOTOSHOOT
    _photoShoot = CreatePopup<PhotoShoot>(*_popupParent, "Popups/PhotoShoot");
#endif
#ifdef FW_HAS_UNLOCKITEMPOPUP
    _unlockItemPopup = CreatePopup<UnlockItemPopup>(*_popupParent, "Popups/UnlockItemPopup");
#endif
#ifdef FW_HAS_DAILYREWARDPOPUP
    _dailyRewardPopup = CreatePopup<DailyRewardPopup>(*_popupParent, "Popups/DailyRewardPopup");
#endif
}

bool UIManager::Open(Popup* popup, bool normal) {
    if (!popup) return false;
    popup->SetActive(true);
    popup->SetAsLastSibling();
    if (normal) popup->NormalShow();
    else popup->OnFadeIn();
    return true;
}

void UIManager::ShowSettingPopup() {
    if (!Open(_settingPopup, false)) return;
    _settingPopup->SetUpSettingPopup();
}

void UIManager::ShowRatingPopup() {
    if (!Open(_ratingPopup, false)) return;
    _ratingPopup->SetUpRatingPopup();
}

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
#ifdef FW_HAS_FAKEONLINEPOPUP
    if (!Open(_fakeOnlinePopup, false)) return;
    _fakeOnlinePopup->SetInfoFakeOnlinePopup(data);
#else
    (void)data;
    eng::Log::Warn("UIManager: FakeOnlinePopup is not built yet");
#endif
}

void UIManager::ShowRecommendPopup(int themeIndex) {
#ifdef FW_HAS_RECOMMENDPOPUP
    if (!Open(_recommendPopup, false)) return;
    _recommendPopup->SetInfoRecommendPopup(themeIndex);
#else
    (void)themeIndex;
    eng::Log::Warn("UIManager: RecommendPopup is not built yet");
#endif
}

void UIManager::ShowLanguagePopup() {
    if (!Open(_languagePopup, false)) return;
}

void UIManager::ShowMissionPopup() {
#ifdef FW_HAS_MISSIONPOPUP
    if (!Open(_missionPopup, true)) return;
    _missionPopup->SetInfoMissionPopup();
#else
    eng::Log::Warn("UIManager: MissionPopup is not built yet");
#endif
}

void UIManager::ShowMissionRewardPopup(int gem, const std::vector<std::string>& skinData, Action callback) {
#ifdef FW_HAS_MISSIONREWARDPOPUP
    if (!Open(_missionRewardPopup, false)) return;
    _missionRewardPopup->SetInfoMissionRewardPopup(gem, skinData, std::move(callback));
#else
    (void)gem; (void)skinData; (void)callback;
    eng::Log::Warn("UIManager: MissionRewardPopup is not built yet");
#endif
}

void UIManager::ShowShopPopup() {
#ifdef FW_HAS_SHOPPOPUP
    if (!Open(_shopPopup, false)) return;
    _shopPopup->SetInfoShopPopup();
#else
    eng::Log::Warn("UIManager: ShopPopup is not built yet");
#endif
}

void UIManager::ShowShopRewardPopup(Action callback, const eng::Sprite* img, int gem) {
#ifdef FW_HAS_SHOPREWARDPOPUP
    if (!Open(_shopRewardPopup, false)) return;
    _shopRewardPopup->SetInfoShopRewardPopup(std::move(callback), img, gem);
#else
    (void)callback; (void)img; (void)gem;
    eng::Log::Warn("UIManager: ShopRewardPopup is not built yet");
#endif
}

void UIManager::ShowScoreBattle(const std::vector<std::string>& data) {
#ifdef FW_HAS_SCOREBATTLE
    if (!Open(_scoreBattle, true)) return;
    _scoreBattle->SetInfoScoreBattle(data);
#else
    (void)data;
    eng::Log::Warn("UIManager: ScoreBattle is not built yet");
#endif
}

void UIManager::ShowWin(int gem, int heart, const std::vector<std::string>& dollData) {
#ifdef FW_HAS_WIN
    if (!Open(_win, true)) return;
    _win->SetInfoWin(gem, heart, dollData);
#else
    (void)gem; (void)heart; (void)dollData;
    eng::Log::Warn("UIManager: Win is not built yet");
#endif
}

void UIManager::ShowPhotoShoot(const std::vector<std::string>& dollData) {
#ifdef FW_HAS_PHOTOSHOOT
    if (!Open(_photoShoot, true)) return;
    _photoShoot->SetUpPhotoShoot(dollData);
#else
    (void)dollData;
    eng::Log::Warn("UIManager: PhotoShoot is not built yet");
#endif
}

void UIManager::ShowUnlockItemPopup(Action callback) {
#ifdef FW_HAS_UNLOCKITEMPOPUP
    if (!Open(_unlockItemPopup, false)) return;
    _unlockItemPopup->SetInfoUnlockItemPopup(std::move(callback));
#else
    (void)callback;
    eng::Log::Warn("UIManager: UnlockItemPopup is not built yet");
#endif
}

void UIManager::ShowDailyRewardPopup() {
#ifdef FW_HAS_DAILYREWARDPOPUP
    if (!Open(_dailyRewardPopup, false)) return;
    _dailyRewardPopup->SetInfoDailyReward();
#else
    eng::Log::Warn("UIManager: DailyRewardPopup is not built yet");
#endif
}

void UIManager::ShowToast(const std::string& message) {
    if (!_allowToast) return;
    auto* toast = eng::Layouts::InstantiateAs<Toast>(_toast, *this);
    toast->SetLocalPosition({0, 0, 0});
    toast->ShowToast(message, TOAST_HEIGHT, TOAST_TIME);
    _allowToast = false;
    StartRoutine(ReopenToastsLater(&_allowToast, TOAST_INTERVAL));
}

}  // namespace fw
