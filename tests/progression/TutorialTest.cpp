/*
 * Checks when the tutorial node stops showing: a dress-up tap hides it and stores isShowTut as 0,
 * which outlives a restart, while a battle tap hides it only until the next boot.
 */
#include <gtest/gtest.h>

#include "ProgressionSupport.h"

#include "progression/Tutorial.h"

using namespace fwtest;

class TutorialTest : public HomeFixture {};

TEST_F(TutorialTest, ShownUntilTheFirstDressUpTapForGood) {
    Start();
    auto* tut = FindNode<fw::Tutorial>(Engine());
    ASSERT_NE(tut, nullptr);
    EXPECT_TRUE(tut->IsShown());
    ASSERT_TRUE(Tap("Home.OnClickDressUp"));
    Advance(2.0);
    EXPECT_FALSE(tut->IsShown());
    EXPECT_EQ(Prefs().GetInt("isShowTut", 1), 0);

    Shutdown();
    Start();
    // Shutdown() destroyed the engine the old pointer came from, so the node is looked up again.
    tut = FindNode<fw::Tutorial>(Engine());
    ASSERT_NE(tut, nullptr);
    EXPECT_FALSE(tut->IsShown());
}

TEST_F(TutorialTest, BattleHidesItForThisRunOnly) {
    Start();
    auto* tut = FindNode<fw::Tutorial>(Engine());
    ASSERT_TRUE(Tap("Home.OnClickBattle"));
    Advance(0.5);
    EXPECT_FALSE(tut->IsShown());
    // The stored flag stays 1, so the next boot shows the node again.
    EXPECT_EQ(Prefs().GetInt("isShowTut", 1), 1);
    Shutdown();
    Start();
    EXPECT_TRUE(FindNode<fw::Tutorial>(Engine())->IsShown());
}
