// The comment feed and its frame pool, the recommendation popup, and the scoring's counters.
#include <gtest/gtest.h>

#include <set>

#include "ModesTestSupport.h"

#include "core/DataCenter.h"
#include "core/UserData.h"
#include "modes/CommentFeed.h"
#include "modes/CommentFrame.h"
#include "modes/RecommendPopup.h"
#include "modes/ScoreBattle.h"
#include "platform/engine/Image.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

using namespace fwtest;

namespace {

// Runs a feed on bare nodes hung in the live scene: frames on show are children of comments, idle
// ones children of pool. The scene tree owns the three nodes, so the raw pointers are not deleted
// here.
class FeedTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        GoToMain();
        owner = Engine().SceneRoot().AddChild(std::make_unique<eng::Node>("feedOwner"));
        comments = owner->AddChild(std::make_unique<eng::Node>("comments"));
        pool = owner->AddChild(std::make_unique<eng::Node>("pool"));
        feed = std::make_unique<fw::CommentFeed>(*owner, *comments, *pool, "Prefabs/CommentFrame");
    }
    void TearDown() override {
        // The feed works on nodes the scene owns, so it goes before the fixture's teardown.
        feed.reset();
        GameFixture::TearDown();
    }
    eng::Node* owner = nullptr;
    eng::Node* comments = nullptr;
    eng::Node* pool = nullptr;
    std::unique_ptr<fw::CommentFeed> feed;
};

TEST_F(FeedTest, PoolGrowsWhenDryAndKeepsItsFrames) {
    feed->CheckPool();
    ASSERT_EQ(pool->ChildCount(), 16);
    feed->CheckPool();   // filled only when empty
    EXPECT_EQ(pool->ChildCount(), 16);
    std::set<int> indexes;
    // Four requests more than the 16 frames in the pool, so the last ones find it dry and need new
    // frames. The set drops equal values: 20 entries mean no two frames share an index.
    for (int i = 0; i < 20; ++i) indexes.insert(feed->GetFrameFromPool()->FrameIndex());
    EXPECT_EQ(feed->NumberFrame(), 20);
    EXPECT_EQ(indexes.size(), 20u);
    EXPECT_EQ(comments->ChildCount(), 20);
    // Frames added on demand go back too, so the pool ends with 20 and not 16.
    feed->PushAllFrameToPool();
    EXPECT_EQ(comments->ChildCount(), 0);
    EXPECT_EQ(pool->ChildCount(), 20);
    for (const auto& f : pool->Children()) EXPECT_FALSE(f->ActiveSelf());
}

TEST_F(FeedTest, ReusedFrameShowsOnlyItsOwnEmoji) {
    feed->CheckPool();
    fw::CommentFrame* frame = feed->GetFrameFromPool();
    // Each round fills the same frame, so icons left over from earlier rounds would soon push the
    // count above 3.
    for (int round = 0; round < 30; ++round) {
        frame->SetInfoCommentFrame("Lovely");
        int n = frame->Icons()->ChildCount();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        std::set<const eng::Sprite*> sprites;
        for (const auto& c : frame->Icons()->Children()) sprites.insert(static_cast<eng::Image*>(c.get())->GetSprite());
        EXPECT_EQ(sprites.size(), static_cast<size_t>(n)) << "no emoji twice in one comment";
        int number = std::stoi(frame->ScoreText()->GetText());
        EXPECT_GE(number, 95);
        EXPECT_LE(number, 600);
    }
}

TEST_F(FeedTest, AWrappingCommentGetsATallerBubbleAndAReusedFrameGoesBack) {
    feed->CheckPool();
    fw::CommentFrame* frame = feed->GetFrameFromPool();
    frame->SetInfoCommentFrame("Lovely");
    const float one = frame->RectSize().y;
    auto* bubble = frame->Find("bubble");
    frame->SetInfoCommentFrame("Сегодня просто образцовый стиль!");   // two lines at the type size
    EXPECT_GT(frame->RectSize().y, one);
    EXPECT_EQ(bubble->RectSize().y, frame->RectSize().y);
    EXPECT_GE(frame->CommentText()->RectSize().y, frame->CommentText()->PreferredSize().y);
    frame->SetInfoCommentFrame("Lovely");
    // Exact equality holds only if the height is worked out afresh for each text; a frame that
    // could only grow would keep the two-line height.
    EXPECT_EQ(frame->RectSize().y, one);
    EXPECT_EQ(bubble->RectSize().y, one);
}

TEST_F(FeedTest, CommentsDoNotRepeatWithinACycle) {
    const auto& all = fw::DataCenter::Instance()->_commentData;
    ASSERT_GE(all.size(), 2u);
    feed->CheckPool();
    feed->ShowCommentEffect();
    Advance(0.75);
    EXPECT_EQ(comments->ChildCount(), 0) << "the first comment comes 0.8 s after the start";
    std::vector<std::string> shown;
    int last = 0;
    // Small steps, 2400 at most or 40 s, so a feed that stalls fails the size check below instead
    // of looping forever.
    for (int frame = 0; frame < 60 * 40 && shown.size() < all.size(); ++frame) {
        Advance(1.0 / 60.0);
        // A grown child count means a new comment, and the newest frame is the last child.
        if (comments->ChildCount() > last) {
            last = comments->ChildCount();
            auto* f = dynamic_cast<fw::CommentFrame*>(comments->Child(last - 1));
            shown.push_back(f->CommentText()->GetText());
        }
    }
    ASSERT_EQ(shown.size(), all.size());
    EXPECT_EQ(std::set<std::string>(shown.begin(), shown.end()).size(), all.size());
    // Each comment lifts the column by 82 on top of a base of 10, so ten comments give 830. The
    // tolerance of one whole step allows for a last move that is still under way.
    EXPECT_NEAR(comments->AnchoredPosition().y, 10.f + 82.f * static_cast<float>(shown.size()), 82.f);
    // Stopping returns every frame; a restart begins at the bottom again.
    feed->Stop();
    Advance(1.0);
    EXPECT_EQ(comments->ChildCount(), 0);
    feed->ShowCommentEffect();
    EXPECT_EQ(comments->AnchoredPosition().y, 0.f);
}

