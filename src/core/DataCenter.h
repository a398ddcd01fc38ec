// DataCenter: the catalogue of shared content (avatars, emoji, theme pictures, recommendations,
// wardrobe previews, designer tables, template paths) and the free-gem countdown that counts the
// stored seconds down once a second while the game runs.
//
// Wardrobe previews come from Tables/previews.json (category folder → sprite names). A category
// whose list is empty falls back to every picture under its ItemData folder (LoadPreview).
#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "core/Configs.h"
#include "core/Singleton.h"
#include "platform/engine/Math.h"
#include "platform/engine/Routine.h"

namespace eng { struct Sprite; }

namespace fw {

class DataCenter : public Singleton<DataCenter> {
public:
    using SpriteList = std::vector<const eng::Sprite*>;
    explicit DataCenter(std::string name = "DataCenter") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "DataCenter"; }
    void Awake() override;

    // The wardrobe pictures of a category (0..11); null for any other value.
    const SpriteList* GetPreview(int itemType) const;
    const SpriteList& GetSkinPreview() const { return _previews[Configs::SKIN]; }
    const SpriteList& GetHairPreview() const { return _previews[Configs::HAIR]; }
    const SpriteList& GetEyesPreview() const { return _previews[Configs::EYES]; }
    const SpriteList& GetDressPreview() const { return _previews[Configs::DRESS]; }
    const SpriteList& GetTopPreview() const { return _previews[Configs::TOP]; }
    const SpriteList& GetCoatPreview() const { return _previews[Configs::COAT]; }
    const SpriteList& GetBottomPreview() const { return _previews[Configs::BOTTOM]; }
    const SpriteList& GetSocksPreview() const { return _previews[Configs::SOCKS]; }
    const SpriteList& GetShoesPreview() const { return _previews[Configs::SHOES]; }
    const SpriteList& GetHeadAccessoryPreview() const { return _previews[Configs::HEAD_ACCESSORY]; }
    const SpriteList& GetAccessoryPreview() const { return _previews[Configs::ACCESSORY]; }
    const SpriteList& GetHandPreview() const { return _previews[Configs::HAND]; }
    // Loads every item picture of the twelve categories into the loaded-preview lists.
    void LoadPreview();
    const SpriteList* GetLoadedPreview(int itemType) const;

    // Free-gem countdown: (re)start from UserData.TimeFreeGem; at most one step is pending.
    void CountDownRewardTime();
    bool IsCounting() const { return _countDownTime.Running(); }
    int RewardTime() const { return _rewardTime; }
    // "5:0", "0:59": minutes and seconds, never padded.
    static std::string ConvertTimeText(int seconds);
    // What the countdown drives on the screens above: the open shop's timer text each second, and
    // at zero the shop's claim and the home's red dot. The app wires it at start-up.
    struct FreeGemView {
        std::function<void(const std::string& text)> showTime;
        std::function<void()> reachedZero;
    };
    void SetFreeGemView(FreeGemView view) { _freeGemView = std::move(view); }

    // ---- catalogue (read directly by the screens)
    SpriteList _listAvatar;
    SpriteList _listEmojiIcon;
    SpriteList _listBgRecommend;
    SpriteList _listThemeBtn;
    std::string _blinkEffect = "Prefabs/BlinkEffect";   // template path
    std::vector<std::string> _missionSkinData;
    std::vector<std::string> _comboSetSkinData;
    std::string _avatarBtn_Pref = "Prefabs/AvatarBtn";  // template path
    int _rewardTime = Configs::TIME_RECEIVE_FREE_GEM;
    std::vector<std::string> _commentData;
    std::vector<std::string> _botName;
    SpriteList _listMondayClassRecommend;
    SpriteList _listHappyBakeryRecommend;
    SpriteList _listVintageBoutiqueRecommend;
    SpriteList _listBackyardGardenRecommend;
    SpriteList _listHalloweenRecommend;
    SpriteList _listPromNightRecommend;
    eng::RoutineHandle _countDownTime;
    std::vector<eng::Vec3> _listPosEffect;     // by CAMERA_FOCUS
    std::vector<eng::Vec3> _listScaleEffect;   // by CAMERA_FOCUS
    // Wardrobe pictures by ITEM_TYPE: every picture of the category's folder (LoadPreview), and
    // the listed previews the wardrobe shows.
    std::array<SpriteList, Configs::ITEM_TYPE_COUNT> _loadedPreviews;
    std::array<SpriteList, Configs::ITEM_TYPE_COUNT> _previews;

    // The avatar picture at an index (a stored avatar index or a drawn one); null outside the list.
    const eng::Sprite* GetAvatar(int index) const;
    // Recommendation pictures of a theme (THEME_TYPE); null for another value.
    const SpriteList* GetRecommend(int themeType) const;
    // Reads the designer tables, their texts in the stored language (again on a language change).
    void LoadTables();

private:
    FreeGemView _freeGemView;
    eng::Routine CountDownStep();
    void ShowTime();
    void OnReachedZero();
    SpriteList* LoadedList(int itemType);
    SpriteList* CustomList(int itemType);
    void LoadPictures();
    void LoadCustomPreviews();
};

}  // namespace fw
