/*
 * Reads and writes the player's profile through the preference store on each call, with defaults
 * for what is missing. At Awake, CheckData brings every category's item-state string up to the
 * length of its default. The wardrobe methods then use a position in that string as the item index
 * and the digit there as the item's state. Reward times are kept as text and compared as UTC
 * seconds, and a damaged value falls back to something usable instead of blocking the player.
 */
#include "core/UserData.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>

#include "core/ItemCategory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace fw {

namespace {

eng::Prefs& Store() { return eng::Prefs::Get(); }

int GetInt(const char* key, int def = 0) { return Store().GetInt(key, def); }
void SetInt(const char* key, int v) { Store().SetInt(key, v); }
std::string GetStr(const char* key, const std::string& def = "") { return Store().GetString(key, def); }
void SetStr(const char* key, const std::string& v) { Store().SetString(key, v); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count as the last months of the previous year, which puts the leap day
    // at the very end of a year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Negative years are shifted first because integer
    // division rounds toward zero, while the era has to round down: year -1 belongs to era -1.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of a year that starts on March 1: March 1 gives 0 and January 1 gives (153 * 10 + 2) / 5
    // = 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from March 1 of year 0 to 1970-01-01. For that date y is 1969,
    // era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same eras and the same year starting in March. The two must
// change together, or stored times no longer read back as they were written.
void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes out the leap days passed so far so that dividing by 365 gives whole years. For day 0
    // of 1970 doe is 135080, and (135080 - 92 + 3 - 0) / 365 = 369.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    // Turns the March-based month back into a calendar month: 0 to 9 become March to December, 10
    // and 11 become January and February, for which the next line moves the year on by one.
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

bool IsLeap(int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Reads 1..maxDigits digits at text[pos]; advances pos.
bool ReadNumber(const std::string& text, size_t& pos, int maxDigits, int& out) {
    int n = 0, digits = 0;
    // Stops at the digit limit without failing. With a limit of 2, "123/" reads 12 and leaves the
    // 3, so the caller's check for the separator is what rejects it. The limit also keeps n from
    // overflowing.
    while (pos < text.size() && IsDigit(text[pos]) && digits < maxDigits) {
        n = n * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    out = n;
    return digits > 0;
}

bool Expect(const std::string& text, size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

}  // namespace

UserData::UserData(std::string name) : Singleton(std::move(name)) {}

void UserData::Awake() { CheckData(); }

// ---- booleans

void UserData::SetBoolean(const std::string& key, bool state) {
    Store().SetInt(key, state ? Configs::TRUE : Configs::FALSE);
}

bool UserData::GetBoolean(const std::string& key, bool def) {
    // A stored number other than Configs::TRUE reads as false, even where the default is true.
    return Store().GetInt(key, def ? Configs::TRUE : Configs::FALSE) == Configs::TRUE;
}

// ---- properties

int UserData::CurrentAvatarIndex() const { return GetInt(Configs::CURRENT_AVATAR_INDEX); }
void UserData::SetCurrentAvatarIndex(int v) { SetInt(Configs::CURRENT_AVATAR_INDEX, v); }
std::string UserData::UserName() const { return GetStr(Configs::USER_NAME, Configs::DEFAULT_USER_NAME); }
void UserData::SetUserName(const std::string& v) { SetStr(Configs::USER_NAME, v); }
bool UserData::IsRated() const { return GetBoolean(Configs::IS_RATED, false); }
void UserData::SetIsRated(bool v) { SetBoolean(Configs::IS_RATED, v); }
bool UserData::IsRating() const { return GetBoolean(Configs::IS_RATING, false); }
void UserData::SetIsRating(bool v) { SetBoolean(Configs::IS_RATING, v); }
bool UserData::IsMusic() const { return GetBoolean(Configs::IS_MUSIC, true); }
void UserData::SetIsMusic(bool v) { SetBoolean(Configs::IS_MUSIC, v); }
bool UserData::IsSound() const { return GetBoolean(Configs::IS_SOUND, true); }
void UserData::SetIsSound(bool v) { SetBoolean(Configs::IS_SOUND, v); }
bool UserData::IsShowTut() const { return GetBoolean(Configs::IS_SHOW_TUT, true); }
void UserData::SetIsShowTut(bool v) { SetBoolean(Configs::IS_SHOW_TUT, v); }
bool UserData::IsVibrate() const { return GetBoolean(Configs::IS_VIBRATE, true); }
void UserData::SetIsVibrate(bool v) { SetBoolean(Configs::IS_VIBRATE, v); }
std::string UserData::PlayerSkin() const { return GetStr(Configs::PLAYER_SKIN, Configs::DEFAULT_PLAYER_SKIN); }
void UserData::SetPlayerSkin(const std::string& v) { SetStr(Configs::PLAYER_SKIN, v); }
std::string UserData::MissionData() const {
    // A short string (an older or damaged profile) leaves the missing missions unclaimed.
    std::string data = GetStr(Configs::MISSION_DATA, Configs::DEFAULT_MISSION_DATA);
    const std::string def = Configs::DEFAULT_MISSION_DATA;
    if (data.size() < def.size()) data += def.substr(data.size());
    return data;
}
void UserData::SetMissionData(const std::string& v) { SetStr(Configs::MISSION_DATA, v); }
int UserData::NumWin() const { return GetInt(Configs::NUM_WIN); }
void UserData::SetNumWin(int v) { SetInt(Configs::NUM_WIN, v); }
int UserData::NumLose() const { return GetInt(Configs::NUM_LOSE); }
void UserData::SetNumLose(int v) { SetInt(Configs::NUM_LOSE, v); }
// Stored under the NUM_MATCHES key, despite the method's name; the setter uses the same key.
int UserData::NumWatches() const { return GetInt(Configs::NUM_MATCHES); }
void UserData::SetNumWatches(int v) { SetInt(Configs::NUM_MATCHES, v); }
std::string UserData::TimeDailyReward() const { return GetStr(Configs::TIME_DAILY_REWARD); }
void UserData::SetTimeDailyReward(const std::string& v) { SetStr(Configs::TIME_DAILY_REWARD, v); }
int UserData::TimeFreeGem() const { return GetInt(Configs::TIME_FREE_GEM); }
void UserData::SetTimeFreeGem(int v) { SetInt(Configs::TIME_FREE_GEM, v); }
int UserData::RatingCount() const { return GetInt(Configs::RATING_COUNT); }
void UserData::SetRatingCount(int v) { SetInt(Configs::RATING_COUNT, v); }
int UserData::StartBattleCount() const { return GetInt(Configs::START_BATTLE_COUNT); }
void UserData::SetStartBattleCount(int v) { SetInt(Configs::START_BATTLE_COUNT, v); }
int UserData::PreviewBattleCount() const { return GetInt(Configs::PREVIEW_BATTLE_COUNT); }
void UserData::SetPreviewBattleCount(int v) { SetInt(Configs::PREVIEW_BATTLE_COUNT, v); }
int UserData::CompletedLevel() const { return GetInt(Configs::COMPLETED_LEVEL); }
void UserData::SetCompletedLevel(int v) { SetInt(Configs::COMPLETED_LEVEL, v); }
int UserData::InterDisplayTime() const { return GetInt(Configs::INTER_DISPLAY_TIME); }
void UserData::SetInterDisplayTime(int v) { SetInt(Configs::INTER_DISPLAY_TIME, v); }
int UserData::DressUpCount() const { return GetInt(Configs::DRESS_UP_COUNT); }
void UserData::SetDressUpCount(int v) { SetInt(Configs::DRESS_UP_COUNT, v); }
int UserData::SaveDressUpCount() const { return GetInt(Configs::SAVE_DRESS_UP_COUNT); }
void UserData::SetSaveDressUpCount(int v) { SetInt(Configs::SAVE_DRESS_UP_COUNT, v); }
std::string UserData::DailyRewardTime() const { return GetStr(Configs::DAILY_REWARD_TIME); }
void UserData::SetDailyRewardTime(const std::string& v) { SetStr(Configs::DAILY_REWARD_TIME, v); }
int UserData::DailyRewardCount() const { return GetInt(Configs::DAILY_REWARD_COUNT); }
void UserData::SetDailyRewardCount(int v) { SetInt(Configs::DAILY_REWARD_COUNT, v); }

// An unknown category yields an empty string, on which the index checks of the callers below fail.
// A category with nothing stored yields its default states.
std::string UserData::GetItemData(int itemType) {
    if (!Configs::IsItemType(itemType)) return "";
    return GetStr(ItemCategoryOf(itemType).key, ItemCategoryOf(itemType).defaultState);
}
void UserData::SetItemData(int itemType, const std::string& v) {
    if (Configs::IsItemType(itemType)) SetStr(ItemCategoryOf(itemType).key, v);
}

std::string UserData::SkinData() const { return GetItemData(Configs::SKIN); }
void UserData::SetSkinData(const std::string& v) { SetItemData(Configs::SKIN, v); }
std::string UserData::HairData() const { return GetItemData(Configs::HAIR); }
void UserData::SetHairData(const std::string& v) { SetItemData(Configs::HAIR, v); }
std::string UserData::EyesData() const { return GetItemData(Configs::EYES); }
void UserData::SetEyesData(const std::string& v) { SetItemData(Configs::EYES, v); }
std::string UserData::DressData() const { return GetItemData(Configs::DRESS); }
void UserData::SetDressData(const std::string& v) { SetItemData(Configs::DRESS, v); }
std::string UserData::TopData() const { return GetItemData(Configs::TOP); }
void UserData::SetTopData(const std::string& v) { SetItemData(Configs::TOP, v); }
std::string UserData::CoatData() const { return GetItemData(Configs::COAT); }
void UserData::SetCoatData(const std::string& v) { SetItemData(Configs::COAT, v); }
std::string UserData::BottomData() const { return GetItemData(Configs::BOTTOM); }
void UserData::SetBottomData(const std::string& v) { SetItemData(Configs::BOTTOM, v); }
std::string UserData::SocksData() const { return GetItemData(Configs::SOCKS); }
void UserData::SetSocksData(const std::string& v) { SetItemData(Configs::SOCKS, v); }
std::string UserData::ShoesData() const { return GetItemData(Configs::SHOES); }
void UserData::SetShoesData(const std::string& v) { SetItemData(Configs::SHOES, v); }
std::string UserData::HeadAccessoryData() const { return GetItemData(Configs::HEAD_ACCESSORY); }
void UserData::SetHeadAccessoryData(const std::string& v) { SetItemData(Configs::HEAD_ACCESSORY, v); }
std::string UserData::AccessoryData() const { return GetItemData(Configs::ACCESSORY); }
void UserData::SetAccessoryData(const std::string& v) { SetItemData(Configs::ACCESSORY, v); }
std::string UserData::HandData() const { return GetItemData(Configs::HAND); }
void UserData::SetHandData(const std::string& v) { SetItemData(Configs::HAND, v); }

int UserData::GetLanguageId() {
    const int id = GetInt(Configs::LANGUAGE_ID, Configs::ENGLISH);
    // Relies on the language ids being contiguous from ENGLISH to INDIAN.
    if (id >= Configs::ENGLISH && id <= Configs::INDIAN) return id;
    static bool said = false;
    // Warned once per run, however many bad values turn up. The stored value itself is left alone.
    if (!said) eng::Log::Warn("languageId " + std::to_string(id) + " is no language; English is shown");
    said = true;
    return Configs::ENGLISH;
}
void UserData::SetLanguageId(int v) { SetInt(Configs::LANGUAGE_ID, v); }
int UserData::GetHeart() { return GetInt(Configs::HEART); }
void UserData::SetHeart(int v) { SetInt(Configs::HEART, v); }
int UserData::GetGem() { return GetInt(Configs::GEM); }
void UserData::SetGem(int v) { SetInt(Configs::GEM, v); }
void UserData::AddGem(int delta) { SetGem(SaturatingAdd(GetGem(), delta)); }
void UserData::AddHeart(int delta) { SetHeart(SaturatingAdd(GetHeart(), delta)); }

int UserData::SaturatingAdd(int a, int b) {
    // Added in 64 bits because overflowing an int is undefined. INT_MAX plus 5 gives INT_MAX
    // instead of wrapping to a negative balance.
    const int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

void UserData::AllOrNothing(const std::function<void()>& writes) { Store().Atomically(writes); }

// ---- migration

void UserData::CheckData() {
    AllOrNothing([] {
        for (const ItemCategory& c : kItemCategories) {
            // Missing, or stored as something other than a text: both get written.
            const bool stored = Store().Peek(c.key).kind == eng::Prefs::Value::Text;
            // For a missing key this is already the default, so fixed equals old below and only
            // the stored flag causes the write.
            const std::string old = GetItemData(c.type);
            const std::string fixed = FixData(old, c.defaultState);
            // Rewrite only what is missing or has changed; a first start writes all twelve in one commit.
            if (!stored || fixed != old) SetItemData(c.type, fixed);
        }
    });
}

// Keeps the player's digits and appends only the default's tail, so items added to a category
// start in their default state. Old "102" with default "11110" becomes "102" + "10" = "10210".
// Data as long as the default or longer comes back unchanged, which makes it harmless to run at
// every start.
std::string UserData::FixData(const std::string& oldData, const std::string& newDefaultData) {
    if (oldData.size() < newDefaultData.size()) {
        eng::Log::Debug("Has new Data. Old Data: " + oldData + " === new Data: " + newDefaultData);
        return oldData + newDefaultData.substr(oldData.size());
    }
    eng::Log::Debug("Dont have new Data");
    return oldData;
}

// ---- clock checks

bool UserData::CanReceiveFreeGem() const { return TimeFreeGem() <= 0; }

bool UserData::CanReceiveDailyReward() const { return TimeReached(TimeDailyReward(), "shop daily offer"); }

bool UserData::DailyRewardTimeReached() const { return TimeReached(DailyRewardTime(), "daily reward"); }

bool UserData::TimeReached(const std::string& stored, const char* what) {
    // An empty text counts as reached, and without a warning.
    if (stored.empty()) return true;
    auto when = ParseDateTime(stored);
    if (!when) {
        // A corrupted time must not lock the reward for good; the next claim rewrites it. The
        // check runs on every redraw, so each bad value is reported once.
        static std::set<std::string> warned;
        // insert reports true only the first time a text is added. The newline keeps the label and
        // the value apart within the combined key.
        if (warned.insert(std::string(what) + '\n' + stored).second)
            eng::Log::Warn(std::string("String is not a time value: the stored ") + what + " time \"" + stored +
                           "\"; claimable now");
        return true;
    }
    // The exact second of the stored time already counts as reached.
    return *when - NowUtc() <= 0;
}

// ---- date-time texts

// Stored times have four-digit years. The clock is held two days before the last such moment, so
// that "now plus a day" is always a time that reads back the same.
int64_t UserData::NowUtc() {
    constexpr int64_t kLastMoment = 253402300799;   // 12/31/9999 23:59:59
    // The latest result is 12/29/9999 23:59:59, so a day added still has a four-digit year.
    // ParseDateTime reads no more than four and would reject a fifth.
    return std::min<int64_t>(eng::Time::Get().UtcNow(), kLastMoment - 2 * 86400);
}

std::string UserData::NowText() { return FormatDateTime(NowUtc()); }

std::string UserData::FormatDateTime(int64_t utcSeconds) {
    int64_t days = utcSeconds / 86400;
    int64_t rest = utcSeconds % 86400;
    // Division rounds toward zero, so moments before 1970 leave a negative rest. For -1 second,
    // days is 0 and rest is -1; this turns them into day -1 and 86399, which prints as 12/31/1969
    // 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    int64_t y;
    unsigned m, d;
    CivilFromDays(days, y, m, d);
    char buf[40];
    // Month comes before day, the order in which ParseDateTime reads them.
    std::snprintf(buf, sizeof buf, "%02u/%02u/%04lld %02d:%02d:%02d", m, d, static_cast<long long>(y),
                  static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
    return buf;
}

// Reads what FormatDateTime writes, as UTC seconds, and gives nullopt for malformed text or an
// impossible date. "1/2/1970 0:00:01" is one day and one second, so 86401.
std::optional<int64_t> UserData::ParseDateTime(const std::string& text) {
    // "M/d/yyyy H:mm:ss" with optional leading zeros, as the invariant culture reads it.
    size_t pos = 0;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    int mo, d, y, h, mi, s;
    if (!ReadNumber(text, pos, 2, mo) || !Expect(text, pos, '/')) return std::nullopt;
    if (!ReadNumber(text, pos, 2, d) || !Expect(text, pos, '/')) return std::nullopt;
    // At least one space must follow the year; the loop below skips extra ones.
    if (!ReadNumber(text, pos, 4, y) || !Expect(text, pos, ' ')) return std::nullopt;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    if (!ReadNumber(text, pos, 2, h) || !Expect(text, pos, ':')) return std::nullopt;
    if (!ReadNumber(text, pos, 2, mi) || !Expect(text, pos, ':')) return std::nullopt;
    if (!ReadNumber(text, pos, 2, s)) return std::nullopt;
    while (pos < text.size() && text[pos] == ' ') ++pos;
    // Leftover text is an error, so "1/2/2024 3:04:05 PM" is refused and not taken for three in
    // the morning.
    if (pos != text.size()) return std::nullopt;
    static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month has to be checked before it indexes kDays.
    if (y < 1 || mo < 1 || mo > 12 || d < 1) return std::nullopt;
    // 2/29/2000 passes because 2000 is divisible by 400, while 2/29/1900 is refused.
    int maxDay = kDays[mo - 1] + (mo == 2 && IsLeap(y) ? 1 : 0);
    if (d > maxDay || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // The day count is 64-bit, so the product does not overflow for dates past 2038.
    return DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) * 86400 + h * 3600 + mi * 60 + s;
}

// ---- wardrobe

void UserData::SavePlayerSkin(const std::vector<std::string>& dollData) {
    SetPlayerSkin(ConvertListToStringSkinData(dollData));
}

// Packs each name into a cell of exactly two characters, its last two, so the position alone tells
// the category. "skin/skin04", "hair/hairnone" and an empty name become "04ne" followed by two
// spaces. Folder and stem are not stored, because they can be rebuilt from the category table.
std::string UserData::ConvertListToStringSkinData(const std::vector<std::string>& dollData) {
    std::string out;
    for (const std::string& entry : dollData) {
        if (entry.empty()) {
            out += "  ";
        } else if (entry.size() == 1) {
            // A one-character name still fills its cell, so later cells keep their positions.
            out += " " + entry;
        } else {
            out += entry.substr(entry.size() - 2);
        }
    }
    return out;
}

// Reverses ConvertListToStringSkinData: cell k belongs to row k of the category table, which
// supplies folder and stem. "04ne" gives "skin/skin04" and "hair/hairnone". Reordering the
// categories would therefore change the meaning of saved strings.
std::vector<std::string> UserData::ConvertStringToListSkinData(const std::string& stringData) {
    std::vector<std::string> list;
    // An odd last character is dropped, since it makes no full cell.
    const size_t cells = stringData.size() / 2;
    for (size_t k = 0; k < cells; ++k) {
        const std::string cell = stringData.substr(2 * k, 2);
        // Blank cells and cells past the last category still add an empty entry, so the list has
        // one entry per cell and the positions hold.
        if (cell == "  " || k >= static_cast<size_t>(Configs::ITEM_TYPE_COUNT)) {
            list.emplace_back();
            continue;
        }
        // "ne" is what packing leaves of "none", so it is expanded again before the name is built.
        list.push_back(kItemCategories[k].Skin(cell == "ne" ? std::string("none") : cell));
    }
    return list;
}

// Marks as owned whatever a doll is wearing. The list position is the category and the last two
// digits are the item, so "top/top04" at the position of TOP unlocks item 4.
void UserData::UnlockItem(const std::vector<std::string>& dollData) {
    for (size_t i = 0; i < dollData.size(); ++i) {
        const std::string& entry = dollData[i];
        if (entry.size() < 2) continue;
        const std::string tail = entry.substr(entry.size() - 2);
        // Item 00, the none skin and names that do not end in two digits are passed over and leave
        // the stored states alone.
        if (tail == "00" || tail == "ne" || !IsDigit(tail[0]) || !IsDigit(tail[1])) continue;
        HandleItemData(static_cast<int>(i), (tail[0] - '0') * 10 + (tail[1] - '0'));
    }
}

// Overwrites whatever state the item had, so mission and daily reward items become owned as well.
// An index outside the string is ignored; the string does not grow here.
void UserData::HandleItemData(int itemType, int itemIndex) {
    if (!Configs::IsItemType(itemType)) return;
    std::string data = GetItemData(itemType);
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= data.size()) return;
    data[static_cast<size_t>(itemIndex)] = '1';
    SetItemData(itemType, data);
}

bool UserData::CheckItem(int itemType, int itemIndex, int handleType) const {
    return Configs::IsItemType(itemType) && CheckItemIn(GetItemData(itemType), itemIndex, handleType);
}

// Tests for one kind of locked item: '0' for REWARD, '2' for UNLOCK_MISSION, '3' for
// UNLOCK_DAILY_REWARD. An owned item, '1', matches none of them. It takes a string already read,
// so a loop over many items can fetch it once.
bool UserData::CheckItemIn(const std::string& itemData, int itemIndex, int handleType) {
    char digit;
    switch (handleType) {
        case Configs::REWARD: digit = '0'; break;
        case Configs::UNLOCK_MISSION: digit = '2'; break;
        case Configs::UNLOCK_DAILY_REWARD: digit = '3'; break;
        default: return false;
    }
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= itemData.size()) return false;
    return itemData[static_cast<size_t>(itemIndex)] == digit;
}

// Only '1' means owned; every other digit is some form of locked. Unknown categories and indices
// count as not owned.
bool UserData::IsHasItem(int itemType, int itemIndex) const {
    if (!Configs::IsItemType(itemType)) return false;
    const std::string data = GetItemData(itemType);
    if (itemIndex < 0 || static_cast<size_t>(itemIndex) >= data.size()) return false;
    return data[static_cast<size_t>(itemIndex)] == '1';
}

// Picks at random among the items in state '0' over all categories and returns category and index.
// Items in state '2' or '3' are left out. The list holds items and not categories, so a category
// with more locked items has more entries in the draw.
std::optional<std::pair<int, int>> UserData::GetItemNotReceive() const {
    std::vector<std::pair<int, int>> locked;
    for (int type = 0; type < Configs::ITEM_TYPE_COUNT; ++type) {
        const std::string data = GetItemData(type);
        for (size_t i = 0; i < data.size(); ++i) {
            if (data[i] == '0') locked.emplace_back(type, static_cast<int>(i));
        }
    }
    // With everything unlocked there is nothing to draw from, so this must come before the random
    // index is taken.
    if (locked.empty()) return std::nullopt;
    return locked[static_cast<size_t>(eng::Random::Get().Range(0, static_cast<int>(locked.size())))];
}

// Matches on the last two digits of the sprite's name, so a picture ending in "07" belongs to item
// 7 and an index above 99 finds nothing. Names without two final digits, such as a none picture,
// are skipped. Null means no picture was found.
const eng::Sprite* UserData::GetImgItem(int itemType, int itemIndex) const {
    const std::string path = ConvertIndexItemTypeToItemLink(itemType);
    if (path.empty()) return nullptr;
    for (const eng::Sprite* sprite : eng::Resources::Get().LoadAllSprites(path)) {
        const std::string& n = sprite->name;
        if (n.size() < 2) continue;
        char a = n[n.size() - 2], b = n[n.size() - 1];
        if (IsDigit(a) && IsDigit(b) && (a - '0') * 10 + (b - '0') == itemIndex) return sprite;
    }
    return nullptr;
}

// An unknown category gives an empty path, which GetImgItem takes as its signal to stop.
std::string UserData::ConvertIndexItemTypeToItemLink(int itemType) {
    if (!Configs::IsItemType(itemType)) return "";
    return std::string("ItemData/") + ItemCategoryOf(itemType).folder;
}

// Expects a name that already has its stem: TOP with "top04" gives "top/top04", whereas
// ItemCategory::Skin takes just the "04". For an unknown category the name comes back without a
// folder.
std::string UserData::GetSkinLink(int itemType, const std::string& skinName) {
    if (!Configs::IsItemType(itemType)) return skinName;
    return std::string(ItemCategoryOf(itemType).folder) + "/" + skinName;
}

}  // namespace fw
