// Catalogue lookups and the free-gem countdown with its time text.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/DataCenter.h"
#include "core/UserData.h"
#include "progression/Home.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/device/Device.h"
#include "support/GameFixture.h"

using fw::Configs;
using fw::DataCenter;
using fw::UserData;

namespace {

// Drives the DataCenter on the fixture's engine, where Advance moves time on and the stored
// free-gem seconds and the vibration count show what the countdown did. The first tests need no
// scene; the Home test loads one to see the red dot, and the fallback test boots by hand so that
// its own preview table is in place first. The remaining tests read the tables and preview lists
// the DataCenter fills from content.
class DataCenterTest : public fwtest::GameFixture {
protected:
    DataCenterTest() { loadScene = false; }
    DataCenter& Data() { return *DataCenter::Instance(); }
    UserData& User() { return *UserData::Instance(); }
};

TEST(TimeTextTest, MinutesAndSecondsWithoutPadding) {
    // Whole minutes, a colon, then the remainder: 125 is 2 * 60 + 5, so "2:5".
    struct Case { int seconds; const char* text; };
    for (Case c : {Case{300, "5:0"}, Case{125, "2:5"}, Case{59, "0:59"}, Case{7, "0:7"}, Case{61, "1:1"},
                   Case{60, "1:0"}, Case{0, "0:0"}}) {
        EXPECT_EQ(DataCenter::ConvertTimeText(c.seconds), c.text) << c.seconds;
    }
}

TEST_F(DataCenterTest, CountdownStoresEachSecondAndActsOnceAtZero) {
    User().SetTimeFreeGem(3);
    // The vibration count stands for the action at zero, so it is cleared before the countdown
    // starts.
    eng::Device::ResetVibrationCount();
    Data().CountDownRewardTime();
    EXPECT_EQ(Data().RewardTime(), 3);
    for (int expected : {2, 1, 0}) {
        Advance(1.0);
        EXPECT_EQ(User().TimeFreeGem(), expected);
    }
    EXPECT_FALSE(Data().IsCounting());
    // Three further seconds would show a step that kept running: the stored time would drop below
    // 0 or the count would rise to 2.
    Advance(3.0);
    EXPECT_EQ(User().TimeFreeGem(), 0);
    EXPECT_EQ(eng::Device::VibrationCount(), 1);
}

TEST_F(DataCenterTest, CountdownFromZeroStillWaitsOneStep) {
    eng::Device::ResetVibrationCount();
    Data().CountDownRewardTime();
    Advance(0.5);
    EXPECT_EQ(eng::Device::VibrationCount(), 0);
    // The total is now 1.1 s, past the one-second step. The action runs once and the stored time
    // stays 0 instead of going to -1.
    Advance(0.6);
    EXPECT_EQ(eng::Device::VibrationCount(), 1);
    EXPECT_EQ(User().TimeFreeGem(), 0);
}

TEST_F(DataCenterTest, RestartWithinASecondLeavesOnePendingStep) {
    User().SetTimeFreeGem(10);
    Data().CountDownRewardTime();
    Advance(0.5);
    Data().CountDownRewardTime();
    // The restart at 0.5 s puts the next step at 1.5 s, and the clock now stands at 1.6 s. Had the
    // first start's step at 1.0 s survived, two seconds would be gone and 8 stored, not 9.
    Advance(1.1);   // the first start's step would have fired by now as well
    EXPECT_EQ(User().TimeFreeGem(), 9);
    // At 2.55 s the restarted countdown has made its second step, due at 2.5 s.
    Advance(0.95);
    EXPECT_EQ(User().TimeFreeGem(), 8);
}

TEST_F(DataCenterTest, CountdownDoesNotRunUntilStarted) {
    User().SetTimeFreeGem(5);
    // Gets the instance without starting the countdown, to show that its existence alone takes no
    // seconds off.
    Data();
    Advance(2.0);
    EXPECT_EQ(User().TimeFreeGem(), 5);
}

TEST_F(DataCenterTest, PreviewsExistForEveryCategoryOnly) {
    // Valid categories run from 0 to 11, so 12 and -1 lie just outside either end.
    EXPECT_EQ(Data().GetPreview(12), nullptr);
    EXPECT_EQ(Data().GetPreview(-1), nullptr);
    for (int t = 0; t < Configs::ITEM_TYPE_COUNT; ++t) {
        const auto* list = Data().GetPreview(t);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->empty()) << "category " << t;
    }
    // Addresses are compared: both calls must give the very same list, not an equal copy.
    EXPECT_EQ(&Data().GetTopPreview(), Data().GetPreview(Configs::TOP));
}

