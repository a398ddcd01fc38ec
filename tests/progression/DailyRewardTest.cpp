/*
 * Plays the daily reward calendar through the home screen: the tests set the saved count or time,
 * move the clock, open the popup, claim, and compare the popup's looks with the user data.
 * `DailyRewardTest` holds the shared steps, and `DailyDoubleTest` adds one parameterised check for
 * the doubled claim. Start() comes before the popup or home is used, while preferences that home
 * reads on starting are preset ahead of it. A closed popup is only inactive, so the tests go on
 * reading it through the same pointer.
 */
#include <gtest/gtest.h>

#include "ProgressionSupport.h"

#include "core/UserData.h"
#include "platform/engine/Button.h"
#include "progression/DailyRewardItem.h"
#include "progression/DailyRewardPopup.h"
#include "progression/Home.h"

using namespace fwtest;
using fw::DailyRewardPopup;
using fw::Home;
using fw::UserData;

class DailyRewardTest : public HomeFixture {
protected:
    // Advances 0.4 s so the popup is up before it is looked for. The result is null when no popup
    // is found; the ASSERT macros need a void function, so that check is left to the caller.
    DailyRewardPopup* Open() {
        if (!Tap("Home.OnClickDailyReward")) {
            // The calendar's entry may be gone (complete); open it the way home does.
            Home::Instance()->OnClickDailyReward();
        }
        Advance(0.4);
        return FindNode<DailyRewardPopup>(Engine());
    }
    // A failed tap returns from this helper only; the calling test carries on to its own checks.
    // The doubled claim waits longer because an ad runs first.
    void ClaimAndWait(bool isDouble = false) {
        ASSERT_TRUE(Tap(isDouble ? "DailyRewardPopup.OnClickClaimX2" : "DailyRewardPopup.OnClickClaim"));
        Advance(isDouble ? 4.0 : 1.2);
    }
    int Count() { return UserData::Instance()->DailyRewardCount(); }
    // The slot looks as a string: M masked, T ticked, . current.
    std::string Looks(DailyRewardPopup* popup) {
        std::string s;
        // The mask wins over the tick, and a slot with neither is the current one: "T.MMMMM" is
        // day one taken, day two next, five still covered.
        for (auto* item : popup->ListDailyRewardItem()) s += item->IsMaskShown() ? 'M' : item->IsTickShown() ? 'T' : '.';
        return s;
    }
    bool Owns(int type, int index) { return UserData::Instance()->IsHasItem(type, index); }
};

TEST_F(DailyRewardTest, FreshProfileClaimsDayOne) {
    Start();
    DailyRewardPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->CanReceive());
    EXPECT_EQ(Looks(popup), ".MMMMMM");
    EXPECT_TRUE(popup->ClaimBtnHolder()->ActiveSelf());
    EXPECT_FALSE(popup->SeeYouText()->ActiveSelf());
    const auto* first = popup->ListDailyRewardItem()[0];
    EXPECT_FALSE(Owns(first->ItemType(), first->ItemIndex()));
    ClaimAndWait();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(Owns(first->ItemType(), first->ItemIndex()));
    EXPECT_FALSE(popup->ActiveSelf());   // closed after the blink
    EXPECT_EQ(popup->EffectHolder()->ChildCount(), 0);
}

TEST_F(DailyRewardTest, NextClaimOpensTwentyFourHoursLater) {
    Start();
    Open();
    ClaimAndWait();
    // Together with the 3600 below this makes 86400 seconds, so the popup is seen on both sides of
    // the 24-hour limit.
    Run("clock 82800");   // 23 hours
    DailyRewardPopup* popup = Open();
    EXPECT_FALSE(popup->CanReceive());
    EXPECT_TRUE(popup->SeeYouText()->ActiveSelf());
    EXPECT_FALSE(popup->ClaimBtnHolder()->ActiveSelf());
    EXPECT_EQ(Looks(popup), "T.MMMMM");
    // The button is hidden now, so the handler is called directly: it must refuse by itself and
    // not rely on the button being out of reach.
    popup->OnClickClaim();   // ignored
    EXPECT_EQ(Count(), 1);
    ASSERT_TRUE(Tap("DailyRewardPopup.OnClickClose"));
    Advance(0.5);
    Run("clock 3600");       // 24 hours
    popup = Open();
    EXPECT_TRUE(popup->CanReceive());
    ClaimAndWait();
    EXPECT_EQ(Count(), 2);
}

