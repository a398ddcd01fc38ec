// The popup base's click guard and sequencing, the curtain, toasts and the popup manager's openers.
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Image.h"
#include "ui/Popup.h"
#include "platform/engine/Text.h"
#include "ui/ConfirmPopup.h"
#include "ui/LanguagePopup.h"
#include "ui/SettingButton.h"
#include "ui/SettingPopup.h"
#include "ui/Toast.h"
#include "ui/Transition.h"
#include "UiFixture.h"

namespace {

using uitest::UiFixture;

// The smallest template these tests need: an Image named mask and a CanvasGroup named panel,
// reached through Mask() and Panel(). The nested braces make nlohmann build an array of two
// objects.
const nlohmann::json kPopup = {
    {"type", "Popup"}, {"name", "TestPopup"},
    {"children", {{{"type", "Image"}, {"name", "mask"}}, {{"type", "CanvasGroup"}, {"name", "panel"}}}}};

class PopupTest : public UiFixture {
protected:
    // Returns a popup whose opening has ended. The click guard is shut while a popup opens, so
    // IsAllowClick being true after 0.4 s is the sign that the tweens are done.
    fw::Popup* OpenPopup() {
        auto* p = BuildAs<fw::Popup>(kPopup);
        p->Reset();
        p->OnFadeIn();
        Advance(0.4);
        EXPECT_TRUE(p->IsAllowClick());
        return p;
    }
};

TEST_F(PopupTest, FadeInEndsOpenWithMaskAtTargetAlpha) {
    auto* p = OpenPopup();
    EXPECT_FLOAT_EQ(p->Mask()->Alpha(), p->TargetAlpha());
    EXPECT_FLOAT_EQ(p->Panel()->Alpha(), 1.f);
    EXPECT_EQ(p->Panel()->LocalScale(), eng::Vec3(1.f));
}

TEST_F(PopupTest, SecondClosePressDuringClosingRunsCallbackOnce) {
    auto* p = OpenPopup();
    int calls = 0;
    // The first press shuts the guard; the second, 0.1 s into the closing, is dropped together
    // with its callback. Once the popup is hidden the guard is open again, so it can be reused.
    p->OnClickHide([&] { ++calls; });
    EXPECT_FALSE(p->IsAllowClick());
    Advance(0.1);
    p->OnClickHide([&] { ++calls; });
    Advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(p->ActiveSelf());
    EXPECT_TRUE(p->IsAllowClick());
}

TEST_F(PopupTest, CloseWithoutCallbackClosesNormally) {
    auto* p = OpenPopup();
    // An empty std::function throws when called, so the closing has to test for it first.
    p->OnClickHide(nullptr);
    Advance(0.4);
    EXPECT_FALSE(p->ActiveSelf());
    EXPECT_TRUE(p->IsAllowClick());
}

// The closing ends with the popup hidden even though its callback activated it and started an
// opening. A caller that wants the same popup back has to show it after the close is over, which
// the open guard then permits.
TEST_F(PopupTest, CloseCallbackThatReopensLeavesThePopupHidden) {
    auto* p = OpenPopup();
    bool reopened = false;
    p->OnClickHide([&] {
        p->SetActive(true);
        p->OnFadeIn();
        reopened = !p->IsAllowClick();   // the reopening passed the guard and started
    });
    Advance(1.0);
    EXPECT_TRUE(reopened);
    EXPECT_FALSE(p->ActiveSelf());
    EXPECT_TRUE(p->IsAllowClick());
}

TEST_F(PopupTest, NormalHideDuringOpeningLeavesGuardOpen) {
    auto* p = BuildAs<fw::Popup>(kPopup);
    p->OnFadeIn();
    Advance(0.1);
    // The opening is cut short, so its normal end cannot free the guard; NormalHide has to. The
    // later check shows that no leftover of the opening shuts it again.
    p->NormalHide();
    EXPECT_FALSE(p->ActiveSelf());
    EXPECT_TRUE(p->IsAllowClick());
    Advance(0.5);
    EXPECT_TRUE(p->IsAllowClick());
}

TEST_F(PopupTest, OpeningRequestWhileClosingIsIgnored) {
    auto* p = OpenPopup();
    p->OnClickHide(nullptr);
    Advance(0.1);
    const float closingScale = p->Panel()->LocalScale().x;
    const float closingMask = p->Mask()->Alpha();
    p->SetActive(true);   // what the manager does before the opening
    p->OnFadeIn();
    // Not reopened: the panel stays where the closing has it, the mask goes on fading out.
    EXPECT_FLOAT_EQ(p->Panel()->LocalScale().x, closingScale);
    Advance(1.0 / 60);
    EXPECT_LT(p->Mask()->Alpha(), closingMask);
    Advance(0.5);
    EXPECT_FALSE(p->ActiveSelf());
    EXPECT_TRUE(p->IsAllowClick());
}

TEST_F(PopupTest, CloseAskedWhileOpeningRunsWhenTheOpeningEnds) {
    auto* p = BuildAs<fw::Popup>(kPopup);
    int closed = 0;
    p->OnFadeIn();
    Advance(0.1);
    // During an opening the request is kept rather than dropped: the opening ends within 0.35 s,
    // and the closing follows by itself.
    p->OnClickHide([&] { ++closed; });
    EXPECT_TRUE(p->ActiveSelf());
    Advance(0.25);   // opened
    Advance(0.4);    // and closed
    EXPECT_FALSE(p->ActiveSelf());
    EXPECT_EQ(closed, 1);
    // Hidden at once during an opening: the close asked for meanwhile is dropped.
    p->SetActive(true);
    p->OnFadeIn();
    p->OnClickHide([&] { ++closed; });
    p->NormalHide();
    // Long enough for the rest of the opening and a whole closing, so a close still waiting would
    // have raised the count to 2.
    Advance(0.8);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupTest, PopupTweensRunOnRealTime) {
    auto* p = BuildAs<fw::Popup>(kPopup);
    Engine().time().SetTimeScale(0.5f);
    p->OnFadeIn();
    Advance(0.4);   // 0.4 s of frames, 0.2 s of game time
    EXPECT_TRUE(p->IsAllowClick());
    EXPECT_FLOAT_EQ(p->Panel()->Alpha(), 1.f);
    Engine().time().SetTimeScale(1.f);
}

class TransitionTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        t = eng::Layouts::InstantiateAs<fw::Transition>("Prefabs/Transition", Engine().SceneRoot());
    }
    fw::Transition* t = nullptr;
};