TEST_F(DataCenterTest, TablesAreFilledFromContent) {
    EXPECT_EQ(Data()._missionSkinData.size(), 10u);
    for (const auto& outfit : Data()._missionSkinData) EXPECT_EQ(outfit.size(), 24u);
    EXPECT_FALSE(Data()._comboSetSkinData.empty());
    EXPECT_FALSE(Data()._commentData.empty());
    EXPECT_FALSE(Data()._botName.empty());
    // Both lists are tied to THEME_COUNT, so raising the count without adding an entry to each
    // fails here.
    EXPECT_EQ(Data()._listThemeBtn.size(), static_cast<size_t>(Configs::THEME_COUNT));
    EXPECT_EQ(Data()._listBgRecommend.size(), static_cast<size_t>(Configs::THEME_COUNT));
    EXPECT_GE(Data()._listEmojiIcon.size(), 3u);
    EXPECT_FALSE(Data()._listAvatar.empty());
    EXPECT_EQ(Data()._listPosEffect.size(), 2u);
    EXPECT_EQ(Data()._listScaleEffect.size(), 2u);
}

}  // namespace

namespace {

class CountdownOnHomeTest : public fwtest::GameFixture {};

TEST_F(CountdownOnHomeTest, ReachingZeroShowsTheShopRedDotOnce) {
    UserData& user = *UserData::Instance();
    user.SetTimeFreeGem(2);
    // A time one day ahead keeps the daily offer closed, so the dot can only come from the free
    // gem. It is stored before GoToMain so that Home finds it when it opens.
    user.SetTimeDailyReward(UserData::FormatDateTime(UserData::NowUtc() + 86400));
    GoToMain();
    fw::Home* home = fw::Home::FindInstance();
    ASSERT_NE(home, nullptr);
    ASSERT_FALSE(home->IsRedDotShown());
    eng::Device::ResetVibrationCount();
    DataCenter::Instance()->CountDownRewardTime();
    Advance(1.05);
    EXPECT_FALSE(home->IsRedDotShown());
    // The first step left 1; at 2.05 s the second reaches 0 and the dot appears.
    Advance(1.0);
    EXPECT_TRUE(home->IsRedDotShown());
    EXPECT_EQ(eng::Device::VibrationCount(), 1);
    Advance(2.0);
    EXPECT_EQ(eng::Device::VibrationCount(), 1);
}

}  // namespace

namespace {

// A preview table with an empty category and a short one, searched before the shipped content.
class PreviewFallbackTest : public fwtest::GameFixture {
protected:
    // Booting is put off because the test must write its table and set overrideContent first.
    PreviewFallbackTest() {
        loadScene = false;
        bootOnSetUp = false;
    }
};

TEST_F(PreviewFallbackTest, EmptyCategoryShowsEveryPictureOfItsFolder) {
    overrideContent = DataDir() + "/content";
    std::filesystem::create_directories(overrideContent + "/Tables");
    std::ofstream(overrideContent + "/Tables/previews.json") << R"({"skin": [], "hair": ["hair03", "hair01"]})";
    Boot();
    // The capture opens before the first Instance call, since the message is logged while the
    // DataCenter is being created.
    eng::LogCapture log;
    DataCenter& data = *DataCenter::Instance();
    EXPECT_TRUE(log.Contains("Load Preview Sprite"));
    const auto all = eng::Resources::Get().LoadAllSprites("ItemData/skin");
    ASSERT_EQ(all.size(), 10u);
    EXPECT_EQ(*data.GetPreview(Configs::SKIN), all);
    ASSERT_EQ(data.GetPreview(Configs::HAIR)->size(), 2u);
    // The table's order is kept, hair03 before hair01, while GetLoadedPreview below still gives
    // the whole folder.
    EXPECT_EQ(data.GetPreview(Configs::HAIR)->at(0)->name, "hair03");
    EXPECT_EQ(*data.GetLoadedPreview(Configs::HAIR), eng::Resources::Get().LoadAllSprites("ItemData/hair"));
}

}  // namespace
