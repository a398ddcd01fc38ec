#include <gtest/gtest.h>

#include "ProgressionSupport.h"

#include "core/UserData.h"
#include "platform/engine/Button.h"
#include "progression/DailyRewardPopup.h"
#include "progression/Mission.h"
#include "progression/MissionPopup.h"
#include "progression/MissionRewardPopup.h"
#include "progression/ShopPopup.h"
#include "ui/Localization.h"

using namespace fwtest;
using fw::UserData;

// No rewarded ad is ever available: every rewarded flow grants nothing and says text 44.
class FailedAdTest : public HomeFixture {
protected:
    FailedAdTest() { rewardedFill = false; }
    bool Says44() {
        const std::string text = fw::Localization::GetStr(44);
        return !text.empty() && ScreenShows(Engine(), text);
    }
    // The first mission's claim: the ad button fails with text 44, then no-thanks pays the base
    // reward and claims the mission.
    void ClaimTheFirstMissionPastAFailedAd() {
        UserData::SetHeart(10);
        ASSERT_TRUE(Tap("Home.OnClickMission"));
        Advance(0.1);
        auto* list = FindNode<fw::MissionPopup>(Engine());
        fw::Mission* first = list->ListMission()[0];
        first->OnClickReward();
        Advance(1.1);
        ASSERT_TRUE(Tap("MissionRewardPopup.OnClickReward"));
        Advance(0.1);
        EXPECT_TRUE(Says44());
        EXPECT_EQ(UserData::GetGem(), 0);
        ASSERT_TRUE(Tap("MissionRewardPopup.OnClickNoThanks"));   // the choice is open again
        Advance(3.5);
        EXPECT_EQ(UserData::GetGem(), first->MissionReward());
        EXPECT_EQ(UserData::Instance()->MissionData()[0], '1');
    }
};

TEST_F(FailedAdTest, MissionFallsBackToNoThanks) {
    Start();
    ClaimTheFirstMissionPastAFailedAd();
}

TEST_F(FailedAdTest, ShopClearsItsBusyFlag) {
    Start();
    ASSERT_TRUE(Tap("Home.OnClickShop"));
    Advance(0.4);
    auto* shop = FindNode<fw::ShopPopup>(Engine());
    ASSERT_TRUE(Tap("ShopPopup.OnClickGemReward"));
    EXPECT_FALSE(shop->IsBusy());
    Advance(0.1);
    EXPECT_TRUE(Says44());
    ASSERT_TRUE(Tap("ShopPopup.OnClickDailyReward"));
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_TRUE(shop->DailyRewardBtn()->ActiveSelf());
    ASSERT_TRUE(Tap("ShopPopup.OnClickTimeReward"));   // free gems need no ad
    Advance(2.0);
    EXPECT_EQ(UserData::GetGem(), 250);
}

TEST_F(FailedAdTest, DailyDoubleClaimWaitsForAReopening) {
    Start();
    ASSERT_TRUE(Tap("Home.OnClickDailyReward"));
    Advance(0.4);
    auto* popup = FindNode<fw::DailyRewardPopup>(Engine());
    ASSERT_TRUE(Tap("DailyRewardPopup.OnClickClaimX2"));
    Advance(0.1);
    EXPECT_TRUE(Says44());
    popup->OnClickClaim();   // the claim is still in progress: ignored
    EXPECT_EQ(UserData::Instance()->DailyRewardCount(), 0);
    ASSERT_TRUE(Tap("DailyRewardPopup.OnClickClose"));
    Advance(0.5);
    ASSERT_TRUE(Tap("Home.OnClickDailyReward"));
    Advance(0.4);
    ASSERT_TRUE(Tap("DailyRewardPopup.OnClickClaim"));
    EXPECT_EQ(UserData::Instance()->DailyRewardCount(), 1);
}

// A rewarded ad is loaded but fails to show: the caller hears a failure and its buttons work.
class ShowFailedAdTest : public FailedAdTest {
protected:
    ShowFailedAdTest() {
        rewardedFill = true;
        rewardedShowFails = true;
    }
};

TEST_F(ShowFailedAdTest, MissionAndShopAnswerAndStayUsable) {
    Start();
    Advance(0.5);   // the rewarded ad has loaded
    ClaimTheFirstMissionPastAFailedAd();
    if (HasFatalFailure()) return;
    const int paid = UserData::GetGem();
    ASSERT_TRUE(Tap("MissionPopup.OnClickClose"));
    Advance(0.5);

    ASSERT_TRUE(Tap("Home.OnClickShop"));
    Advance(0.4);
    auto* shop = FindNode<fw::ShopPopup>(Engine());
    for (int i = 0; i < 2; ++i) {   // the second try is not locked out by the first
        ASSERT_TRUE(Tap("ShopPopup.OnClickGemReward"));
        Advance(0.1);
        EXPECT_FALSE(shop->IsBusy()) << i;
    }
    EXPECT_TRUE(Says44());
    EXPECT_EQ(UserData::GetGem(), paid);
}