// The slide-in is over by 1.02 s and has run the callback. The hold lasts to about 1.3 s, so at
// 1.27 s the slider is still centred; the slide-out ends near 1.8 s, and at 1.87 s it is inactive.
TEST_F(TransitionTest, CoversRunsCallbackHoldsAndUncovers) {
    int covered = 0;
    t->MoveIn(0.3f, [&] { ++covered; });
    EXPECT_TRUE(t->Slider()->ActiveSelf());
    Advance(1.02);
    EXPECT_EQ(covered, 1);
    EXPECT_EQ(t->Slider()->AnchoredPosition(), eng::Vec2(0, 0));
    Advance(0.25);   // still holding
    EXPECT_EQ(t->Slider()->AnchoredPosition(), eng::Vec2(0, 0));
    Advance(0.6);    // 0.3 hold + 0.5 slide-out
    EXPECT_FALSE(t->Slider()->ActiveSelf());
    EXPECT_EQ(covered, 1);
}

TEST_F(TransitionTest, MoveInDuringASlideRestartsAndSchedulesItsOwnSlideOut) {
    int first = 0, second = 0;
    t->MoveIn(0.3f, [&] { ++first; });
    Advance(0.5);
    // Interrupts the first slide-in at 0.5 s: position and scale go back to the start, and the
    // first callback is lost with its slide. Callers cannot count on their callback if another
    // MoveIn follows.
    t->MoveIn(0.3f, [&] { ++second; });
    EXPECT_EQ(t->Slider()->AnchoredPosition(), t->SetUpPos()[1]);
    EXPECT_EQ(t->Slider()->LocalScale(), eng::Vec3(0.5f));
    Advance(1.02);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(first, 0);   // its slide was stopped before it covered the screen
    Advance(0.9);
    EXPECT_FALSE(t->Slider()->ActiveSelf());

    // During the slide-out of one MoveIn, another starts over and uncovers by itself again.
    t->MoveIn(0.3f, nullptr);
    // 1.4 s lies between the start of the slide-out near 1.3 s and its end near 1.8 s. An old
    // slide-out left running would hide the slider under the new MoveIn.
    Advance(1.4);
    t->MoveIn(0.3f, [&] { ++second; });
    EXPECT_TRUE(t->Slider()->ActiveSelf());
    Advance(1.02);
    EXPECT_EQ(second, 2);
    Advance(0.9);
    EXPECT_FALSE(t->Slider()->ActiveSelf());
}

class ManagerTest : public UiFixture {
protected:
    // A toast marked for destruction can still be among the children, so it is left out of the
    // count.
    int Toasts() {
        int n = 0;
        for (const auto& c : Ui()->Children()) {
            if (auto* toast = dynamic_cast<fw::Toast*>(c.get()); toast && !toast->IsDestroying()) ++n;
        }
        return n;
    }
};

TEST_F(ManagerTest, CreatesItsPopupsHiddenUnderThePopupLayer) {
    auto* ui = Ui();
    ASSERT_NE(ui->GetSettingPopup(), nullptr);
    ASSERT_NE(ui->GetConfirmPopup(), nullptr);
    ASSERT_NE(ui->GetLanguagePopup(), nullptr);
    for (const auto& c : ui->PopupParent()->Children()) {
        EXPECT_FALSE(c->ActiveSelf()) << c->Name();
        if (auto* p = dynamic_cast<fw::Popup*>(c.get())) {
            EXPECT_FLOAT_EQ(p->Mask()->Alpha(), 0.f) << c->Name();
        }
    }
}

