// A fashion battle from the home battle button to the fly-in, headless with a fixed seed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <utility>

#include "ModesTestSupport.h"

#include "app/MainView.h"
#include "core/DataCenter.h"
#include "core/UserData.h"
#include "doll/DollController.h"
#include "modes/CommentFeed.h"
#include "modes/FakeOnlinePopup.h"
#include "modes/RecommendPopup.h"
#include "modes/ScoreBattle.h"
#include "modes/ThemeItem.h"
#include "modes/Win.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Tween.h"
#include "progression/Home.h"
#include "ui/UIManager.h"

using namespace fwtest;

namespace {

class BattleTest : public GameFixture {
protected:
    fw::GamePlay& StartBattle() {
        GoToMain();
        EXPECT_TRUE(Tap("Home.OnClickBattle"));
        auto* gp = FindLive<fw::GamePlay>();
        EXPECT_NE(gp, nullptr);
        return *gp;
    }
    // Home again, without a curtain, so another roll can start at once.
    void BackHome() { fw::MainView::Instance()->ShowHome(true); }
    bool Active(const std::string& path) { return Run("active " + path).value("active", false); }
    bool LoadingShown(fw::GamePlay& gp) { return gp.Find("loading")->ActiveInHierarchy(); }
    bool DressingShown(fw::GamePlay& gp) { return gp.Find("gamePlay")->ActiveInHierarchy(); }

