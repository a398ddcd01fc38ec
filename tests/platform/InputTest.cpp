#include "PlatformFixture.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/InputField.h"
#include "platform/engine/LayoutGroup.h"
#include "platform/engine/ScrollView.h"

using namespace eng;
using platformtest::PlatformTest;

using InputTest = PlatformTest;

TEST_F(InputTest, TopmostNodeTakesThePressSoAMaskBlocksTheButtonUnderIt) {
    int clicks = 0;
    Button* b = AddButton("play", {0, 0}, {300, 120}, &clicks);
    EXPECT_EQ(D().HitTest(Root(), C({0, 0})), b);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    auto* mask = Add<Image>("mask");
    mask->SetAnchors({0, 0}, {1, 1});
    mask->SetSizeDelta({0, 0});
    mask->SetColor({0, 0, 0, 0});   // invisible, still blocking
    EXPECT_EQ(D().HitTest(Root(), C({0, 0})), mask);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    // A decorative picture that does not take input lets the press through.
    mask->SetRaycastTarget(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 2);
}

TEST_F(InputTest, CanvasGroupThatLetsInputThroughHidesItsSubtreeFromHits) {
    int under = 0, over = 0;
    AddButton("under", {0, 0}, {300, 120}, &under);
    auto* group = Add<CanvasGroup>("group");
    group->SetSize({1080, 1920});
    AddButton("over", {0, 0}, {300, 120}, &over, group);
    Tap({0, 0});
    EXPECT_EQ(over, 1);
    group->SetBlocksInput(false);
    Tap({0, 0});
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 1);
}

TEST_F(InputTest, ButtonClicksOnlyOnReleaseInsideAndWhenInteractable) {
    int clicks = 0;
    Button* b = AddButton("b", {0, 0}, {200, 200}, &clicks);
    D().PointerDown(Root(), C({0, 0}));
    EXPECT_TRUE(b->Pressed());
    EXPECT_EQ(clicks, 0);   // nothing fires on the press
    D().PointerUp(Root(), C({400, 0}));   // released outside
    EXPECT_FALSE(b->Pressed());
    EXPECT_EQ(clicks, 0);

    // A press on an icon inside the button goes to the button.
    auto* icon = Add<Image>("icon", b);
    icon->SetSize({50, 50});
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(false);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ClickActionMayDestroyItsButton) {
    int clicks = 0;
    Button* b = AddButton("b", {0, 0}, {200, 200}, &clicks);
    b->SetOnClick([b, &clicks] { ++clicks; b->DestroyImmediate(); });
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
    Tap({0, 0});
    EXPECT_EQ(clicks, 1);
}

namespace {

// A vertical scroll view of 400 units holding ten 150-unit buttons in a fitted column.
struct ScrollFixture {
    ScrollView* view;
    LayoutGroup* column;
    std::vector<Button*> items;
};

ScrollFixture MakeScroll(Node& scene, int* clicks) {
    ScrollFixture f;
    f.view = scene.AddChild(std::make_unique<ScrollView>("list"));
    f.view->SetSize({600, 400});
    f.column = f.view->Content().AddChild(std::make_unique<LayoutGroup>("column"));
    f.column->SetAnchors({0.5f, 1}, {0.5f, 1});
    f.column->SetPivot({0.5f, 1});
    f.column->SetSizeDelta({600, 0});
    f.column->SetSpacing({0, 10});
    f.column->SetFitContent(true);
    for (int i = 0; i < 10; ++i) {
        auto* b = f.column->AddChild(std::make_unique<Button>("item" + std::to_string(i)));
        b->SetSize({560, 150});
        b->SetOnClick([clicks] { ++*clicks; });
        f.items.push_back(b);
    }
    f.column->Rebuild();
    return f;
}

}  // namespace

