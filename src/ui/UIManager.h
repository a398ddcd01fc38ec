// UIManager: the single owner of the game's seventeen popups. At creation it builds one instance
// of each from "Popups/<Class>" under its own child "popupParent", resets and hides them, and
// keeps them for the run. Every other screen opens a popup only through a Show… operation here
// (make visible, bring to front, opening animation, then the popup's own set-up) and reaches an
// open popup through its accessor. ShowToast floats a short message, at most one per 0.6 s.
// The popup table (building each popup, its Show… set-up) names popups of every folder and is in
// the app layer: src/app/UIManagerPopups.cpp.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace eng { struct Sprite; }

namespace fw {

class Popup;
class SettingPopup;
class RatingPopup;
class ConfirmPopup;
class ProfilePopup;
class AvatarPopup;
class FakeOnlinePopup;
class RecommendPopup;
class LanguagePopup;
class MissionPopup;
class MissionRewardPopup;
class ShopPopup;
class ShopRewardPopup;
class ScoreBattle;
class Win;
class PhotoShoot;
class UnlockItemPopup;
class DailyRewardPopup;

class UIManager : public Singleton<UIManager> {
public:
    using Action = std::function<void()>;

    explicit UIManager(std::string name = "UIManager");
    const char* TypeName() const override { return "UIManager"; }
    void Awake() override;
    // Tells the player once, as a toast, whenever the store stops keeping their progress.
    void Update(float dt) override;

    // Builds the seventeen popups (run once, from Awake).
    void LoadUIResources();

    void ShowSettingPopup();
    void ShowRatingPopup();
    void ShowConfirmPopup(const std::string& text, Action accept, Action decline);
    void ShowProfilePopup();
    void ShowAvatarPopup();
    void ShowFakeOnlinePopup(const std::vector<std::string>& data);
    void ShowRecommendPopup(int themeIndex);
    void ShowLanguagePopup();
    void ShowMissionPopup();
    // The labels of the popups the home screen opens, made ahead while it idles; dropped (those
    // not shown) when it goes.
    void PrepareHomePopups();
    void ForgetHomePopups();
    void ShowMissionRewardPopup(int gem, const std::vector<std::string>& skinData, Action callback);
    void ShowShopPopup();
    void ShowShopRewardPopup(Action callback, const eng::Sprite* img, int gem);
    void ShowScoreBattle(const std::vector<std::string>& data);
    void ShowWin(int gem, int heart, const std::vector<std::string>& dollData);
    void ShowPhotoShoot(const std::vector<std::string>& dollData);
    void ShowUnlockItemPopup(Action callback);
    void ShowDailyRewardPopup();

    // Shows a toast unless one was started less than 0.6 s (real time) ago; no queue.
    void ShowToast(const std::string& message);
    bool AllowToast() const { return _allowToast; }

    // Read-only accessors (null when a template carried another class).
    SettingPopup* GetSettingPopup() const { return _settingPopup; }
    RatingPopup* GetRatingPopup() const { return _ratingPopup; }
    ConfirmPopup* GetConfirmPopup() const { return _confirmPopup; }
    ProfilePopup* GetProfilePopup() const { return _profilePopup; }
    AvatarPopup* GetAvatarPopup() const { return _avatarPopup; }
    FakeOnlinePopup* GetFakeOnlinePopup() const { return _fakeOnlinePopup; }
    RecommendPopup* GetRecommendPopup() const { return _recommendPopup; }
    LanguagePopup* GetLanguagePopup() const { return _languagePopup; }
    MissionPopup* GetMissionPopup() const { return _missionPopup; }
    MissionRewardPopup* GetMissionRewardPopup() const { return _missionRewardPopup; }
    ShopPopup* GetShopPopup() const { return _shopPopup; }
    ShopRewardPopup* GetShopRewardPopup() const { return _shopRewardPopup; }
    ScoreBattle* GetScoreBattle() const { return _scoreBattle; }
    Win* GetWin() const { return _win; }
    PhotoShoot* GetPhotoShoot() const { return _photoShoot; }
    UnlockItemPopup* GetUnlockItemPopup() const { return _unlockItemPopup; }
    DailyRewardPopup* GetDailyRewardPopup() const { return _dailyRewardPopup; }
    eng::Node* PopupParent() const { return _popupParent; }

    static constexpr float TOAST_INTERVAL = 0.6f;
    static constexpr float TOAST_HEIGHT = 300.f;
    static constexpr float TOAST_TIME = 2.f;
    static constexpr int STORE_PROBLEM_TEXT = 362;   // "Progress can't be saved right now..."

private:
    // The four opening steps shared by every Show…; false when the popup is missing.
    bool Open(Popup* popup, bool normal);

    std::string _toast = "Prefabs/Toast";
    eng::Node* _popupParent = nullptr;
    bool _allowToast = true;
    int _storeProblemsShown = 0;
    bool _loaded = false;

    SettingPopup* _settingPopup = nullptr;
    RatingPopup* _ratingPopup = nullptr;
    ConfirmPopup* _confirmPopup = nullptr;
    ProfilePopup* _profilePopup = nullptr;
    AvatarPopup* _avatarPopup = nullptr;
    FakeOnlinePopup* _fakeOnlinePopup = nullptr;
    RecommendPopup* _recommendPopup = nullptr;
    LanguagePopup* _languagePopup = nullptr;
    MissionPopup* _missionPopup = nullptr;
    MissionRewardPopup* _missionRewardPopup = nullptr;
    ShopPopup* _shopPopup = nullptr;
    ShopRewardPopup* _shopRewardPopup = nullptr;
    ScoreBattle* _scoreBattle = nullptr;
    Win* _win = nullptr;
    PhotoShoot* _photoShoot = nullptr;
    UnlockItemPopup* _unlockItemPopup = nullptr;
    DailyRewardPopup* _dailyRewardPopup = nullptr;
};

}  // namespace fw
