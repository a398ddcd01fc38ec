/*
 * Runs the home hub in a booted game and checks what the player sees there: gem and heart
 * counters, fly-in icons, button effects, red dots and the counting label. Most cases call Start
 * first, which fixes the clock and waits until home is shown, then change UserData, refresh home
 * or press a button, step time with Advance and compare. The stored totals and the label texts are
 * separate state: during a fly-in the store already holds the new total while the label catches up
 * icon by icon.
 */
#include <gtest/gtest.h>

#include "ProgressionSupport.h"

#include "core/UserData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "progression/HeartGemEffect.h"
#include "progression/Home.h"
#include "progression/TextValue.h"

using namespace fwtest;
using fw::Home;
using fw::UserData;

// A total is split into eight whole shares, with the rounding loss added to icon 7. For 100, seven
// icons carry 12 (84 together) and the last carries 16; for 5, a share rounds down to 0 and the
// last icon brings all 5.
TEST(FlyInShares, LastIconCarriesTheRemainder) {
    struct Case { int total; std::vector<int> shares; };
    const Case cases[] = {
        {5, {0, 0, 0, 0, 0, 0, 0, 5}},
        {1000, {125, 125, 125, 125, 125, 125, 125, 125}},
        {100, {12, 12, 12, 12, 12, 12, 12, 16}},
        {0, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        int sum = 0;
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(Home::ConvertValue(c.total, i), c.shares[static_cast<size_t>(i)]) << c.total << " icon " << i;
            sum += Home::ConvertValue(c.total, i);
        }
        // The shares must add up to the total exactly, or the counter would end beside the stored
        // value.
        EXPECT_EQ(sum, c.total);
    }
}

class HomeTest : public HomeFixture {
protected:
    // Both lookups go through Home::Instance(), so use them only after Start has booted the game.
    eng::Text* GemText() { return Home::Instance()->FindAs<eng::Text>("gemText"); }
    eng::Text* HeartText() { return Home::Instance()->FindAs<eng::Text>("heartText"); }
};

TEST_F(HomeTest, FlyInStepsTheCountersUpToTheStoredValues) {
    Start();
    Home* home = Home::Instance();
    ASSERT_NE(home, nullptr);
    // The battle result has already stored the reward and asked home not to jump the counters.
    UserData::SetGem(UserData::GetGem() + 40);
    // Set this before ShowHome: it keeps the label at 0 although 40 gems are stored. It does not
    // hold for good; IconsHiddenMidFlightVanishAndHomeShowsTheStore calls ShowHome a second time
    // without it and gets the stored total.
    home->_isCancelUpdateGem = true;
    home->ShowHome();
    const std::string heartBefore = HeartText()->GetText();
    const int coins = Count(EffectsPlayed(), "coin_fly");
    home->ShowHomeGemEffect(40, 0);
    EXPECT_EQ(home->ListGem().size(), 8u);
    // Heart icons fly even when the heart amount is 0, which is why 16 landings chime below and
    // not 8.
    EXPECT_EQ(home->ListHeart().size(), 8u);
    EXPECT_EQ(GemText()->GetText(), "0");   // old text until the first icon lands
    // The first icon lands at 1.3 s. The extra 0.02 s is a little more than one frame of 1/60 s,
    // enough to see that landing but not the second one, which would make the label read 10
    // instead of 5.
    Advance(0.6 + 0.7 + 0.02);              // icon 0 has landed: one eighth
    EXPECT_EQ(GemText()->GetText(), "5");
    Advance(0.6);                            // all have landed
    EXPECT_EQ(GemText()->GetText(), "40");
    EXPECT_EQ(HeartText()->GetText(), heartBefore);
    EXPECT_EQ(Count(EffectsPlayed(), "coin_fly") - coins, 16);   // every landing chimes
    EXPECT_EQ(home->FindAs<eng::Node>("homeGemHolder")->ChildCount(), 0);
}