TEST_F(InputTest, DragInsideScrollViewMovesContentAndDoesNotClick) {
    int clicks = 0;
    ScrollFixture f = MakeScroll(Scene(), &clicks);
    Vec2 start{0, 100};   // on item0
    float before = f.items[0]->WorldPosition().y;

    D().PointerDown(Root(), C(start));
    for (int i = 1; i <= 10; ++i) D().PointerMove(Root(), C({0, 100 + 20.f * i}));
    D().PointerUp(Root(), C({0, 300}));
    EXPECT_EQ(clicks, 0);
    EXPECT_NEAR(f.items[0]->WorldPosition().y - before, 200, 1);
    EXPECT_GT(f.view->NormalizedPosition(), 0.f);

    // A small wobble under the drag threshold is still a tap.
    D().PointerDown(Root(), C({0, 0}));
    D().PointerMove(Root(), C({6, 6}));
    D().PointerUp(Root(), C({6, 6}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, ScrollClampsToItsContentAndClipsHitsOutsideTheView) {
    int clicks = 0;
    ScrollFixture f = MakeScroll(Scene(), &clicks);
    f.view->DragBy({0, -5000});   // past the start
    EXPECT_FLOAT_EQ(f.view->NormalizedPosition(), 0.f);
    f.view->DragBy({0, 100000});   // past the end
    EXPECT_FLOAT_EQ(f.view->NormalizedPosition(), 1.f);
    // The last item sits at the bottom of the view, not beyond it.
    Vec2 last = f.items.back()->LocalToWorld({0, -75});
    EXPECT_NEAR(last.y, -200, 1);

    f.view->SetNormalizedPosition(0);
    // item5 is scrolled out below the view: a press there finds nothing of the list.
    Vec2 hidden{0, f.items[5]->WorldPosition().y};
    ASSERT_LT(hidden.y, -200);
    EXPECT_EQ(D().HitTest(Root(), C(hidden)), nullptr);
}

TEST_F(InputTest, WheelScrollsTheViewUnderThePointer) {
    int clicks = 0;
    ScrollFixture f = MakeScroll(Scene(), &clicks);
    D().Wheel(Root(), C({0, 0}), {0, -2});   // two notches toward the user: further down the list
    EXPECT_NEAR(f.view->NormalizedPosition() * 1190, 160, 1);
    D().Wheel(Root(), C({0, 0}), {0, 5});
    EXPECT_FLOAT_EQ(f.view->NormalizedPosition(), 0.f);
    D().Wheel(Root(), C({0, 600}), {0, -2});   // outside the view: nothing moves
    EXPECT_FLOAT_EQ(f.view->NormalizedPosition(), 0.f);
    EXPECT_EQ(clicks, 0);
}

TEST_F(InputTest, ScrollGlidesAfterAFlickAndStops) {
    int clicks = 0;
    ScrollFixture f = MakeScroll(Scene(), &clicks);
    f.view->DragBy({0, 10});
    f.view->EndDrag({0, 1500});
    float p0 = f.view->NormalizedPosition();
    E().Advance(0.2);
    float p1 = f.view->NormalizedPosition();
    EXPECT_GT(p1, p0);
    E().Advance(3);
    float p2 = f.view->NormalizedPosition();
    E().Advance(1);
    EXPECT_FLOAT_EQ(f.view->NormalizedPosition(), p2);
}

TEST_F(InputTest, InputFieldTakesFocusOnPressAndFiltersTypedText) {
    auto* field = Add<InputField>("name");
    field->SetSize({500, 100});
    field->SetCharacterLimit(5);
    std::string ended;
    field->SetOnEndEdit([&](const std::string& v) { ended = v; });
    Tap({0, 0});
    ASSERT_TRUE(field->Focused());
    EXPECT_EQ(InputField::FocusedField(), field);

    field->TypeText("ab\n\x01");        // control characters refused
    field->TypeText("\xff\xfe" "c");    // invalid bytes dropped
    field->TypeText("\xc3\xa9" "\xe4\xb8\xad" "xyz");   // é 中, then the limit of 5 code points
    EXPECT_EQ(field->Value(), "abc\xc3\xa9\xe4\xb8\xad");
    field->Backspace();                 // removes the whole three-byte character
    EXPECT_EQ(field->Value(), "abc\xc3\xa9");

    Tap({0, 600});   // a press elsewhere ends the edit
    EXPECT_FALSE(field->Focused());
    EXPECT_EQ(ended, "abc\xc3\xa9");
}

TEST_F(InputTest, HitTestsAgreeWithEachNodesOwnContainsTestInATurnedScaledTree) {
    // Stretched anchors, off-centre pivots, scales (one mirrored) and turns, three levels deep.
    auto* outer = Add<Image>("outer");
    outer->SetSize({600, 500});
    outer->SetPivot({0.2f, 0.7f});
    outer->SetAnchoredPosition({40, -30});
    outer->SetRotation(20);
    auto* mid = Add<Image>("mid", outer);
    mid->SetAnchors({0.1f, 0.2f}, {0.6f, 0.9f});
    mid->SetSizeDelta({-20, 10});
    mid->SetPivot({1, 0});
    mid->SetLocalScale({-1.5f, 0.8f, 1});
    auto* inner = Add<Image>("inner", mid);
    inner->SetSize({120, 90});
    inner->SetAnchors({1, 1}, {1, 1});
    inner->SetAnchoredPosition({-60, -40});
    inner->SetRotation(-35);
    std::vector<Node*> order = {inner, mid, outer};   // front to back
    int hits = 0;
    for (float x = -500; x <= 500; x += 25) {
        for (float y = -500; y <= 500; y += 25) {
            Vec2 world{x, y};
            Node* expected = nullptr;
            for (Node* n : order)
                if (n->ContainsWorldPoint(world)) {
                    expected = n;
                    break;
                }
            Vec2 canvas = D().WorldToCanvas(world);
            ASSERT_EQ(D().HitTest(Root(), canvas), expected) << x << ", " << y;
            hits += expected != nullptr;
        }
    }
    EXPECT_GT(hits, 100);
}