    // Runs the roll to its end and the 2.5 s after it: the dressing view is open.
    void ToDressing(fw::GamePlay& gp) {
        Advance(gp.NumberRandom() * 0.1 + 2.6);
        ASSERT_TRUE(DressingShown(gp));
    }
    // Preview → send → showcase → scoring → result.
    fw::Win& ToResult(fw::GamePlay& gp) {
        ToDressing(gp);
        Advance(2.5);   // the recommendation closes itself (2 s and its 0.3 s closing)
        gp.ChangeSaveBtnBg(1);
        EXPECT_TRUE(Tap("GamePlay.OnClickPreview"));
        EXPECT_TRUE(Tap("GamePlay.OnClickSend"));
        auto* show = FindFirst<fw::FakeOnlinePopup>(Engine().PersistentRoot());
        if (!show) show = FindFirst<fw::FakeOnlinePopup>(Engine().SceneRoot());
        EXPECT_NE(show, nullptr);
        Advance(show->CountDownTimeLeft() + 0.05);
        Advance(6.05);
        auto* win = FindFirst<fw::Win>(Engine().SceneRoot());
        if (!win) win = FindFirst<fw::Win>(Engine().PersistentRoot());
        EXPECT_TRUE(win && win->ActiveInHierarchy());
        return *win;
    }
};

// The highlight stops `steps` items after theme 0 (six themes); every count from 20 to 25 shows
// up within a few rolls.
TEST_F(BattleTest, RollEndsOnStepsModuloThemes) {
    fw::GamePlay& gp = StartBattle();
    std::map<int, int> seen;   // steps → end theme
    for (int attempt = 0; attempt < 60 && seen.size() < 6; ++attempt) {
        if (attempt > 0) {
            BackHome();
            ASSERT_TRUE(Tap("Home.OnClickBattle"));
        }
        int steps = gp.NumberRandom();
        ASSERT_GE(steps, 20);
        ASSERT_LE(steps, 25);
        EXPECT_EQ(gp.ThemeIndexChosen(), 0);
        Advance(steps * 0.1 + 0.05);
        EXPECT_TRUE(gp.IsRandomDone());
        seen[steps] = gp.ThemeIndexChosen();
        int chosen = 0;
        for (auto* t : gp.ListTheme()) chosen += t->IsChosen();
        EXPECT_EQ(chosen, 1);
    }
    ASSERT_TRUE(seen.count(20) && seen.count(24) && seen.count(25));
    EXPECT_EQ(seen[20], 2);
    EXPECT_EQ(seen[24], 0);
    EXPECT_EQ(seen[25], 1);
}

TEST_F(BattleTest, RollFinishedOpensDressingTwoAndAHalfSecondsLater) {
    fw::GamePlay& gp = StartBattle();
    Advance(gp.NumberRandom() * 0.1 + 0.02);
    ASSERT_TRUE(gp.IsRandomDone());
    Tap("GamePlay.OnClickStart");   // a late press changes nothing
    Advance(2.4);
    EXPECT_TRUE(LoadingShown(gp));
    Advance(0.15);
    EXPECT_TRUE(DressingShown(gp));
    EXPECT_FALSE(LoadingShown(gp));
}

TEST_F(BattleTest, StartDuringRollTakesOneMoreStepAndOpensOneSecondLater) {
    fw::GamePlay& gp = StartBattle();
    Advance(0.35);   // three ticks
    int before = gp.ThemeIndexChosen();
    int matching = CountEffect("matching");
    ASSERT_TRUE(Tap("GamePlay.OnClickStart"));
    Tap("GamePlay.OnClickStart");   // a second press is ignored
    Advance(0.1);
    EXPECT_EQ(gp.ThemeIndexChosen(), (before + 1) % 6);
    Advance(0.5);
    EXPECT_EQ(gp.ThemeIndexChosen(), (before + 1) % 6);
    EXPECT_EQ(CountEffect("matching"), matching);
    EXPECT_TRUE(LoadingShown(gp));
    Advance(0.42);   // 1.02 s after the press
    EXPECT_TRUE(DressingShown(gp));
    Advance(3.0);   // the end-of-roll delay never runs a second change
    EXPECT_EQ(gp.ThemeIndexChosen(), (before + 1) % 6);
}

TEST_F(BattleTest, DeclinedBackLeavesTheRollRunning) {
    fw::GamePlay& gp = StartBattle();
    int steps = gp.NumberRandom();
    Advance(0.25);
    ASSERT_TRUE(Tap("GamePlay.OnClickBackHome"));
    Advance(0.4);
    ASSERT_TRUE(Tap("ConfirmPopup.OnClickCancel"));
    Advance(steps * 0.1 - 0.25 + 0.05);
    EXPECT_TRUE(gp.IsRandomDone());
    EXPECT_EQ(gp.ThemeIndexChosen(), steps % 6);
    EXPECT_TRUE(LoadingShown(gp));
    // Accepting runs the curtain, then home.
    Advance(2.6);
    ASSERT_TRUE(DressingShown(gp));
    Advance(2.5);
    ASSERT_TRUE(Tap("GamePlay.OnClickBackHome"));
    Advance(0.4);
    ASSERT_TRUE(Tap("ConfirmPopup.OnClickOK"));
    Advance(1.2);
    EXPECT_FALSE(gp.ActiveInHierarchy());
    EXPECT_TRUE(FindLive<fw::Home>()->ActiveInHierarchy());
}

TEST_F(BattleTest, HeadCategoriesZoomAndANewZoomReplacesTheRunningOne) {
    fw::GamePlay& gp = StartBattle();
    ToDressing(gp);
    eng::Node* stage = gp.Find("dollShadow");
    eng::Vec3 home = stage->LocalPosition();
    auto* dc = fw::DataCenter::Instance();
    gp.LoadItemButton(fw::Configs::HAIR);
    Advance(0.82);
    EXPECT_NEAR(stage->LocalPosition().y, dc->_listPosEffect[1].y, 0.5f);
    EXPECT_NEAR(stage->LocalScale().x, dc->_listScaleEffect[1].x, 1e-3f);
    gp.LoadItemButton(fw::Configs::EYES);   // another head category stays close up
    Advance(0.82);
    EXPECT_NEAR(stage->LocalScale().x, dc->_listScaleEffect[1].x, 1e-3f);
    gp.LoadItemButton(fw::Configs::TOP);
    Advance(0.4);
    float midway = stage->LocalScale().x;
    EXPECT_GT(midway, 1.f);
    gp.LoadItemButton(fw::Configs::ACCESSORY);   // replaces the zoom-out from where it is
    Advance(0.02);
    // Near where it was: neither back at the close-up nor jumped to the whole doll.
    EXPECT_NEAR(stage->LocalScale().x, midway, 0.08f * (dc->_listScaleEffect[1].x - 1.f));
    gp.LoadItemButton(fw::Configs::SHOES);
    Advance(0.82);
    EXPECT_NEAR(stage->LocalPosition().y, home.y, 0.5f);
    EXPECT_NEAR(stage->LocalScale().x, 1.f, 1e-3f);
}

TEST_F(BattleTest, PreviewLockedUntilARealItemIsWorn) {
    fw::GamePlay& gp = StartBattle();
    ToDressing(gp);
    Advance(2.5);
    EXPECT_FALSE(gp.PreviewBtn()->Interactable());
    // The base skin is not a real item; a second owned skin is.
    fw::ItemBtn* base = ItemButton(gp, "skin00");
    fw::ItemBtn* other = ItemButton(gp, "skin01");
    ASSERT_TRUE(base && other);
    other->OnClickBtn();
    EXPECT_TRUE(gp.PreviewBtn()->Interactable());
    base->OnClickBtn();
    EXPECT_TRUE(gp.PreviewBtn()->Interactable());
    // Locked again at the next battle's start, even though the doll wore items.
    BackHome();
    ASSERT_TRUE(Tap("Home.OnClickBattle"));
    ToDressing(gp);
    EXPECT_FALSE(gp.PreviewBtn()->Interactable());
}

TEST_F(BattleTest, RandomOutfitOpensThePreview) {
    fw::GamePlay& gp = StartBattle();
    ToDressing(gp);
    Advance(2.5);
    ASSERT_FALSE(gp.PreviewBtn()->Interactable());
    ASSERT_TRUE(Tap("GamePlay.OnClickRandomSkin"));
    EXPECT_TRUE(gp.PreviewBtn()->Interactable());
    EXPECT_TRUE(Tap("GamePlay.OnClickPreview"));
}

// The next battle's list is built for the doll it starts with, not the one the last battle left.
TEST_F(BattleTest, SecondBattleMarksTheItemTheDollWears) {
    fw::GamePlay& gp = StartBattle();
    ToDressing(gp);
    Advance(2.5);
    fw::ItemBtn* other = ItemButton(gp, "skin01");
    ASSERT_NE(other, nullptr);
    other->OnClickBtn();
    BackHome();
    ASSERT_TRUE(Tap("Home.OnClickBattle"));
    ToDressing(gp);
    const std::string worn = gp.DollGamePlay()->GetDollData()[fw::Configs::SKIN];
    int chosen = 0;
    for (const auto& c : gp.Content()->Children()) {
        auto* b = dynamic_cast<fw::ItemBtn*>(c.get());
        if (!b) continue;
        EXPECT_EQ(b->IsChosen(), b->SkinLink() == worn) << b->SkinName() << " with " << worn;
        chosen += b->IsChosen();
    }
    EXPECT_EQ(chosen, 1);
}

// "Let's go!" while the recommendation is still opening closes it once the opening ends.
TEST_F(BattleTest, LetsGoDuringTheRecommendationsOpeningClosesIt) {
    fw::GamePlay& gp = StartBattle();
    Advance(gp.NumberRandom() * 0.1 + 2.5 + 0.1);
    auto* recommend = fw::UIManager::Instance()->GetRecommendPopup();
    ASSERT_TRUE(recommend && recommend->ActiveInHierarchy());
    ASSERT_FALSE(recommend->IsAllowClick()) << "still opening";
    ASSERT_TRUE(Tap("RecommendPopup.OnClickStart"));
    Advance(0.8);
    EXPECT_FALSE(recommend->ActiveInHierarchy());
    EXPECT_TRUE(DressingShown(gp));
}

// Home accepted while the loading's last second runs: the recommendation it was about to open
// never shows over home.
TEST_F(BattleTest, LeavingDuringTheLoadingOpensNothingOverHome) {
    fw::GamePlay& gp = StartBattle();
    Advance(gp.NumberRandom() * 0.1 + 2.0);
    ASSERT_TRUE(LoadingShown(gp));
    ASSERT_TRUE(Tap("GamePlay.OnClickBackHome"));
    Advance(0.4);
    ASSERT_TRUE(Tap("ConfirmPopup.OnClickOK"));
    auto* recommend = fw::UIManager::Instance()->GetRecommendPopup();
    for (int frame = 0; frame < 180; ++frame) {
        Advance(1.0 / 60.0);
        if (!gp.ActiveInHierarchy()) {
            ASSERT_FALSE(recommend->ActiveInHierarchy()) << "frame " << frame;
        }
    }
    EXPECT_FALSE(gp.ActiveInHierarchy());
    EXPECT_TRUE(FindLive<fw::Home>()->ActiveInHierarchy());
}

TEST_F(BattleTest, PreviewEventOnlyOnFirstPreviewEver) {
    fw::GamePlay& gp = StartBattle();
    ToDressing(gp);
    Advance(2.5);
    gp.ChangeSaveBtnBg(1);
    ASSERT_TRUE(Tap("GamePlay.OnClickPreview"));
    ASSERT_TRUE(Tap("GamePlay.OnClickFinalCheckBack"));
    ASSERT_TRUE(Tap("GamePlay.OnClickPreview"));
    EXPECT_EQ(CountOf(EventNames(DataDir()), "preview_battle"), 1);
    EXPECT_EQ(Prefs().GetInt("previewBattleCount", 0), 1);
}

TEST_F(BattleTest, SendShowcaseScoringResultAndNoThanks) {
    fw::GamePlay& gp = StartBattle();
    ToDressing(gp);
    Advance(2.5);
    gp.ChangeSaveBtnBg(1);
    ASSERT_TRUE(Tap("GamePlay.OnClickPreview"));
    ASSERT_TRUE(Tap("GamePlay.OnClickSend"));
    auto* show = FindFirst<fw::FakeOnlinePopup>(Engine().SceneRoot());
    ASSERT_TRUE(show && show->ActiveInHierarchy());
    int clock = show->CountDownTimeLeft();
    ASSERT_TRUE(clock == 2 || clock == 3);
    // The dressing screen's background shows beneath the opening showcase, and goes once it is
    // covered; the next session shows it again.
    auto* bg = gp.FindAs<eng::Image>("bg");
    ASSERT_NE(bg, nullptr);
    EXPECT_TRUE(bg->ActiveInHierarchy());
    Advance(1.05);
    EXPECT_FALSE(bg->ActiveInHierarchy());
    Advance(clock - 1.1);
    auto* score = FindFirst<fw::ScoreBattle>(Engine().SceneRoot());
    ASSERT_NE(score, nullptr);
    EXPECT_FALSE(score->ActiveInHierarchy());
    Advance(0.1);
    EXPECT_EQ(Run("text FakeOnlinePopup/timeText").value("text", ""), "0:0");
    ASSERT_TRUE(score->ActiveInHierarchy());
    int bot = score->PlayerMaxScore()[1];
    int margin = score->PlayerMaxScore()[0] - bot;
    EXPECT_GE(bot, 100);
    EXPECT_LE(bot, 199);
    EXPECT_GE(margin, 10);
    EXPECT_LE(margin, 49);
    EXPECT_EQ(Prefs().GetInt("numMatches", 0), 1);

    // Two visible steps: below half after the first, the finals after the second.
    Advance(1.02);
    EXPECT_LT(score->PlayerScore()[0], score->PlayerMaxScore()[0] / 2);
    EXPECT_LT(score->PlayerScore()[1], score->PlayerMaxScore()[1] / 2);
    Advance(1.0);
    EXPECT_EQ(score->PlayerScore()[0], score->PlayerMaxScore()[0]);
    EXPECT_EQ(score->PlayerScore()[1], score->PlayerMaxScore()[1]);
    Advance(1.1);   // the bar has arrived at the bot's final share
    float share = static_cast<float>(bot) / static_cast<float>(bot + bot + margin);
    const auto& range = score->EnemyRange();
    EXPECT_NEAR(score->ProgressBar()->Width(), range[0] + (range[2] - range[0]) * share, 0.5f);

    auto* win = FindFirst<fw::Win>(Engine().SceneRoot());
    ASSERT_NE(win, nullptr);
    Advance(2.8);   // 5.9 s after set-up
    EXPECT_FALSE(win->ActiveInHierarchy());
    Advance(0.15);
    ASSERT_TRUE(win->ActiveInHierarchy());
    EXPECT_EQ(score->Feed()->Comments().ChildCount(), 0);
    EXPECT_EQ(Prefs().GetInt("completedLevel", 0), 1);
    EXPECT_EQ(Prefs().GetInt("numWin", 0), 1);

    // No-thanks: hidden for a second, then exactly 40 gems and 100 hearts.
    EXPECT_FALSE(win->NoThanksBtn()->ActiveSelf());
    Advance(1.0);
    ASSERT_TRUE(win->NoThanksBtn()->ActiveSelf());
    ASSERT_TRUE(Tap("Win.OnClickNothank"));
    EXPECT_EQ(fw::UserData::GetGem(), 40);
    EXPECT_EQ(fw::UserData::GetHeart(), 100);
    Tap("Win.OnClickNothank");   // a second press pays nothing
    EXPECT_EQ(fw::UserData::GetGem(), 40);
    Advance(1.55);
    EXPECT_FALSE(win->ActiveInHierarchy());
    auto* home = FindLive<fw::Home>();
    ASSERT_TRUE(home && home->ActiveInHierarchy());
    EXPECT_EQ(eng::Audio::Get().CurrentMusic(), "home");
    // The fly-in lands on the stored values.
    Advance(4.0);
    EXPECT_EQ(home->FindAs<eng::Text>("gemText")->GetText(), "40");
    EXPECT_EQ(home->FindAs<eng::Text>("heartText")->GetText(), "100");
    EXPECT_EQ(fw::UserData::GetGem(), 40);
    EXPECT_EQ(fw::UserData::GetHeart(), 100);
    ASSERT_TRUE(Tap("Home.OnClickBattle"));
    ToDressing(gp);
    EXPECT_TRUE(bg->ActiveInHierarchy());
}

// One battle, step by step, as pictures in the build folder (battle-tour/) for looking at.
TEST_F(BattleTest, PicturesOfEveryStep) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(FW_BINARY_DIR) / "battle-tour";
    fs::create_directories(dir);
    std::vector<std::pair<std::string, eng::RgbImage>> shots;
    auto shot = [&](const std::string& name) {
        eng::RgbImage picture = Engine().Screenshot();
        std::string file = (dir / (name + ".png")).string();
        ASSERT_TRUE(picture.SavePng(file)) << file;
        shots.emplace_back(name, std::move(picture));
    };
    fw::GamePlay& gp = StartBattle();
    Advance(1.0);
    shot("1_roll");
    ToDressing(gp);
    Advance(2.5);
    gp.LoadItemButton(fw::Configs::DRESS);
    if (auto* dress = ItemButton(gp, "dress01")) dress->OnClickBtn();
    Advance(1.0);
    shot("2_dressing");
    ASSERT_TRUE(Tap("GamePlay.OnClickPreview"));
    Advance(0.5);
    shot("3_final_check");
    ASSERT_TRUE(Tap("GamePlay.OnClickSend"));
    auto* show = FindFirst<fw::FakeOnlinePopup>(Engine().SceneRoot());
    ASSERT_NE(show, nullptr);
    int clock = show->CountDownTimeLeft();
    Advance(1.5);
    shot("4_showcase");
    Advance(clock - 1.5 + 2.5);
    shot("5_scoring");
    Advance(4.0);
    shot("6_result");
    // Every step shows a screen of its own: a good share of its pixels differ from the step
    // before, and none is a blank fill.
    auto share = [](const eng::RgbImage& a, const eng::RgbImage& b) {
        size_t differing = 0, probed = 0;
        for (size_t i = 0; i + 2 < a.pixels.size() && i + 2 < b.pixels.size(); i += 3 * 97) {
            ++probed;
            differing += std::abs(a.pixels[i] - b.pixels[i]) + std::abs(a.pixels[i + 1] - b.pixels[i + 1]) +
                             std::abs(a.pixels[i + 2] - b.pixels[i + 2]) > 24;
        }
        return probed ? static_cast<double>(differing) / static_cast<double>(probed) : 0.0;
    };
    ASSERT_EQ(shots.size(), 6u);
    for (size_t i = 0; i < shots.size(); ++i) {
        const eng::RgbImage& picture = shots[i].second;
        eng::RgbImage flat = picture;
        for (size_t k = 0; k + 2 < flat.pixels.size(); k += 3) {
            flat.pixels[k] = picture.pixels[0];
            flat.pixels[k + 1] = picture.pixels[1];
            flat.pixels[k + 2] = picture.pixels[2];
        }
        EXPECT_GT(share(picture, flat), 0.2) << shots[i].first << " is one colour";
        if (i > 0) {
            EXPECT_GT(share(picture, shots[i - 1].second), 0.1) << shots[i].first << " looks like " << shots[i - 1].first;
        }
    }
}

}  // namespace