TEST_F(HomeTest, ThousandGemsArriveInStepsOf125) {
    Start();
    Home* home = Home::Instance();
    UserData::SetGem(1000);
    UserData::SetHeart(100);
    home->_isCancelUpdateGem = true;
    home->ShowHome();
    // The two amounts are split separately: the first gem icon brings 1000 / 8 = 125, the first
    // heart icon 100 / 8 = 12, and the last heart icon makes up the rest with 16.
    home->ShowHomeGemEffect(1000, 100);
    Advance(0.6 + 0.7 + 0.02);
    EXPECT_EQ(GemText()->GetText(), "125");
    EXPECT_EQ(HeartText()->GetText(), "12");
    Advance(0.6);
    EXPECT_EQ(GemText()->GetText(), "1000");
    EXPECT_EQ(HeartText()->GetText(), "100");
}

TEST_F(HomeTest, BattleButtonCountsTheFirstTwentyPresses) {
    Start();
    // One press below the limit, so a single tap reaches 20 and the next press must change
    // nothing.
    UserData::Instance()->SetStartBattleCount(19);
    ASSERT_TRUE(Tap("Home.OnClickBattle"));
    EXPECT_EQ(Prefs().GetInt("startBattleCount"), 20);
    EXPECT_EQ(Count(AnalyticsEvents(DataDir()), "start_battle_20"), 1);
    // At 20 nothing more is counted or logged.
    Home::Instance()->OnClickBattle();
    EXPECT_EQ(Prefs().GetInt("startBattleCount"), 20);
    EXPECT_EQ(Count(AnalyticsEvents(DataDir()), "start_battle_21"), 0);
}

TEST_F(HomeTest, DressUpLogsOnlyTheFirstTime) {
    Start();
    ASSERT_TRUE(Tap("Home.OnClickDressUp"));
    Advance(2.0);
    EXPECT_EQ(Count(AnalyticsEvents(DataDir()), "dress_up"), 1);
    // The fallback of 1 makes a missing key fail the check; only a stored 0 passes.
    EXPECT_EQ(Prefs().GetInt("isShowTut", 1), 0);
    Home::Instance()->OnClickDressUp();
    Advance(2.0);
    EXPECT_EQ(Count(AnalyticsEvents(DataDir()), "dress_up"), 1);
}

TEST_F(HomeTest, DailyButtonAndDotFollowTheCalendar) {
    Start();
    Home* home = Home::Instance();
    // raw, when set, is stored as it stands and wins over timeOffset; without raw and hasTime the
    // stored time is empty. The button depends on the count alone and goes at 7, while the dot
    // also needs a claim time that is not in the future.
    struct Case { int count; int64_t timeOffset; bool hasTime; const char* raw; bool dot; bool button; };
    const Case cases[] = {
        {0, 0, false, nullptr, true, true},      // fresh profile
        {7, 0, false, nullptr, false, false},    // calendar complete
        {3, 60, true, nullptr, false, true},     // next claim in a minute
        {3, -60, true, nullptr, true, true},     // due a minute ago
        {6, -1, true, nullptr, true, true},      // last claimable day
        {2, 0, false, "not a time", true, true},   // unreadable: claimable
    };
    for (const auto& c : cases) {
        auto* user = UserData::Instance();
        user->SetDailyRewardCount(c.count);
        if (c.raw) user->SetDailyRewardTime(c.raw);
        else user->SetDailyRewardTime(c.hasTime ? UserData::FormatDateTime(UserData::NowUtc() + c.timeOffset) : "");
        home->ShowHome();
        EXPECT_EQ(home->IsRedDotDailyShown(), c.dot) << "count " << c.count << " offset " << c.timeOffset;
        EXPECT_EQ(home->DailyRewardBtn()->ActiveSelf(), c.button) << "count " << c.count;
    }
}

TEST_F(HomeTest, ShopDotShowsWhileARewardIsCollectable) {
    Start();
    Home* home = Home::Instance();
    auto* user = UserData::Instance();
    EXPECT_TRUE(home->IsRedDotShown());   // fresh profile: free gems and the offer are due
    // Free gems and the daily offer each light the dot on their own, so it goes out only once both
    // are waiting: 120 seconds left here and an offer time one hour ahead below.
    user->SetTimeFreeGem(120);
    home->CheckTimeReward();
    EXPECT_TRUE(home->IsRedDotShown());   // the offer alone still counts
    user->SetTimeDailyReward(UserData::FormatDateTime(UserData::NowUtc() + 3600));
    home->CheckTimeReward();
    EXPECT_FALSE(home->IsRedDotShown());
}

