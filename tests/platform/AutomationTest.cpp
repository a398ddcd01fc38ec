/*
 * Sends text commands to the automation interface and checks both the JSON reply and what changed
 * in the engine. The fixture builds a small home screen whose handlers record each press in its
 * members, so a test can tell a reply that claims success from a press that arrived. Buttons are
 * found by handler name and pressed only where a player could reach them; otherwise the reply has
 * "ok" false and nothing is pressed. State carries on from one command to the next within a test,
 * so the order of commands matters to the expected counts and times.
 */
#include <fstream>

#include "PlatformFixture.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

using namespace eng;
using platformtest::PlatformTest;
using nlohmann::json;

namespace {

class AutomationTest : public PlatformTest {
protected:
    void SetUp() override {
        // The base comes first because the automation object and the scene need its engine.
        PlatformTest::SetUp();
        bot_ = std::make_unique<Automation>(E());
        auto* home = Add<Node>("Home");
        home->SetSize({1080, 1920});
        home->RegisterHandler("Home.OnClickBattle", [this] { ++battle_; });
        home->RegisterHandler("Home.OnClickShop", [this](int arg) { shopArgs_.push_back(arg); });
        // Two buttons share one handler at x -300 and 300 and differ only in the argument, 10 or
        // 11, which tells which one was pressed.
        for (int i = 0; i < 2; ++i) {
            auto* b = Add<Button>("shopBtn" + std::to_string(i), home);
            b->SetSize({200, 100});
            b->SetAnchoredPosition({-300.f + 600.f * i, -500});
            b->SetHandler("Home.OnClickShop", 10 + i);
        }
        // Left without a position, it sits at the canvas centre; the mask and coordinate tests
        // rely on that.
        battleBtn_ = Add<Button>("battleBtn", home);
        battleBtn_->SetSize({400, 150});
        battleBtn_->SetHandler("Home.OnClickBattle");
        auto* label = Add<Text>("label", battleBtn_);
        label->SetText("Battle");
    }
    json Run(const std::string& line) { return bot_->Execute(line); }

    std::unique_ptr<Automation> bot_;
    Button* battleBtn_ = nullptr;
    int battle_ = 0;
    std::vector<int> shopArgs_;
};

}  // namespace

TEST_F(AutomationTest, TapPressesTheNthButtonThroughHitTesting) {
    EXPECT_EQ(Run("tap Home.OnClickBattle")["ok"], true);
    EXPECT_EQ(battle_, 1);
    // The index counts from 0 among buttons with this handler and defaults to 0, so these two taps
    // record 11 and then 10.
    EXPECT_EQ(Run("tap Home.OnClickShop 1")["ok"], true);
    EXPECT_EQ(Run("tap Home.OnClickShop")["ok"], true);
    EXPECT_EQ(shopArgs_, (std::vector<int>{11, 10}));

    json missing = Run("tap Home.OnClickShop 2");
    EXPECT_EQ(missing["ok"], false);
    // A disabled button is refused even though nothing covers it.
    battleBtn_->SetInteractable(false);
    EXPECT_EQ(Run("tap Home.OnClickBattle")["ok"], false);
}

TEST_F(AutomationTest, TapFailsOnACoveredButtonAndButtonsListsOnlyReachableOnes) {
    auto* mask = Add<Image>("popupMask");
    // Centred, it spans y -300 to 300, while the shop buttons reach only from -550 to -450.
    mask->SetSize({1080, 600});   // covers the battle button, not the shop buttons
    json r = Run("tap Home.OnClickBattle");
    EXPECT_EQ(r["ok"], false);
    // The error names the node in the way.
    EXPECT_NE(r["error"].get<std::string>().find("popupMask"), std::string::npos);
    EXPECT_EQ(battle_, 0);

    json list = Run("buttons");
    ASSERT_EQ(list["ok"], true);
    // Both shop buttons are reachable, yet their shared handler is listed once.
    EXPECT_EQ(list["buttons"], json::array({"Home.OnClickShop"}));
    mask->SetActive(false);
    EXPECT_EQ(Run("buttons")["buttons"], json::array({"Home.OnClickShop", "Home.OnClickBattle"}));
}

TEST_F(AutomationTest, TapAtAndWhere) {
    // The battle button is at the canvas centre: window pixel (270, 480) of a 540x960 window.
    json w = Run("where Home.OnClickBattle");
    EXPECT_EQ(w["x"], 270);
    EXPECT_EQ(w["y"], 480);
    // This command takes canvas units, where the centre is (540, 960), unlike the window pixels
    // that "where" returns.
    json at = Run("tap-at 540 960");
    EXPECT_EQ(at["ok"], true);
    EXPECT_EQ(at["handler"], "Home.OnClickBattle");
    EXPECT_EQ(battle_, 1);
    EXPECT_EQ(Run("tap-at 5 5")["hit"], nullptr);
    EXPECT_EQ(Run("tap-at x 5")["ok"], false);
}