// A popup template whose root is not its class is bad content and stops the start.
class BrokenPopupTest : public ManagerTest {
protected:
    // Leaves the boot to the test, since the override folder has to be filled before the content
    // is read.
    BrokenPopupTest() { bootOnSetUp = false; }
};

TEST_F(BrokenPopupTest, APopupTemplateWithoutItsClassIsAContentError) {
    overrideContent = DataDir() + "/content";
    std::filesystem::create_directories(overrideContent + "/Popups");
    std::ofstream(overrideContent + "/Popups/RatingPopup.json") << R"({"type": "Node", "name": "RatingPopup"})";
    Boot();
    try {
        Ui();
        FAIL() << "the popup manager was built";
    } catch (const eng::ContentError& e) {
        EXPECT_EQ(e.File(), "Popups/RatingPopup");
        EXPECT_NE(std::string(e.what()).find("its root is a Node"), std::string::npos) << e.what();
    }
}

// Toast "one" starts at 0 s and "three" at 0.65 s, so both are alive at the second count; they end
// at 2 s and 2.65 s, and the last count is taken at 2.75 s. "two" falls within the throttle and is
// dropped, not queued.
TEST_F(ManagerTest, ToastsWithinThrottleShowOnceAndALaterOneShows) {
    Ui()->ShowToast("one");
    Ui()->ShowToast("two");
    EXPECT_EQ(Toasts(), 1);
    Advance(0.65);
    Ui()->ShowToast("three");
    EXPECT_EQ(Toasts(), 2);   // the first is still rising
    Advance(2.1);
    EXPECT_EQ(Toasts(), 0);   // each destroys itself after its 2 s
}

TEST_F(ManagerTest, OpeningAnOpenPopupReplaysItsOpeningAndSetUp) {
    auto* ui = Ui();
    auto* user = fw::UserData::Instance();
    user->SetIsMusic(true);
    ui->ShowSettingPopup();
    Advance(0.4);
    auto* musicBtn = ui->GetSettingPopup()->ListBtn().at(0);
    ASSERT_EQ(musicBtn->state, fw::Configs::MUSIC);
    EXPECT_TRUE(musicBtn->Icon(1)->ActiveSelf());

    user->SetIsMusic(false);
    ui->ShowSettingPopup();
    auto* popup = ui->GetSettingPopup();
    EXPECT_EQ(popup->Panel()->LocalScale(), eng::Vec3(1.5f));   // from the closed layout again
    EXPECT_FLOAT_EQ(popup->Mask()->Alpha(), 0.f);
    EXPECT_TRUE(musicBtn->Icon(0)->ActiveSelf());              // set-up ran with the new state
    Advance(0.4);
    EXPECT_TRUE(popup->IsAllowClick());
}

TEST_F(ManagerTest, ConfirmRunsTheChosenActionOnceAtThePressAndCloses) {
    auto* ui = Ui();
    int accepted = 0, declined = 0;
    ui->ShowConfirmPopup("Leave?", [&] { ++accepted; }, [&] { ++declined; });
    Advance(0.4);
    auto* popup = ui->GetConfirmPopup();
    EXPECT_EQ(popup->QuestionText()->GetText(), "Leave?");
    // The action runs inside the press, and the press shuts the guard, so the second OK and the
    // Cancel during the closing do nothing.
    popup->OnClickOK();
    EXPECT_EQ(accepted, 1);   // before the closing animation
    popup->OnClickOK();       // a double tap
    popup->OnClickCancel();
    Advance(0.4);
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(declined, 0);
    EXPECT_FALSE(popup->ActiveSelf());

    // The same popup object is used again: declined staying 0 shows that the earlier actions were
    // replaced and not kept.
    ui->ShowConfirmPopup("Again?", nullptr, nullptr);   // empty actions are skipped
    Advance(0.4);
    popup->OnClickCancel();
    Advance(0.4);
    EXPECT_FALSE(popup->ActiveSelf());
    EXPECT_EQ(declined, 0);
}

TEST_F(ManagerTest, ANewPopupOpensInFrontAndBothStayOpen) {
    auto* ui = Ui();
    ui->ShowSettingPopup();
    Advance(0.4);
    ui->ShowLanguagePopup();
    Advance(0.4);
    auto* layer = ui->PopupParent();
    // Being in front means holding the last place among the layer's children, so opening a popup
    // has to move it there.
    EXPECT_EQ(layer->Child(layer->ChildCount() - 1), static_cast<eng::Node*>(ui->GetLanguagePopup()));
    EXPECT_TRUE(ui->GetSettingPopup()->ActiveSelf());
    EXPECT_TRUE(ui->GetLanguagePopup()->ActiveSelf());
}

}  // namespace
