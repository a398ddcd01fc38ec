/*
 * Checks the missions from the reward wheel's zones through the list, its progress bar and the
 * looks of its entries to the claim itself. The hearts in UserData decide which missions are
 * reached, and a string of ten digits, one for each mission, records the claims. A claim starts at
 * Mission::OnClickReward, which brings up MissionRewardPopup; there one button pays the base
 * reward and the other shows an ad and pays a multiple of it. The tests step time around the gem
 * flight to see when gems and digits are stored.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ui/LuckyWheel.h"
#include "ProgressionSupport.h"

#include "core/DataCenter.h"
#include "core/UserData.h"
#include "platform/engine/Log.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "progression/Mission.h"
#include "progression/MissionPopup.h"
#include "progression/MissionRewardPopup.h"

using namespace fwtest;
using fw::Mission;
using fw::MissionPopup;
using fw::MissionRewardPopup;
using fw::UserData;

// The multiplier falls with the distance from the centre: 5 below 30, 4 from 30, 3 from 88 and 2
// from 148. A value exactly on an edge gets the lower multiplier, so 29.9 gives 5 and 30 gives 4;
// the negative values check that the left side mirrors the right.
TEST(LuckyWheel, ZonesAreOpenAtTheirEdges) {
    struct Case { float x; int multiplier; };
    const Case cases[] = {{0, 5}, {29.9f, 5}, {30, 4}, {-30, 4}, {87.9f, 4}, {88, 3}, {147.9f, 3},
                          {148, 2}, {-148, 2}, {175, 2}};
    for (const auto& c : cases) EXPECT_EQ(fw::LuckyWheel::Multiplier(c.x), c.multiplier) << c.x;
}

class MissionTest : public HomeFixture {
protected:
    MissionPopup* Open() {
        // EXPECT_TRUE is used because ASSERT_TRUE does not compile in a function that returns a
        // value. A failed tap therefore does not stop the test, and the result can be null.
        EXPECT_TRUE(Tap("Home.OnClickMission"));
        Advance(0.1);
        return FindNode<MissionPopup>(Engine());
    }
};

TEST_F(MissionTest, ListHasTenAscendingMissions) {
    Start();
    MissionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const auto& list = popup->ListMission();
    ASSERT_EQ(list.size(), 10u);
    for (size_t i = 1; i < list.size(); ++i) {
        // The order must be strict: the progress bar test divides by the gap between two
        // neighbouring thresholds, which equal values would make zero.
        EXPECT_LT(list[i - 1]->MissionRequired(), list[i]->MissionRequired());
        EXPECT_LT(list[i - 1]->MissionReward(), list[i]->MissionReward());
    }
    EXPECT_EQ(list[0]->MissionRequired(), 10);
}

// Where the bar's fill ends, measured from the list's bottom edge, against where the entries sit:
// at a threshold the fill meets that entry; between two it has come that share of the way; below
// the first it climbs the first 228.5 units. The fill never starts below its track.
TEST_F(MissionTest, ProgressBarMeetsTheEntries) {
    Start();
    MissionPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    const auto& list = popup->ListMission();
    eng::Node* layout = popup->MissionLayout();
    // The lower edge is the position minus the part of the height below the pivot. With pivot 1
    // and height 100 at y = 0 it lies at -100.
    auto bottom = [&] { return layout->LocalPosition().y - layout->Pivot().y * layout->RectSize().y; };
    // An entry's position is relative to the layout, so the layout's own position is added before
    // measuring from the bottom edge.
    auto entryAt = [&](int k) { return layout->LocalPosition().y + list[static_cast<size_t>(k)]->LocalPosition().y - bottom(); };
    auto fillTop = [&] {
        eng::Node* bar = popup->ProgressBar();
        return bar->LocalPosition().y + (1.f - bar->Pivot().y) * bar->RectSize().y - bottom();
    };
    // The hearts must be stored before SetInfoMissionPopup, which works out the bar from them; the
    // frame after it lets the new sizes take effect before they are read.
    auto at = [&](int hearts) {
        UserData::SetHeart(hearts);
        popup->SetInfoMissionPopup();
        Advance(1.0 / 60);
    };
    const int r3 = list[3]->MissionRequired(), r4 = list[4]->MissionRequired();
    const int last = list.back()->MissionRequired();
    struct Case { int hearts; float top; };
    // Half of the first threshold, 5 of 10 hearts, gives half of 228.5, which is 114.25. The case
    // between two entries uses the same whole-number half for the hearts and for the expected
    // share, so an odd gap stays exact: a gap of 5 adds 2 hearts and expects 2/5 of the way.
    // Hearts beyond the last threshold leave the fill at the last entry.
    const Case cases[] = {
        {list[0]->MissionRequired() / 2, 114.25f},
        {list[0]->MissionRequired(), entryAt(0)},
        {r3, entryAt(3)},
        {r3 + (r4 - r3) / 2, entryAt(3) + (entryAt(4) - entryAt(3)) * static_cast<float>((r4 - r3) / 2) / static_cast<float>(r4 - r3)},
        {last, entryAt(9)},
        {last + 5000, entryAt(9)},
    };
    for (const auto& c : cases) {
        at(c.hearts);
        EXPECT_NEAR(fillTop(), c.top, 0.5) << c.hearts << " hearts";
        EXPECT_GE(popup->ProgressBar()->LocalPosition().y, popup->ProgressBg()->LocalPosition().y - 0.01f)
            << c.hearts << " hearts: the fill starts inside its track";
        EXPECT_FLOAT_EQ(popup->ProgressBar()->RectSize().x, 14.f);
    }
    EXPECT_NEAR(entryAt(0), 228.5f, 0.5);
    EXPECT_NEAR(entryAt(4) - entryAt(3), 241.f, 0.5);
    // Without hearts the bar must have no height at all, not a thin rest at the bottom.
    at(0);
    EXPECT_FLOAT_EQ(popup->ProgressBar()->RectSize().y, 0.f);
}

TEST_F(MissionTest, EntryLooksFollowHeartsAndClaims) {
    Start();
    UserData::SetHeart(10);
    // The second digit marks mission 1 as claimed, although 10 hearts reach only mission 0. Both
    // values are stored before Open, so the entries first appear with them.
    UserData::Instance()->SetMissionData("0100000000");
    MissionPopup* popup = Open();
    const auto& list = popup->ListMission();
    // Reached and open.
    EXPECT_TRUE(list[0]->IsRevealed());
    EXPECT_TRUE(list[0]->IsClaimShown());
    EXPECT_TRUE(list[0]->IsClaimInteractable());
    EXPECT_FALSE(list[0]->IsClaimedShown());
    // Hidden: claim shown but not tappable; a "1" before the threshold changes nothing.
    EXPECT_FALSE(list[1]->IsRevealed());
    EXPECT_TRUE(list[1]->IsClaimShown());
    EXPECT_FALSE(list[1]->IsClaimInteractable());
    EXPECT_FALSE(list[1]->IsClaimedShown());
    // and it does not look like the open one.
    EXPECT_NE(list[1]->RewardBtn()->GetSprite(), list[0]->RewardBtn()->GetSprite());
}

TEST_F(MissionTest, ClaimCompletesWhenTheLastGemLandsAndPaysOnce) {
    Start();
    UserData::SetHeart(5000);
    MissionPopup* popup = Open();
    Mission* m3 = nullptr;
    for (Mission* m : popup->ListMission()) {
        if (m->MissionIndex() == 3) m3 = m;
    }
    ASSERT_NE(m3, nullptr);
    // The outfit's items not owned before the claim, by wardrobe category and index.
    std::vector<std::pair<int, int>> outfit;
    // Each string belongs to the wardrobe category given by its position, and its last two
    // characters are the item index: a string ending in 07 at position 2 becomes the pair 2, 7. A
    // tail of 00 or one not starting with a digit is skipped.
    const auto skins = UserData::ConvertStringToListSkinData(fw::DataCenter::Instance()->_missionSkinData[3]);
    for (size_t type = 0; type < skins.size(); ++type) {
        // The length check comes first because size() - 2 would wrap around to a huge number for a
        // shorter string.
        const std::string tail = skins[type].size() >= 2 ? skins[type].substr(skins[type].size() - 2) : "";
        if (tail.size() == 2 && std::isdigit(static_cast<unsigned char>(tail[0])) && tail != "00" &&
            !UserData::Instance()->IsHasItem(static_cast<int>(type), std::stoi(tail)))
            outfit.emplace_back(static_cast<int>(type), std::stoi(tail));
    }
    // With an empty list the ownership loop after the claim would pass without checking anything.
    ASSERT_FALSE(outfit.empty());

    eng::LogCapture log;
    const int reward = m3->MissionReward();
    m3->OnClickReward();
    auto* claim = FindNode<MissionRewardPopup>(Engine());
    ASSERT_NE(claim, nullptr);
    Advance(1.1);
    EXPECT_TRUE(claim->NoThanksBtn()->ActiveInHierarchy());
    ASSERT_TRUE(Tap("MissionRewardPopup.OnClickNoThanks"));
    claim->OnClickNoThanks();   // a second press while gems fly is ignored
    // The gems set off after 0.9 s and the last one needs 0.89 s, so it lands at 1.79 s. This step
    // stops at 1.75 s and the next one at 1.85 s, one on each side of the landing.
    Advance(0.9 + 0.85);        // the last gem (0.89 s) is still in the air
    EXPECT_EQ(UserData::GetGem(), 0);
    // Gems and claim digit are both still unchanged here and both change with the last landing, so
    // a claim is not left half stored.
    EXPECT_EQ(UserData::Instance()->MissionData(), "0000000000");
    Advance(0.1);
    EXPECT_EQ(UserData::GetGem(), reward);
    EXPECT_EQ(UserData::Instance()->MissionData(), "0001000000");
    EXPECT_TRUE(m3->IsClaimedShown());
    EXPECT_FALSE(m3->IsClaimShown());
    for (auto [type, index] : outfit) EXPECT_TRUE(UserData::Instance()->IsHasItem(type, index)) << type;
    // The popup stays up a moment before it closes; taps then pay nothing more.
    ASSERT_TRUE(Tap("MissionRewardPopup.OnClickNoThanks"));
    Advance(2.0);
    EXPECT_EQ(UserData::GetGem(), reward);
    // Three presses were made in all, yet the completion may run only once.
    EXPECT_EQ(log.Count("No thank call back"), 1);
    EXPECT_FALSE(claim->ActiveSelf());
}

TEST_F(MissionTest, AdTapInTheOpeningFramePaysTheMultiplier) {
    Start();
    UserData::SetHeart(5000);
    MissionPopup* popup = Open();
    Mission* m0 = popup->ListMission()[0];
    m0->OnClickReward();
    auto* claim = FindNode<MissionRewardPopup>(Engine());
    ASSERT_NE(claim, nullptr);
    claim->OnClickReward();   // before the popup's first frame: the indicator is in the centre
    // The centre is x = 0, which lies in the zone for 5. The amount is settled at the press,
    // before the ad has played.
    EXPECT_EQ(claim->RewardGem(), 5 * m0->MissionReward());
    Advance(9.0);
    EXPECT_EQ(UserData::GetGem(), 5 * m0->MissionReward());
    EXPECT_EQ(UserData::Instance()->MissionData()[0], '1');
}

TEST_F(MissionTest, AdRewardPaysTheFrozenMultiplier) {
    Start();
    UserData::SetHeart(5000);
    MissionPopup* popup = Open();
    Mission* m0 = popup->ListMission()[0];
    m0->OnClickReward();
    auto* claim = FindNode<MissionRewardPopup>(Engine());
    Advance(0.4);
    ASSERT_TRUE(claim->IsSpin());
    ASSERT_TRUE(Tap("MissionRewardPopup.OnClickReward"));
    EXPECT_FALSE(claim->IsSpin());
    const int frozen = claim->RewardGem();
    // Read after the press has stopped the indicator, so the multiplier worked out from this
    // position must match the frozen amount.
    const float x = claim->Indicator()->LocalPosition().x;
    EXPECT_EQ(frozen, fw::LuckyWheel::Multiplier(x) * m0->MissionReward());
    Advance(9.0);   // the ad, the gems, the close
    // The payout after the ad must equal the amount taken at the press, so it does not depend on
    // anything that moved in between.
    EXPECT_EQ(UserData::GetGem(), frozen);
    EXPECT_EQ(UserData::Instance()->MissionData()[0], '1');
}
