// The result popup's lucky wheel and payments, opened directly on the main scene.
#include <gtest/gtest.h>

#include <fstream>

#include "ui/LuckyWheel.h"
#include "ModesTestSupport.h"

#include "core/UserData.h"
#include "modes/Win.h"
#include "platform/engine/Tween.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

using namespace fwtest;

namespace {

// The sign of x does not matter, and a bound belongs to the outer zone: 29.9 still gives 5 while
// 30 and -30 give 4, and the same holds at 88 and 148. The last zone has no outer limit among
// these cases, so 175 still gives 2.
TEST(WinMultiplier, ZonesHaveStrictBounds) {
    struct Case { float x; int mult; };
    const Case cases[] = {{0, 5},     {29.9f, 5}, {30, 4},    {-30, 4},   {87.9f, 4}, {88, 3},
                          {-88, 3},   {147.9f, 3}, {148, 2},  {-148, 2},  {160, 2},   {-160, 2},
                          {175, 2},   {-175, 2}};
    for (const auto& c : cases) EXPECT_EQ(fw::LuckyWheel::Multiplier(c.x), c.mult) << "x = " << c.x;
}

class WinTest : public GameFixture {
protected:
    // rewarded: whether the stand-in network fills rewarded ads.
    // showFails: a loaded rewarded ad fails when it is shown.
    void BootWithAds(bool rewarded, bool showFails = false) {
        // The base SetUp runs without booting so that ads.json is in place before Boot() starts
        // the game.
        bootOnSetUp = false;
        GameFixture::SetUp();
        std::ofstream(DataDir() + "/ads.json") << nlohmann::json{
            {"rewarded_fill", rewarded}, {"auto_close_seconds", 5.5}, {"rewarded_show_fails", showFails}}.dump();
        Boot();
        GoToMain();
    }
    // Empty so that the base SetUp does not run before a test has chosen its settings; BootWithAds
    // or the test itself calls it.
    void SetUp() override {}
    fw::Win& Open() {
        // 40 gems and 100 hearts are the base of the sums below: x5 gives 200 gems, x2 gives 80.
        fw::UIManager::Instance()->ShowWin(40, 100, {});
        auto* win = FindFirst<fw::Win>(Engine().SceneRoot());
        EXPECT_TRUE(win && win->ActiveInHierarchy());
        return *win;
    }
    // Holds the indicator at x: the sweep stops and the per-frame update reads that position.
    void HoldAt(fw::Win& win, float x) {
        // The tween goes first, or it would move the indicator away from x during the frame that
        // Advance runs.
        eng::Tweens::Kill(*win.Indicator());
        auto p = win.Indicator()->LocalPosition();
        win.Indicator()->SetLocalPosition({x, p.y, p.z});
        Advance(1.0 / 60.0);
    }
};

TEST_F(WinTest, FirstFrameOffersFiveTimes) {
    BootWithAds(true);
    fw::Win& win = Open();
    // Open advances no time, so 40 x 5 must already be on the button when the popup appears.
    EXPECT_EQ(win.GemBtnText()->GetText(), "200");
    EXPECT_FALSE(win.NoThanksBtn()->ActiveSelf());
    Advance(0.25);   // sweeping right
    EXPECT_GT(win.Indicator()->LocalPosition().x, 0.f);
}

TEST_F(WinTest, RewardAtCentrePays200AtEdge80) {
    BootWithAds(true);
    struct Case { float x; int gems; };
    int total = 0, hearts = 0;
    // The player's data carries over between rounds, so gems run 200, 280, 360 and hearts 100,
    // 200, 300.
    for (Case c : {Case{0, 200}, Case{160, 80}, Case{-160, 80}}) {
        fw::Win& win = Open();
        HoldAt(win, c.x);
        ASSERT_TRUE(Tap("Win.OnClickReward"));
        Advance(6.0);   // the stand-in ad plays out and closes itself
        total += c.gems;
        hearts += 100;
        EXPECT_EQ(fw::UserData::GetGem(), total) << "x = " << c.x;
        EXPECT_EQ(fw::UserData::GetHeart(), hearts) << "hearts are never multiplied";
        // The results of these two taps are ignored because either may be refused; what counts is
        // that the total stays put.
        Tap("Win.OnClickNothank");   // while the popup waits to close: pays nothing more
        Tap("Win.OnClickReward");
        EXPECT_EQ(fw::UserData::GetGem(), total);
        Advance(2.0);
        EXPECT_FALSE(win.ActiveInHierarchy());
    }
    // One count for each of the three results, however many extra taps came before the close.
    EXPECT_EQ(Prefs().GetInt("ratingCount", 0), 3);
}

TEST_F(WinTest, AdFailureKeepsTheFrozenNumber) {
    BootWithAds(false);
    fw::Win& win = Open();
    HoldAt(win, 60);   // x4
    ASSERT_TRUE(Tap("Win.OnClickReward"));
    Advance(0.5);
    // The failed ad pays nothing but leaves the wheel stopped at 40 x 4, so a retry cannot land on
    // another zone.
    EXPECT_FALSE(win.IsSpin());
    EXPECT_EQ(win.RewardGem(), 160);
    EXPECT_EQ(fw::UserData::GetGem(), 0);
    Advance(2.0);
    EXPECT_EQ(win.GemBtnText()->GetText(), "160");
    EXPECT_TRUE(win.ActiveInHierarchy());
    // A retry offers the same number; no-thanks stays possible and pays plain.
    ASSERT_TRUE(Tap("Win.OnClickReward"));
    Advance(0.5);
    EXPECT_EQ(win.RewardGem(), 160);
    // Declining pays the plain 40, not the frozen 160.
    ASSERT_TRUE(Tap("Win.OnClickNothank"));
    EXPECT_EQ(fw::UserData::GetGem(), 40);
    EXPECT_EQ(fw::UserData::GetHeart(), 100);
}

TEST_F(WinTest, AdThatFailsToShowLeavesAWayOut) {
    BootWithAds(true, true);
    Advance(1.5);   // the rewarded ad has loaded
    fw::Win& win = Open();
    ASSERT_TRUE(Tap("Win.OnClickReward"));
    Advance(1.2);
    const std::string failed = fw::Localization::GetStr(44);
    // Without this guard a missing text 44 could match an empty label.
    ASSERT_FALSE(failed.empty());
    EXPECT_TRUE(AnyTextEquals(Engine().SceneRoot(), failed) || AnyTextEquals(Engine().PersistentRoot(), failed));
    EXPECT_EQ(fw::UserData::GetGem(), 0);
    ASSERT_TRUE(Tap("Win.OnClickNothank"));
    EXPECT_EQ(fw::UserData::GetGem(), 40);
    Advance(2.0);
    EXPECT_FALSE(win.ActiveInHierarchy());
}

TEST_F(WinTest, TheNumberIsTheZoneDrawnEveryFrame) {
    BootWithAds(true);
    fw::Win& win = Open();
    int zoneChanges = 0, last = 0;
    for (int frame = 0; frame < 150; ++frame) {
        Advance(1.0 / 60.0);
        const int shown = fw::LuckyWheel::Multiplier(win.Indicator()->LocalPosition().x);
        // Text and position are read after the same frame, so a label that lagged the sweep by one
        // frame would fail at a zone crossing.
        ASSERT_EQ(win.GemBtnText()->GetText(), std::to_string(shown * 40)) << "frame " << frame;
        // No zone gives the initial 0, so the first frame counts as a change and 6 needs five real
        // crossings.
        zoneChanges += shown != last;
        last = shown;
    }
    EXPECT_GE(zoneChanges, 6) << "the sweep crossed the zones";
}

TEST_F(WinTest, ANewResultStartsWithUnsquashedIcons) {
    BootWithAds(true);
    fw::Win& win = Open();
    Advance(1.05);   // the first bounce squashes both icons
    ASSERT_LT(win.HeartIcon()->LocalScale().y, 0.99f);
    // No time passes after this second opening, so the opening itself has to reset the scales.
    Open();
    EXPECT_FLOAT_EQ(win.HeartIcon()->LocalScale().y, 1.f);
    EXPECT_FLOAT_EQ(win.GemIcon()->LocalScale().y, 1.f);
}

// The rating popup follows the result whose count equals the remote location (6: every later one).
TEST_F(WinTest, RatingPopupAtRemoteLocation) {
    // Each location gets its own boot and teardown, because the prefs must be set before the game
    // starts and the count must begin again.
    for (int location : {2, 6}) {
        bootOnSetUp = false;
        GameFixture::SetUp();
        PresetPrefs([&](eng::Prefs& p) {
            p.SetInt("rating_location", location);
            p.SetInt("rating_popup", 1);
        });
        Boot();
        GoToMain();
        for (int battle = 1; battle <= 8; ++battle) {
            Open();
            Advance(1.05);
            ASSERT_TRUE(Tap("Win.OnClickNothank"));
            Advance(1.55);
            bool shown = Run("active RatingPopup").value("active", false);
            // Location 2 expects the popup after battle 2 alone; location 6 expects it after
            // battles 6, 7 and 8.
            bool expected = location == 6 ? battle >= 6 : battle == location;
            EXPECT_EQ(shown, expected) << "location " << location << ", battle " << battle;
            if (shown) {
                // Hidden again so that it does not lie over the next round's result.
                fw::Popup* rating = FindFirst<fw::Popup>(*Engine().SceneRoot().Find("RatingPopup"));
                if (rating) rating->NormalHide();
            }
        }
        // Eight results leave the count at 6: it stops there, which is why location 6 matches each
        // later battle.
        EXPECT_EQ(Prefs().GetInt("ratingCount", 0), 6);
        GameFixture::TearDown();
    }
}

}  // namespace
