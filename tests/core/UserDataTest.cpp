// Player data store: defaults of a fresh profile, boolean reading, migration, clock checks and
// the stored date-time texts.
#include <gtest/gtest.h>

#include "core/Configs.h"
#include "core/ItemCategory.h"
#include "core/UserData.h"
#include "platform/engine/Log.h"
#include "support/GameFixture.h"

using fw::Configs;
using fw::UserData;

namespace {

// Checks the player data through UserData's accessors and through the preference store beneath
// them, so that both the value and the key it is saved under are fixed. Most tests start from a
// booted engine with an empty profile. The migration tests boot by hand, because old values have
// to be in the store before UserData is first asked for and brings the item strings up to date.
// FixData and the date-time texts are static and are tested without an engine.
class UserDataTest : public fwtest::GameFixture {
protected:
    UserDataTest() { loadScene = false; }
    UserData& User() { return *UserData::Instance(); }
};

// Leaves booting to each test, so a log capture or preset preferences can be in place before
// UserData is created.
class UserDataMigrationTest : public fwtest::GameFixture {
protected:
    UserDataMigrationTest() {
        loadScene = false;
        bootOnSetUp = false;
    }
};

TEST_F(UserDataTest, FreshProfileReadsEveryDefault) {
    UserData& u = User();
    EXPECT_TRUE(u.IsMusic());
    EXPECT_TRUE(u.IsSound());
    EXPECT_TRUE(u.IsVibrate());
    EXPECT_TRUE(u.IsShowTut());
    EXPECT_FALSE(u.IsRating());
    EXPECT_FALSE(u.IsRated());
    EXPECT_EQ(u.UserName(), "Player");
    EXPECT_EQ(UserData::GetHeart(), 0);
    EXPECT_EQ(UserData::GetGem(), 0);
    EXPECT_EQ(UserData::GetLanguageId(), Configs::ENGLISH);
    EXPECT_EQ(u.PlayerSkin(), "000000  01  01          ");
    EXPECT_EQ(u.MissionData(), "0000000000");
    EXPECT_EQ(u.TimeDailyReward(), "");
    EXPECT_EQ(u.DailyRewardTime(), "");
    for (int v : {u.CurrentAvatarIndex(), u.NumWin(), u.NumLose(), u.NumWatches(), u.TimeFreeGem(),
                  u.RatingCount(), u.StartBattleCount(), u.PreviewBattleCount(), u.CompletedLevel(),
                  u.InterDisplayTime(), u.DressUpCount(), u.SaveDressUpCount(), u.DailyRewardCount()}) {
        EXPECT_EQ(v, 0);
    }
    // The entries follow the category numbers, since the loop uses t both here and in
    // ItemCategoryOf(t). A new category needs its place in both arrays.
    const std::string items[] = {u.SkinData(), u.HairData(), u.EyesData(), u.DressData(),
                                 u.TopData(), u.CoatData(), u.BottomData(), u.SocksData(),
                                 u.ShoesData(), u.HeadAccessoryData(), u.AccessoryData(), u.HandData()};
    // Written out as plain numbers, one character per item, so that a default string that gains or
    // loses an item is noticed even though the accessor and the category table still agree.
    const size_t lengths[] = {10, 38, 33, 33, 23, 20, 23, 20, 37, 25, 26, 24};
    for (int t = 0; t < Configs::ITEM_TYPE_COUNT; ++t) {
        EXPECT_EQ(items[t], fw::ItemCategoryOf(t).defaultState) << "category " << t;
        EXPECT_EQ(items[t].size(), lengths[t]) << "category " << t;
        EXPECT_EQ(items[t][0], '1') << "item 0 of category " << t << " is owned";
    }
}

TEST_F(UserDataTest, BooleansAreStoredOneAndZeroAndReadTrueOnlyForOne) {
    User().SetIsSound(false);
    // The fallback -9 is neither 0 nor 1, so a key that was never written cannot pass for a stored
    // false.
    EXPECT_EQ(Prefs().GetInt("isSound", -9), 0);
    User().SetIsSound(true);
    EXPECT_EQ(Prefs().GetInt("isSound", -9), 1);
    struct Case { int stored; bool expected; };
    // 2 and -1 read as false: the test is for exactly 1, not for anything but zero.
    for (Case c : {Case{1, true}, Case{0, false}, Case{2, false}, Case{-1, false}}) {
        Prefs().SetInt("isMusic", c.stored);
        Prefs().SetInt("isShowTut", c.stored);
        Prefs().SetInt("isRated", c.stored);
        EXPECT_EQ(User().IsMusic(), c.expected) << c.stored;
        EXPECT_EQ(User().IsShowTut(), c.expected) << c.stored;
        EXPECT_EQ(User().IsRated(), c.expected) << c.stored;
    }
}

TEST_F(UserDataTest, PropertiesWriteThroughUnderTheirKeys) {
    User().SetNumWatches(7);
    // The key differs from the property's name. Saved profiles are found by this key, so changing
    // it to match would lose their count.
    EXPECT_EQ(Prefs().GetInt("numMatches", 0), 7);
    UserData::SetGem(440);
    EXPECT_EQ(Prefs().GetInt("gem", 0), 440);
    User().SetHeadAccessoryData("1");
    EXPECT_EQ(Prefs().GetString("headAccessoryData", ""), "1");
    // The other direction: a value put straight into the store is seen by the next read, so no
    // stale copy is kept in between.
    Prefs().SetInt("heart", 33);
    EXPECT_EQ(UserData::GetHeart(), 33);
}

TEST(FixDataTest, AppendsNewItemsAndNeverTruncates) {
    eng::LogCapture log;
    // The old four characters stay and the new string supplies only what lies beyond them: "1101"
    // plus "20" from position 4 of "111020" makes "110120". Owned items therefore keep their state
    // even where the new default differs.
    EXPECT_EQ(UserData::FixData("1101", "111020"), "110120");
    EXPECT_TRUE(log.Contains("Has new Data. Old Data: 1101 === new Data: 111020"));
    EXPECT_EQ(UserData::FixData("1111", "1111110111"), "1111110111");
    // Thirteen old characters against ten new ones: nothing is appended and nothing is cut.
    EXPECT_EQ(UserData::FixData("0000000000001", "1111110111"), "0000000000001");
    EXPECT_EQ(UserData::FixData("", "1023"), "1023");
    EXPECT_EQ(log.Count("Dont have new Data"), 1);
}

TEST_F(UserDataMigrationTest, FreshInstallWritesAllTwelveDefaults) {
    eng::LogCapture log;
    Boot();
    // Called only for its effect, as creating the instance runs the migration over all the
    // categories.
    UserData::Instance();
    EXPECT_EQ(log.Count("Dont have new Data"), 12);
    for (int t = 0; t < Configs::ITEM_TYPE_COUNT; ++t) {
        // Looks for the key itself, since the accessors could give a default without it ever being
        // stored.
        ASSERT_TRUE(Prefs().HasKey(fw::ItemCategoryOf(t).key));
        EXPECT_EQ(Prefs().GetString(fw::ItemCategoryOf(t).key, ""), fw::ItemCategoryOf(t).defaultState);
    }
}

TEST_F(UserDataMigrationTest, OlderProfileGetsNewItemsAndKeepsLongerStrings) {
    // Has to come before Boot, so that the migration meets these values rather than an empty
    // store.
    PresetPrefs([](eng::Prefs& p) {
        p.SetString("skinData", "1111");
        p.SetString("topData", "11111111111111111111111111");   // longer than the default
        p.SetString("coatData", "01");
        p.SetInt("handData", 5);   // not a text at all
    });
    eng::LogCapture log;
    Boot();
    UserData& u = *UserData::Instance();
    EXPECT_EQ(u.SkinData(), "1111110111");
    EXPECT_EQ(u.TopData(), "11111111111111111111111111");
    // The offset skips the two characters that "01" already covers. The leading 0 survives
    // although the default marks item 0 as owned.
    EXPECT_EQ(u.CoatData(), std::string("01") + (fw::ItemCategoryOf(Configs::COAT).defaultState + 2));
    EXPECT_EQ(Prefs().GetString("handData", "?"), fw::ItemCategoryOf(Configs::HAND).defaultState);
    // Twelve categories less skin and coat, the two that were extended. The longer top string and
    // the number under handData count among the ten.
    EXPECT_EQ(log.Count("Dont have new Data"), 10);
    EXPECT_TRUE(log.Contains("Has new Data. Old Data: 1111 === new Data: 1111110111"));
}

TEST_F(UserDataTest, FreeGemsCollectableWhenNoSecondsLeft) {
    for (auto [stored, expected] : {std::pair{0, true}, {-5, true}, {1, false}, {300, false}}) {
        User().SetTimeFreeGem(stored);
        EXPECT_EQ(User().CanReceiveFreeGem(), expected) << stored;
    }
}

TEST_F(UserDataTest, ShopDailyOfferFollowsTheStoredTime) {
    // With the clock held still, a time one second ahead cannot come due between storing it and
    // asking about it.
    Engine().time().FixClock(1797000000);
    const int64_t now = UserData::NowUtc();
    struct Case { std::string stored; bool available; };
    const Case cases[] = {
        {"", true},
        {UserData::FormatDateTime(now + 1), false},
        {UserData::FormatDateTime(now + 86400), false},
        {UserData::FormatDateTime(now), true},
        {UserData::FormatDateTime(now - 3600), true},
    };
    for (const Case& c : cases) {
        User().SetTimeDailyReward(c.stored);
        EXPECT_EQ(User().CanReceiveDailyReward(), c.available) << "'" << c.stored << "'";
    }
    // A corrupted time is said so and leaves the offer open, so the next claim rewrites it.
    eng::LogCapture log;
    User().SetTimeDailyReward("not a date");
    EXPECT_TRUE(User().CanReceiveDailyReward());
    EXPECT_TRUE(log.Contains("String is not a time value"));
}

// Past year 9999 the clock holds two days before the last four-digit moment: a claim stamps a time
// that reads back, and the offer does not open again at every visit.
TEST_F(UserDataTest, AClockPastYear9999StampsTimesThatReadBack) {
    Engine().time().FixClock(int64_t{400000000000});   // year 14645
    const std::string stamp = UserData::FormatDateTime(UserData::NowUtc() + 86400);
    // The held clock reads 12/29/9999 23:59:59, two days before the last moment of that year, and
    // the added 86400 seconds move it on by one day. The year keeps four digits, so the text can
    // be parsed again.
    EXPECT_EQ(stamp, "12/30/9999 23:59:59");
    ASSERT_TRUE(UserData::ParseDateTime(stamp));
    User().SetTimeDailyReward(stamp);
    // The stamp lies one day after the held clock, so the offer stays closed.
    EXPECT_FALSE(User().CanReceiveDailyReward());
}

TEST_F(UserDataTest, StoredValuesOutOfTheirRangeReadSafely) {
    // A language that is none shows English; a short mission string leaves the rest unclaimed.
    for (int id : {-1, 5, 9}) {
        UserData::SetLanguageId(id);
        EXPECT_EQ(UserData::GetLanguageId(), Configs::ENGLISH) << id;
    }
    UserData::SetLanguageId(Configs::RUSSIAN);
    EXPECT_EQ(UserData::GetLanguageId(), Configs::RUSSIAN);
    User().SetMissionData("11");
    // Reading fills the text up to ten characters with zeros: the two claimed missions stay and
    // eight unclaimed ones follow.
    EXPECT_EQ(User().MissionData(), "1100000000");
    // Counters saturate.
    UserData::SetGem(2147483600);
    // The plain sum, 2147484000, is 353 above the largest int, so the result stops at 2147483647
    // instead of wrapping to a negative number.
    UserData::AddGem(400);
    EXPECT_EQ(UserData::GetGem(), 2147483647);
    UserData::AddGem(-2147483647);
    EXPECT_EQ(UserData::GetGem(), 0);
    // The lower end holds as well. The smallest int is written as a subtraction because 2147483648
    // by itself does not fit an int.
    EXPECT_EQ(UserData::SaturatingAdd(-2147483647 - 1, -1), -2147483647 - 1);
}

TEST(DateTimeTextTest, InvariantGeneralFormRoundTrips) {
    // 2026-12-19 07:05:00 UTC
    const int64_t t = 1797663900;
    EXPECT_EQ(UserData::FormatDateTime(t), "12/19/2026 07:05:00");
    EXPECT_EQ(UserData::ParseDateTime("12/19/2026 07:05:00"), t);
    // A month of one digit is read like a padded one, though formatting always pads. 2028 is a
    // leap year, so February 29 is a real date.
    EXPECT_EQ(UserData::ParseDateTime("2/29/2028 23:59:59"), UserData::ParseDateTime("02/29/2028 23:59:59"));
    EXPECT_EQ(UserData::FormatDateTime(0), "01/01/1970 00:00:00");
    // In turn: no text, no time, month 13, a day February lacks, hour 24, the wrong separator, and
    // a trailing character, which shows that the whole text must match.
    for (const char* bad : {"", "12/19/2026", "13/01/2026 00:00:00", "02/30/2026 00:00:00",
                            "12/19/2026 24:00:00", "12-19-2026 07:05:00", "12/19/2026 07:05:00x"}) {
        EXPECT_FALSE(UserData::ParseDateTime(bad).has_value()) << bad;
    }
}

}  // namespace
