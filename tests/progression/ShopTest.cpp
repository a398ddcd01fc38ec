/*
 * Plays through the shop's rewards: 250 free gems on a countdown, 500 gems for a watched ad, and a
 * daily offer that gives 500 gems and an item. A test opens the shop from home, taps a reward and
 * steps time past the ad or the gem flight, while IsBusy blocks further claims. What must outlast
 * the popup, such as the seconds left and the claimed offer, is kept in UserData, so several cases
 * close and reopen the shop to see it restored.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "ProgressionSupport.h"

#include "core/Configs.h"
#include "core/DataCenter.h"
#include "core/UserData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Text.h"
#include "progression/ShopPopup.h"
#include "progression/ShopRewardPopup.h"
#include "ui/Localization.h"

using namespace fwtest;
using fw::ShopPopup;
using fw::UserData;

class ShopTest : public HomeFixture {
protected:
    ShopPopup* Open() {
        EXPECT_TRUE(Tap("Home.OnClickShop"));
        Advance(0.4);
        return FindNode<ShopPopup>(Engine());
    }
    void Close() {
        // A failed ASSERT_TRUE leaves only this helper; the calling test carries on.
        ASSERT_TRUE(Tap("ShopPopup.OnClickClose"));
        Advance(0.5);
    }
    std::string TimeText(ShopPopup* shop) { return shop->DailyTimeText()->GetText(); }
};

TEST_F(ShopTest, FreshProfileHasEverythingCollectable) {
    Start();
    ShopPopup* shop = Open();
    ASSERT_NE(shop, nullptr);
    // With no seconds left the label shows text 17 in place of a countdown.
    EXPECT_EQ(TimeText(shop), fw::Localization::Instance()->GetStr(17));
    EXPECT_TRUE(shop->DailyRewardBtn()->ActiveSelf());
    EXPECT_FALSE(shop->Stamp()->ActiveSelf());
    // Must stop the test when there is no offer, because the next check dereferences the optional.
    ASSERT_TRUE(shop->ItemCanReceive().has_value());
    EXPECT_TRUE(UserData::Instance()->CheckItem(shop->ItemCanReceive()->first, shop->ItemCanReceive()->second,
                                                fw::Configs::REWARD));
    EXPECT_TRUE(shop->DailyRewardFrame()->ActiveSelf());
}

TEST_F(ShopTest, FreeGemsThenTheCountdownResumesFromTheStoredSeconds) {
    Start();
    ShopPopup* shop = Open();
    ASSERT_TRUE(Tap("ShopPopup.OnClickTimeReward"));
    EXPECT_TRUE(shop->IsBusy());
    shop->OnClickTimeReward();     // ignored while busy
    // The last landing is at 1.79 s, so 1.7 s is just before it and the next step, to 1.9 s, just
    // after. Gems, busy flag and countdown all change at that landing.
    Advance(1.7);                   // the last gem lands at 0.6 + 1.19 s
    EXPECT_EQ(UserData::GetGem(), 0);
    Advance(0.2);
    EXPECT_EQ(UserData::GetGem(), 250);
    EXPECT_FALSE(shop->IsBusy());
    EXPECT_EQ(UserData::Instance()->TimeFreeGem(), 300);
    Advance(3.0);
    const int left = UserData::Instance()->TimeFreeGem();
    EXPECT_LT(left, 300);
    // The expected text is built from the seconds stored at this moment, so the test does not
    // depend on how many have run off.
    EXPECT_EQ(TimeText(shop), fw::DataCenter::ConvertTimeText(left));
    shop->OnClickTimeReward();     // counting down: ignored
    Advance(2.0);
    EXPECT_EQ(UserData::GetGem(), 250);

    Close();
    // Read once the shop has closed. Opening takes only 0.4 s, less than one second of the
    // countdown, so the label should still show this value.
    const int stored = UserData::Instance()->TimeFreeGem();
    shop = Open();
    EXPECT_EQ(TimeText(shop), fw::DataCenter::ConvertTimeText(stored));
}

TEST_F(ShopTest, CountdownResumesAfterARestart) {
    // The preset has to be in place before Start, which boots the game.
    PresetPrefs([](eng::Prefs& p) { p.SetInt("timeFreeGem", 200); });
    Start();
    Advance(3.0);   // closed shop: the stored seconds do not run
    EXPECT_EQ(UserData::Instance()->TimeFreeGem(), 200);
    ShopPopup* shop = Open();
    EXPECT_EQ(TimeText(shop), fw::DataCenter::ConvertTimeText(200));
}

TEST_F(ShopTest, TwoAdClaimsGiveAThousandGems) {
    Start();
    Open();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(Tap("ShopPopup.OnClickGemReward"));
        Advance(8.0);   // the ad plays to its end, then the gems fly
    }
    EXPECT_EQ(UserData::GetGem(), 1000);
}

TEST_F(ShopTest, AdGemsAreKeptWhenTheShopClosesWhileTheyFly) {
    Start();
    Open();
    ASSERT_TRUE(Tap("ShopPopup.OnClickGemReward"));
    // The ad closes by itself after 5.1 s, so the shop is closed between the reward and the
    // payout.
    Advance(5.3);   // the ad has closed with its reward; the gems wait to fly
    Close();
    Advance(3.0);
    EXPECT_EQ(UserData::GetGem(), 500);
    EXPECT_TRUE(ScreenShows(Engine(), "500")) << "the home counter shows them";
}

TEST_F(ShopTest, DailyOfferIsStampedUntilTheNextDay) {
    Start();
    ShopPopup* shop = Open();
    ASSERT_TRUE(shop->ItemCanReceive().has_value());
    // A copy taken before the claim, so the ownership check below still names the item that was
    // offered.
    const auto item = *shop->ItemCanReceive();
    ASSERT_TRUE(Tap("ShopPopup.OnClickDailyReward"));
    auto* reward = FindNode<fw::ShopRewardPopup>(Engine());
    ASSERT_NE(reward, nullptr);
    // The popup node exists before it is shown, so finding it is not enough. The loop steps single
    // frames for at most 10 seconds and stops as soon as the popup is active, after the ad.
    for (int i = 0; i < 600 && !reward->ActiveInHierarchy(); ++i) Advance(1.0 / 60);
    ASSERT_TRUE(reward->ActiveInHierarchy());
    Advance(0.4);
    ASSERT_TRUE(Tap("ShopRewardPopup.OnClickClaim"));
    Advance(0.35);   // closed: the completion has run
    EXPECT_EQ(UserData::GetGem(), 500);
    EXPECT_TRUE(UserData::Instance()->IsHasItem(item.first, item.second));
    EXPECT_TRUE(shop->IsBusy());   // until the stamp lands
    Advance(0.8);
    EXPECT_TRUE(shop->Stamp()->ActiveSelf());
    EXPECT_FALSE(shop->IsBusy());

    Close();
    shop = Open();
    // The stamp of a new opening comes from the stored claim, not from the animation seen before.
    EXPECT_TRUE(shop->Stamp()->ActiveSelf());
    EXPECT_FALSE(shop->DailyRewardBtn()->ActiveSelf());
    Close();
    // Moves the clock on by 86400 seconds, one full day, while the shop is closed; the next
    // opening makes the offer available again.
    Run("clock 86400");
    shop = Open();
    EXPECT_FALSE(shop->Stamp()->ActiveSelf());
    EXPECT_TRUE(shop->DailyRewardBtn()->ActiveSelf());
}

TEST_F(ShopTest, OfferHiddenWhenNothingIsRewardLocked) {
    Start();
    // Changing each 0 to 1 in every category leaves the shop no item to offer. This is done before
    // Open, so the shop already finds nothing when it appears.
    for (int type = 0; type < fw::Configs::ITEM_TYPE_COUNT; ++type) {
        std::string data = UserData::GetItemData(type);
        std::replace(data.begin(), data.end(), '0', '1');
        UserData::SetItemData(type, data);
    }
    ShopPopup* shop = Open();
    EXPECT_FALSE(shop->ItemCanReceive().has_value());
    EXPECT_FALSE(shop->DailyRewardFrame()->ActiveSelf());
    shop->OnClickDailyReward();   // nothing offered: ignored
    EXPECT_FALSE(shop->IsBusy());
    // A missing offer must not block the other rewards: the free gems still pay 250.
    ASSERT_TRUE(Tap("ShopPopup.OnClickTimeReward"));
    Advance(2.0);
    EXPECT_EQ(UserData::GetGem(), 250);
}