TEST_F(DailyRewardTest, DaysAwayLoseNothing) {
    Start();
    UserData::Instance()->SetDailyRewardCount(2);
    // The stored time lies one day ahead, so after the five-day jump it is four days past. The
    // calendar must still go on from day three, neither skipping days nor starting over.
    UserData::Instance()->SetDailyRewardTime(UserData::FormatDateTime(UserData::NowUtc() + 86400));
    Run("clock 432000");   // five days
    DailyRewardPopup* popup = Open();
    EXPECT_EQ(Looks(popup), "TT.MMMM");
    ClaimAndWait();
    EXPECT_EQ(Count(), 3);
}

TEST_F(DailyRewardTest, SeventhDayGivesTheGrandPrizeAndRemovesTheEntry) {
    Start();
    UserData::Instance()->SetDailyRewardCount(6);
    DailyRewardPopup* popup = Open();
    ASSERT_TRUE(Tap("DailyRewardPopup.OnClickClaim"));
    // Checked before any time passes, since the blink is gone again once the popup closes.
    EXPECT_EQ(popup->EffectHolder()->ChildCount(), 1);
    Advance(1.2);
    EXPECT_EQ(Count(), 7);
    for (const auto& prize : DailyRewardPopup::GRAND_PRIZE) EXPECT_TRUE(Owns(prize[0], prize[1]));
    // With the entry hidden, the Open() that follows takes its fallback through home's handler.
    EXPECT_FALSE(Home::Instance()->DailyRewardBtn()->ActiveSelf());
    // Complete: no buttons, no see-you label.
    popup = Open();
    EXPECT_FALSE(popup->CanReceive());
    EXPECT_FALSE(popup->SeeYouText()->ActiveSelf());
    EXPECT_EQ(Looks(popup), "TTTTTTT");
}

// A double claim from `from`: the count, the blink effects and the unlocked items.
class DailyDoubleTest : public DailyRewardTest {
public:
    // Needs a start count of five or six, so that a claim worth two days reaches the seventh and
    // its grand prize. From six the count runs past the seven slots to eight, and all seven must
    // then read as ticked.
    void Check(int from, int to, int effects) {
        Start();
        UserData::Instance()->SetDailyRewardCount(from);
        DailyRewardPopup* popup = Open();
        // Day six's item must be owned at the end from either start, even from six, where the
        // setup wrote only the count.
        const auto* sixth = popup->ListDailyRewardItem()[5];
        ASSERT_TRUE(Tap("DailyRewardPopup.OnClickClaimX2"));
        // The ad runs; the effect appears with the claim.
        for (int i = 0; i < 600 && Count() == from; ++i) Advance(1.0 / 60);
        EXPECT_EQ(Count(), to);
        EXPECT_EQ(popup->EffectHolder()->ChildCount(), effects);
        EXPECT_TRUE(Owns(sixth->ItemType(), sixth->ItemIndex()));
        for (const auto& prize : DailyRewardPopup::GRAND_PRIZE) EXPECT_TRUE(Owns(prize[0], prize[1]));
        if (to == 8) {
            EXPECT_EQ(Looks(popup), "TTTTTTT");
        }
        Advance(1.0);
        EXPECT_FALSE(popup->ActiveSelf());
    }
};

TEST_F(DailyDoubleTest, FromFiveEndsAtSevenWithOneBlink) { Check(5, 7, 1); }
TEST_F(DailyDoubleTest, FromSixEndsAtEightWithoutBlink) { Check(6, 8, 0); }

TEST_F(DailyRewardTest, UnreadableTimeIsClaimableWithOneWarning) {
    // Written before Start(), because home already reads the time while starting; the log capture
    // is set up early for the same reason.
    PresetPrefs([](eng::Prefs& p) { p.SetString("dailyRewardTime", "yesterday-ish"); });
    eng::LogCapture log;
    Start();   // home reads it too
    DailyRewardPopup* popup = Open();
    EXPECT_TRUE(popup->CanReceive());
    ClaimAndWait();
    EXPECT_EQ(Count(), 1);
    EXPECT_TRUE(UserData::ParseDateTime(UserData::Instance()->DailyRewardTime()).has_value()) << "rewritten by the claim";
    int warnings = 0;
    // Adds one for each line that quotes the bad value. Home and the popup both read it, yet only
    // one warning may appear.
    for (const auto& line : log.Lines()) warnings += line.find("yesterday-ish") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}
