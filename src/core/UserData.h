// UserData: the only gateway to the preferences store. Nothing is cached: every getter reads the
// store and every setter writes through at once. Booleans are stored 1/0 and read true only for 1.
// Also carries the wardrobe's data forms (item-state strings, outfit codec, unlocking) and the
// two clock checks for free gems and the shop's daily item offer.
//
// Naming: instance properties are `X()` / `SetX(v)` (`IsMusic()`, `SetIsMusic(false)`,
// `NumWatches()`); LanguageId, Heart and Gem are static: `UserData::GetGem()` / `SetGem(v)`
// (also `UserData::Gem()`).
//
// Creating the instance migrates the twelve item-state strings (CheckData).
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Configs.h"
#include "core/Singleton.h"

namespace eng { struct Sprite; }

namespace fw {

class UserData : public Singleton<UserData> {
public:
    explicit UserData(std::string name = "UserData");
    const char* TypeName() const override { return "UserData"; }
    void Awake() override;

    // ---- properties
    int CurrentAvatarIndex() const;
    void SetCurrentAvatarIndex(int v);
    std::string UserName() const;
    void SetUserName(const std::string& v);
    bool IsRated() const;
    void SetIsRated(bool v);
    bool IsRating() const;
    void SetIsRating(bool v);
    bool IsMusic() const;
    void SetIsMusic(bool v);
    bool IsSound() const;
    void SetIsSound(bool v);
    bool IsShowTut() const;
    void SetIsShowTut(bool v);
    bool IsVibrate() const;
    void SetIsVibrate(bool v);
    std::string PlayerSkin() const;
    void SetPlayerSkin(const std::string& v);
    std::string MissionData() const;
    void SetMissionData(const std::string& v);
    int NumWin() const;
    void SetNumWin(int v);
    int NumLose() const;
    void SetNumLose(int v);
    int NumWatches() const;            // stored under "numMatches"
    void SetNumWatches(int v);
    std::string TimeDailyReward() const;
    void SetTimeDailyReward(const std::string& v);
    int TimeFreeGem() const;
    void SetTimeFreeGem(int v);
    int RatingCount() const;
    void SetRatingCount(int v);
    int StartBattleCount() const;
    void SetStartBattleCount(int v);
    int PreviewBattleCount() const;
    void SetPreviewBattleCount(int v);
    int CompletedLevel() const;
    void SetCompletedLevel(int v);
    int InterDisplayTime() const;
    void SetInterDisplayTime(int v);
    int DressUpCount() const;
    void SetDressUpCount(int v);
    int SaveDressUpCount() const;
    void SetSaveDressUpCount(int v);
    std::string DailyRewardTime() const;
    void SetDailyRewardTime(const std::string& v);
    int DailyRewardCount() const;
    void SetDailyRewardCount(int v);
    std::string SkinData() const;
    void SetSkinData(const std::string& v);
    std::string HairData() const;
    void SetHairData(const std::string& v);
    std::string EyesData() const;
    void SetEyesData(const std::string& v);
    std::string DressData() const;
    void SetDressData(const std::string& v);
    std::string TopData() const;
    void SetTopData(const std::string& v);
    std::string CoatData() const;
    void SetCoatData(const std::string& v);
    std::string BottomData() const;
    void SetBottomData(const std::string& v);
    std::string SocksData() const;
    void SetSocksData(const std::string& v);
    std::string ShoesData() const;
    void SetShoesData(const std::string& v);
    std::string HeadAccessoryData() const;
    void SetHeadAccessoryData(const std::string& v);
    std::string AccessoryData() const;
    void SetAccessoryData(const std::string& v);
    std::string HandData() const;
    void SetHandData(const std::string& v);

    // Item-state string of a category by ITEM_TYPE ("" for another value; setting one is ignored).
    static std::string GetItemData(int itemType);
    static void SetItemData(int itemType, const std::string& v);

    // Class-level properties.
    static int GetLanguageId();
    static void SetLanguageId(int v);
    static int GetHeart();
    static void SetHeart(int v);
    static int GetGem();
    static void SetGem(int v);
    // Counters saturate at the int range instead of overflowing.
    static void AddGem(int delta);
    static void AddHeart(int delta);
    static int SaturatingAdd(int a, int b);
    static int LanguageId() { return GetLanguageId(); }
    static int Heart() { return GetHeart(); }
    static int Gem() { return GetGem(); }

    // Runs the writes of one player action as one commit: a kill or a failed write leaves all of
    // them or none. Calls nest.
    static void AllOrNothing(const std::function<void()>& writes);

    // ---- clock checks
    bool CanReceiveFreeGem() const;        // TimeFreeGem <= 0
    bool CanReceiveDailyReward() const;    // shop daily offer: "" or a time not in the future
    bool DailyRewardTimeReached() const;   // calendar: "" or a time not in the future

    // ---- wardrobe operations
    void SavePlayerSkin(const std::vector<std::string>& dollData);
    static std::string ConvertListToStringSkinData(const std::vector<std::string>& dollData);
    static std::vector<std::string> ConvertStringToListSkinData(const std::string& stringData);
    void UnlockItem(const std::vector<std::string>& dollData);
    void HandleItemData(int itemType, int itemIndex);
    bool CheckItem(int itemType, int itemIndex, int handleType) const;
    // The same check in a category's states as GetItemData gave them (one read serves many).
    static bool CheckItemIn(const std::string& itemData, int itemIndex, int handleType);
    bool IsHasItem(int itemType, int itemIndex) const;
    // A uniformly drawn reward-locked item (itemType, itemIndex), or none when none is left.
    std::optional<std::pair<int, int>> GetItemNotReceive() const;
    const eng::Sprite* GetImgItem(int itemType, int itemIndex) const;
    static std::string ConvertIndexItemTypeToItemLink(int itemType);   // "ItemData/top"
    static std::string GetSkinLink(int itemType, const std::string& skinName);   // "top/top01"

    // ---- stored date-time texts: "MM/dd/yyyy HH:mm:ss", UTC wall clock
    static std::string FormatDateTime(int64_t utcSeconds);
    // Seconds since the epoch, or none when the text is not such a time.
    static std::optional<int64_t> ParseDateTime(const std::string& text);
    // The current UTC moment (engine clock, which automation can move) as a stored text.
    static std::string NowText();
    static int64_t NowUtc();

    // Migration of one item-state string: keeps every stored digit, appends new items' defaults.
    static std::string FixData(const std::string& oldData, const std::string& newDefaultData);

private:
    // "" or a time not in the future; an unreadable time counts as reached, with one warning.
    static bool TimeReached(const std::string& stored, const char* what);
    void CheckData();
    static void SetBoolean(const std::string& key, bool state);
    static bool GetBoolean(const std::string& key, bool def);
};

}  // namespace fw