TEST_F(HomeTest, PoseButtonsPlayTheirSounds) {
    Start();
    ASSERT_TRUE(Tap("Home.OnClickPose"));
    EXPECT_TRUE(Home::Instance()->IsPosesShown());
    struct Case { int pose; const char* sound; };
    for (const Case c : {Case{0, "body_click"}, Case{1, "pose"}, Case{2, nullptr}}) {
        // EffectsPlayed returns a copy of a growing list, so comparing sizes before and after
        // shows whether this one press made a sound.
        const auto before = EffectsPlayed();
        Home::Instance()->OnClickPoseBtn(c.pose);
        const auto after = EffectsPlayed();
        if (c.sound) {
            ASSERT_EQ(after.size(), before.size() + 1) << "pose " << c.pose;
            EXPECT_EQ(after.back(), c.sound);
        } else {
            EXPECT_EQ(after.size(), before.size()) << "pose " << c.pose;   // pose 2: silent
        }
    }
    ASSERT_TRUE(Tap("Home.OnClickPose"));   // the toggle hides the panel again
    EXPECT_FALSE(Home::Instance()->IsPosesShown());
    ASSERT_TRUE(Tap("Home.OnClickPose"));
    Home::Instance()->ShowHome();           // showing home hides it
    EXPECT_FALSE(Home::Instance()->IsPosesShown());
}

TEST_F(HomeTest, CountingLabelRoundsUpAndRestartsFromTheShownNumber) {
    Start();
    auto* label = Home::Instance()->AddChild(std::make_unique<fw::TextValue>("counting"));
    label->SetValue(30, false);
    EXPECT_EQ(label->Value(), 0);   // the first frame only records the start
    // Counting takes one second: after one frame the value is 30 / 60 = 0.5, rounded up to 1.
    Advance(1.0 / 60);
    EXPECT_EQ(label->Value(), 1);
    EXPECT_EQ(label->GetText(), "1");
    Advance(58.0 / 60);             // t = 59/60: 29.5 rounds up to the target
    EXPECT_EQ(label->Value(), 30);
    // Showing the target is not the end of the count; the last frame has to pass before IsCounting
    // turns false.
    EXPECT_TRUE(label->IsCounting());
    Advance(1.0 / 60);
    EXPECT_FALSE(label->IsCounting());

    // Rounding up delays the end of a downward count: one frame before the end, 0.5 would still
    // show as 1.
    label->SetValue(0, false);      // downward: the target shows only on the last frame
    Advance(0.5);
    EXPECT_EQ(label->Value(), 15);
    label->SetValue(100, false);    // restarts from 15
    Advance(1.0 / 60);
    EXPECT_EQ(label->Value(), 17);  // ceil(15 + 85/60)
    // With true as second argument the label jumps to the number and drops the count that was
    // running.
    label->SetValue(7, true);
    EXPECT_EQ(label->GetText(), "7");
    EXPECT_FALSE(label->IsCounting());
}

TEST_F(HomeTest, IconsHiddenMidFlightVanishAndHomeShowsTheStore) {
    Start();
    Home* home = Home::Instance();
    UserData::SetGem(80);
    home->_isCancelUpdateGem = true;
    home->ShowHome();
    home->ShowHomeGemEffect(80, 0);
    // 0.9 s lies before the first landing at 1.3 s, so no share has reached the label yet.
    Advance(0.9);                 // in the air
    home->SetActive(false);       // home gives way to another screen
    Advance(0.1);
    home->SetActive(true);
    EXPECT_EQ(home->FindAs<eng::Node>("homeGemHolder")->ChildCount(), 0);
    // Long enough for the landings to have come due, so a share that outlived the hiding would
    // show up in the label.
    Advance(2.0);
    EXPECT_EQ(GemText()->GetText(), "0");   // the shares were dropped
    // Dropping the icons loses no gems, because the 80 were stored before the flight and ShowHome
    // reads the store.
    home->ShowHome();
    EXPECT_EQ(GemText()->GetText(), "80");
}