class PopupsTest : public GameFixture {};

TEST_F(PopupsTest, RecommendationShowsOnlyItsThemeAndClosesOnce) {
    GoToMain();
    auto* ui = fw::UIManager::Instance();
    auto* dc = fw::DataCenter::Instance();
    auto* pop = FindFirst<fw::RecommendPopup>(Engine().SceneRoot());
    ASSERT_NE(pop, nullptr);
    // Going from 0 to 3 shows that old entries are cleared, and 3 again that they are not added
    // twice. Text ids follow the theme: theme 3 has name 6 and description 12.
    for (int theme : {0, 3, 3}) {
        ui->ShowRecommendPopup(theme);
        EXPECT_EQ(pop->Recommends()->ChildCount(), static_cast<int>(dc->GetRecommend(theme)->size()));
        EXPECT_EQ(pop->ThemeName()->GetText(), fw::Localization::GetStr(3 + theme));
        EXPECT_EQ(pop->Description()->GetText(), fw::Localization::GetStr(9 + theme));
        EXPECT_EQ(pop->Bg()->GetSprite(), dc->_listBgRecommend[theme]);
        Advance(0.5);
    }
    // Start at 1.9 s closes at once; the 2 s close of that opening never follows.
    ui->ShowRecommendPopup(1);
    Advance(1.9);
    pop->OnClickStart();
    Advance(0.35);
    EXPECT_FALSE(pop->ActiveInHierarchy());
    ui->ShowRecommendPopup(2);
    // Now 2.65 s after the first opening, past its 2 s close, and the popup must still be up.
    Advance(0.4);
    EXPECT_TRUE(pop->ActiveInHierarchy());
    Advance(1.7);   // 2.1 s after the second opening
    Advance(0.35);
    EXPECT_FALSE(pop->ActiveInHierarchy());
}

TEST_F(PopupsTest, EveryBattleHasTwoStepsAndLevelsThreeToTenAreReported) {
    GoToMain();
    auto* ui = fw::UIManager::Instance();
    auto* score = FindFirst<fw::ScoreBattle>(Engine().SceneRoot());
    ASSERT_NE(score, nullptr);
    for (int battle = 1; battle <= 11; ++battle) {
        ui->ShowScoreBattle(fw::UserData::ConvertStringToListSkinData(fw::Configs::DEFAULT_PLAYER_SKIN));
        EXPECT_EQ(score->ScoreIncTimeIndex(), 0);
        EXPECT_EQ(score->TotalIncreaseTime(), 2);
        // Just past the first second, so the step due there has run; the next check falls at 2.02
        // s.
        Advance(1.02);
        EXPECT_EQ(score->ScoreIncTimeIndex(), 1);
        Advance(1.0);
        EXPECT_EQ(score->ScoreIncTimeIndex(), 2);
        EXPECT_EQ(score->PlayerScore()[0], score->PlayerMaxScore()[0]);
        Advance(4.5);   // finished at 6 s and closed
        EXPECT_FALSE(score->ActiveInHierarchy());
    }
    auto names = EventNames(DataDir(), "attribution");
    // Eleven battles pass both ends of the reported range: levels 1, 2 and 11 must leave no event,
    // while the stored counters below still reach 11.
    for (int level = 1; level <= 11; ++level) {
        int expected = (level >= 3 && level <= 10) ? 1 : 0;
        EXPECT_EQ(CountOf(names, "completed_level_" + std::to_string(level)), expected) << level;
    }
    EXPECT_EQ(Prefs().GetInt("completedLevel", 0), 11);
    EXPECT_EQ(Prefs().GetInt("numMatches", 0), 11);
}

TEST(ScoreBar, ShareOfTheBotWithAnEvenStart) {
    const std::vector<float> range{0.f, 450.f, 900.f};
    // With no points on either side there is no share to compute, so the bar takes the middle
    // value of the range.
    EXPECT_FLOAT_EQ(fw::ScoreBattle::BarTarget(range, 0, 0), 450.f);   // both 0: even
    EXPECT_FLOAT_EQ(fw::ScoreBattle::BarTarget(range, 100, 0), 0.f);
    EXPECT_FLOAT_EQ(fw::ScoreBattle::BarTarget(range, 0, 100), 900.f);
    // The bot, the second score, has 100 of 250 points, a share of 0.4, and 0.4 of 900 is 360.
    EXPECT_FLOAT_EQ(fw::ScoreBattle::BarTarget(range, 150, 100), 360.f);
}

}  // namespace