TEST_F(AutomationTest, AdvanceClockFocusTextActivePrefs) {
    json a = Run("advance 0.5");
    EXPECT_EQ(a["ok"], true);
    EXPECT_NEAR(a["time"].get<double>(), 0.5, 1e-6);
    // Half a second runs as 30 frames of 1/60 second.
    EXPECT_EQ(a["frame"], 30);
    EXPECT_EQ(Run("advance -1")["ok"], false);
    EXPECT_EQ(Run("advance nan")["ok"], false);

    int64_t before = E().time().UtcNow();
    // Moves the UTC clock a day ahead without running the game, so the frame count stays at 30.
    json c = Run("clock 86400");
    EXPECT_EQ(c["ok"], true);
    EXPECT_GE(E().time().UtcNow() - before, 86400);
    EXPECT_EQ(E().time().FrameCount(), 30);   // no frames ran

    std::vector<bool> seen;
    E().AddFocusListener([&](bool f) { seen.push_back(f); });
    EXPECT_EQ(Run("focus lost")["ok"], true);
    EXPECT_EQ(Run("focus gained")["ok"], true);
    EXPECT_EQ(Run("focus maybe")["ok"], false);
    // The rejected word reached no listener.
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));

    EXPECT_EQ(Run("text Home/battleBtn/label")["text"], "Battle");
    EXPECT_EQ(Run("text Home/battleBtn")["text"], "Battle");   // a button answers with its label
    EXPECT_EQ(Run("text Home/nothing")["ok"], false);
    EXPECT_EQ(Run("active Home/battleBtn")["active"], true);
    battleBtn_->SetActive(false);
    // The label was never switched off itself; its parent's state counts.
    EXPECT_EQ(Run("active Home/battleBtn/label")["active"], false);
    // A missing node is an answer here, inactive and not existing, whereas "text" treats one as an
    // error.
    json gone = Run("active Home/ghost");
    EXPECT_EQ(gone["active"], false);
    EXPECT_EQ(gone["exists"], false);

    E().prefs().SetInt("gem", 40);
    E().prefs().SetString("userName", "Mai");
    EXPECT_EQ(Run("prefs gem")["value"], 40);
    EXPECT_EQ(Run("prefs userName")["value"], "Mai");
    EXPECT_EQ(Run("prefs nothing")["value"], nullptr);
}

TEST_F(AutomationTest, ScreenshotQuitAndErrors) {
    std::string file = dir_ + "/shot.png";
    json s = Run("screenshot " + file);
    ASSERT_EQ(s["ok"], true);
    RgbImage img;
    ASSERT_TRUE(RgbImage::LoadPng(file, img));
    // The picture has the window's size, not the 1080 x 1920 of the canvas.
    EXPECT_EQ(img.width, 540);
    EXPECT_EQ(img.height, 960);
    // Missing folders are not created for a screenshot; the command fails.
    EXPECT_EQ(Run("screenshot " + dir_ + "/no/such/folder/x.png")["ok"], false);

    EXPECT_EQ(Run("dance")["ok"], false);
    EXPECT_NE(Run("dance")["error"].get<std::string>().find("unknown command"), std::string::npos);
    EXPECT_EQ(Run("")["ok"], false);

    EXPECT_EQ(Run("quit")["ok"], true);
    // Quitting only raises a request, so the engine can still be asked afterwards.
    EXPECT_TRUE(E().QuitRequested());
}

TEST_F(AutomationTest, ButtonsOffTheScreenCannotBeTapped) {
    // The button is 400 wide, so its left edge lies at 1800, far past the canvas edge at 540.
    battleBtn_->SetAnchoredPosition({2000, 0});   // slid out to the right, as a closed panel is
    json r = Run("tap Home.OnClickBattle");
    EXPECT_EQ(r["ok"], false);
    EXPECT_NE(r["error"].get<std::string>().find("off the screen"), std::string::npos);
    EXPECT_EQ(Run("buttons")["buttons"], json::array({"Home.OnClickShop"}));
}

TEST_F(AutomationTest, KeyBackPressesTheFrontmostReachableBackButton) {
    int homeBack = 0, popupClose = 0;
    auto* back = AddButton("backBtn", {-450, 800}, {120, 120}, &homeBack);
    back->SetBack(true);
    // Added after the home back button, so it lies in front and blocks it.
    auto* popup = Add<Image>("popup");
    popup->SetSize({1080, 1920});   // its mask covers the screen
    auto* close = AddButton("closeBtn", {400, 600}, {120, 120}, &popupClose, popup);
    close->SetBack(true);

    json r = Run("key back");
    EXPECT_EQ(r["ok"], true);
    EXPECT_EQ(r["pressed"], "closeBtn");
    EXPECT_EQ(popupClose, 1);
    EXPECT_EQ(homeBack, 0);

    close->SetActive(false);   // a popup without a close button (scoring): the key does nothing
    EXPECT_EQ(Run("key back")["pressed"], nullptr);
    popup->SetActive(false);
    Run("key back");
    // Exactly 1 shows that neither earlier key press got through the popup to this button.
    EXPECT_EQ(homeBack, 1);
    EXPECT_EQ(Run("key forward")["ok"], false);
}
