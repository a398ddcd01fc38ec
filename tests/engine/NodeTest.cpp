/*
 * Checks node lifecycle, hierarchy, rect layout, handler lookup, frame order and fixed stepping,
 * mostly by comparing what really ran with an exact expected sequence. Probe nodes append a line
 * per hook to the vector behind g_log, which belongs to the running NodeTest. Lines gather from
 * the moment a Probe enters the scene, so tests clear the log just before the part they judge. The
 * cases on plain EngineTest use the engine without that log, and the random and colour cases need
 * no engine.
 */
#include <thread>

#include "EngineFixture.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Routine.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

// Null outside a NodeTest, which makes Probe silent; the vector belongs to the fixture, so this
// pointer must not outlive it.
std::vector<std::string>* g_log = nullptr;

// Records every lifecycle hook as "name:Hook".
struct Probe : Node {
    using Node::Node;
    // Runs after the Update line is logged, so hooks it triggers appear later in the log than the
    // update that caused them.
    std::function<void(Probe&)> onUpdate;
    void Say(const char* hook) { if (g_log) g_log->push_back(Name() + ":" + hook); }
    void Awake() override { Say("Awake"); }
    void OnEnable() override { Say("OnEnable"); }
    void Start() override { Say("Start"); }
    void Update(float) override {
        Say("Update");
        if (onUpdate) onUpdate(*this);
    }
    void OnDisable() override { Say("OnDisable"); }
    void OnDestroy() override { Say("OnDestroy"); }
};

class NodeTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_log = &log;
    }
    // The pointer is cleared before the engine goes, so hooks that run during teardown log
    // nothing.
    void TearDown() override {
        g_log = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> log;
    using Lines = std::vector<std::string>;
};

TEST_F(NodeTest, LifecycleRunsInOrderAndDestroyIsDeferredToTheEndOfTheFrame) {
    // The child joins a parent that is still outside the scene, so no hook runs yet; adding the
    // pair then wakes both before either is enabled.
    auto tree = std::make_unique<Probe>("p");
    tree->AddChild(std::make_unique<Probe>("c"));
    Probe* p = Scene().AddChild(std::move(tree));
    EXPECT_EQ(log, (Lines{"p:Awake", "c:Awake", "p:OnEnable", "c:OnEnable"}));
    log.clear();
    Steps(2);
    // Start comes right before a node's own first Update, not in a pass of its own, so p has
    // updated before c starts. The second frame holds updates alone.
    EXPECT_EQ(log, (Lines{"p:Start", "p:Update", "c:Start", "c:Update", "p:Update", "c:Update"}));
    log.clear();
    p->SetActive(false);
    // Repeating the same state changes nothing, so one OnDisable per node is expected.
    p->SetActive(false);
    EXPECT_EQ(log, (Lines{"p:OnDisable", "c:OnDisable"}));
    log.clear();
    Steps(1);
    EXPECT_TRUE(log.empty()) << "inactive nodes are not updated";
    p->SetActive(true);
    p->Destroy();
    EXPECT_NE(Scene().Find("p"), nullptr) << "Destroy waits for the end of the frame";
    log.clear();
    Steps(1);
    // A node marked for destruction still gets this frame's Update. Start is not repeated after
    // the reactivation; then disabling goes parent first and destruction child first.
    EXPECT_EQ(log, (Lines{"p:Update", "c:Update", "p:OnDisable", "c:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
    EXPECT_EQ(Scene().Find("p"), nullptr);
}

TEST_F(NodeTest, AChildAddedDuringUpdateWaitsForTheNextFrameAndAnInactiveOneIsNotEnabled) {
    auto* p = Add<Probe>("p");
    log.clear();
    bool once = true;
    p->onUpdate = [&](Probe& self) {
        if (!once) return;
        // Without this guard later frames would add more children and the second log would not
        // match.
        once = false;
        self.AddChild(std::make_unique<Probe>("late"));
        auto hidden = std::make_unique<Probe>("hidden");
        // Switched off before it joins: it is still awakened, but gets no OnEnable, and no Start
        // or Update in the next frame.
        hidden->SetActive(false);
        self.AddChild(std::move(hidden));
    };
    Steps(1);
    EXPECT_EQ(log, (Lines{"p:Start", "p:Update", "late:Awake", "late:OnEnable", "hidden:Awake"}));
    log.clear();
    Steps(1);
    EXPECT_EQ(log, (Lines{"p:Update", "late:Start", "late:Update"}));
}

TEST_F(NodeTest, ActiveInHierarchyFollowsTheParentsAndReparentingEnables) {
    Node* a = Add("a");
    Node* b = Add("b", a);
    auto* c = Add<Probe>("c", b);
    Node* off = Add("off");
    off->SetActive(false);
    log.clear();
    a->SetActive(false);
    // Switching off an ancestor leaves the node's own flag alone; only the combined state changes.
    EXPECT_TRUE(c->ActiveSelf());
    EXPECT_FALSE(c->ActiveInHierarchy());
    b->SetActive(false);
    a->SetActive(true);   // b is still off: c stays disabled
    EXPECT_EQ(log, (Lines{"c:OnDisable"}));
    c->SetParent(*a);
    EXPECT_EQ(log, (Lines{"c:OnDisable", "c:OnEnable"}));
    // Moving under an inactive parent disables c just as switching off an ancestor would.
    c->SetParent(*off);
    EXPECT_EQ(log.back(), "c:OnDisable");
    EXPECT_EQ(a->Find("b"), b);
    EXPECT_EQ(off->Find("c"), c);
    a->SetParent(*b);                                   // under its own descendant: refused
    EXPECT_EQ(a->Parent(), &Scene());
}

TEST_F(NodeTest, FindWalksPathsAndRefsGoNullOnDestruction) {
    Node* a = Add("panel");
    Node* b = Add("row", a);
    Node* c = Add("label", b);
    Add("label", a);   // a later sibling with the same name: depth-first order finds c first
    EXPECT_EQ(Scene().Find("label"), c);
    EXPECT_EQ(Scene().Find("panel/row/label"), c);
    // Path segments run from parent to child, so the reversed path finds nothing.
    EXPECT_EQ(Scene().Find("row/panel"), nullptr);
    NodeRef<Node> ref(c);
    EXPECT_EQ(ref.Get(), c);
    // Destroying b takes its child c along, which is why a ref to c turns null and its id stops
    // resolving.
    b->DestroyImmediate();
    EXPECT_FALSE(ref);
    EXPECT_EQ(FindNodeById(ref.Id()), nullptr);
}

TEST_F(NodeTest, RectTransformPlacesPivotsFromAnchorsAndSizes) {
    Node* panel = Add("panel");          // centred in the canvas
    panel->SetSize({600, 400});
    panel->SetAnchoredPosition({100, 50});
    Node* corner = Add("corner", panel);
    corner->SetAnchors({1, 1}, {1, 1});  // top-right corner of the panel
    corner->SetPivot({1, 1});
    corner->SetSize({50, 20});
    corner->SetAnchoredPosition({-10, -10});
    // The panel's pivot is at (100, 50) and its half size is 300 by 200, so its top-right corner
    // is (400, 250); 10 units inward on both axes gives (390, 240).
    EXPECT_EQ(corner->WorldPosition(), Vec3(100 + 300 - 10, 50 + 200 - 10, 0));
    Node* fill = Add("fill", panel);     // stretched with 20 units of margin
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetOffsets({20, 20}, {-20, -20});
    // 600 - 20 - 20 = 560 and 400 - 20 - 20 = 360; equal margins keep the centre on the panel's
    // own.
    EXPECT_EQ(fill->RectSize(), Vec2(560, 360));
    EXPECT_EQ(fill->WorldPosition(), Vec3(100, 50, 0));
    // Half of 560 is 280, so the left edge lies at 100 - 280: 279 units out is inside, 281 is not.
    EXPECT_TRUE(fill->ContainsWorldPoint({100 - 279, 50}));
    EXPECT_FALSE(fill->ContainsWorldPoint({100 - 281, 50}));
    // Scaling works about the panel's pivot, so the corner's offsets of 290 and 190 double while
    // (100, 50) stays put.
    panel->SetLocalScale({2, 2, 1});
    EXPECT_EQ(corner->WorldPosition(), Vec3(100 + 2 * 290, 50 + 2 * 190, 0));
    corner->SetWorldPosition({0, 0, 0});
    EXPECT_NEAR(corner->WorldPosition().x, 0, 1e-3);
    // World x 0 is 100 units left of the panel's pivot, which is -50 in a space scaled by 2.
    EXPECT_NEAR(corner->LocalPosition().x, -50, 1e-3);
    panel->SetLocalScale({1, 1, 1});
    panel->SetRotation(90);
    // A quarter turn counterclockwise takes (10, 0) to (0, 10), hence world (100, 60).
    Vec2 w = panel->LocalToWorld({10, 0});
    EXPECT_NEAR(w.x, 100, 1e-3);
    EXPECT_NEAR(w.y, 60, 1e-3);
    Vec2 back = panel->WorldToLocal(w);
    EXPECT_NEAR(back.x, 10, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(NodeTest, HandlersResolveOnTheNearestAncestor) {
    Node* root = Add("Win");
    Node* btn = Add("nothankBtn", Add("frame", root));
    int got = -1;
    root->RegisterHandler("Win.OnClickNothank", [&] { got = 0; });
    root->RegisterHandler("Win.OnClickPick", [&](int arg) { got = arg; });
    ASSERT_NE(btn->FindHandler("Win.OnClickNothank"), nullptr);
    (*btn->FindHandler("Win.OnClickPick"))(3);
    EXPECT_EQ(got, 3);
    (*btn->FindHandler("Win.OnClickNothank"))(9);
    // Handlers with and without a parameter are called the same way; the one without ignores the
    // 9.
    EXPECT_EQ(got, 0);
    EXPECT_EQ(btn->FindHandler("Home.OnClickBattle"), nullptr);
}

TEST_F(NodeTest, FrameOrderPostedWorkAndSceneSwitch) {
    std::vector<std::string> order;
    E().RegisterScene("A", [&](Node& root) { root.AddChild(std::make_unique<Probe>("inA")); });
    E().RegisterScene("B", [&](Node& root) {
        order.push_back("buildB");
        root.AddChild(std::make_unique<Probe>("inB"));
    });
    E().LoadScene("A");   // before the first frame: at once
    EXPECT_EQ(E().CurrentScene(), "A");
    auto* keeper = E().PersistentRoot().AddChild(std::make_unique<Probe>("keeper"));
    keeper->onUpdate = [&](Probe&) { order.push_back("update"); };
    // Joined before the step, so the work is queued from another thread yet certain to be there
    // when the frame begins.
    std::thread worker([&] { E().Post([&] { order.push_back("posted"); }); });
    worker.join();
    // The coroutine reaches its captures through this lambda object, so atEnd has to stay alive
    // until the routine has finished.
    auto atEnd = [&]() -> Routine {
        co_await EndOfFrame();
        order.push_back("endOfFrame");
        E().LoadScene("B");
    };
    keeper->StartRoutine(atEnd());
    Steps(1);
    // One frame in full: posted work, updates, end-of-frame routines, then the scene switch asked
    // for by the last of them.
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "update", "endOfFrame", "buildB"}));
    EXPECT_EQ(E().CurrentScene(), "B");
    EXPECT_EQ(E().SceneLoads(), 2);
    EXPECT_EQ(Scene().Find("inA"), nullptr);
    EXPECT_NE(Scene().Find("inB"), nullptr);
    EXPECT_NE(E().PersistentRoot().Find("keeper"), nullptr);
    EXPECT_NE(std::find(log.begin(), log.end(), "inA:OnDestroy"), log.end());
}

TEST_F(EngineTest, AdvanceStepsFixedFramesAndUrlsAreRecordedHeadless) {
    E().Advance(2.0);
    // 2 seconds at 60 steps per second make 120 frames; the further 0.3 seconds add 18, giving
    // 138.
    EXPECT_EQ(E().time().FrameCount(), 120);
    EXPECT_NEAR(E().time().GameTime(), 2.0, 1e-5);
    E().Advance(0.3);
    EXPECT_EQ(E().time().FrameCount(), 138);
    EXPECT_EQ(E().CanvasSize(), Vec2(1080, 1920));
    E().OpenURL("market://details?id=com.tallowmere.fernwhistle");
    EXPECT_EQ(E().OpenedUrls(), (std::vector<std::string>{"market://details?id=com.tallowmere.fernwhistle"}));
    int quits = 0;
    E().AddQuitListener([&] { ++quits; });
    E().prefs().SetInt("k", 1);
    E().Quit();
    // A repeated quit must not notify the listeners again.
    E().Quit();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(E().QuitRequested());
}

TEST(RandomTest, SameSeedSameDrawsAndRangesHoldTheirBounds) {
    Random a(42), b(42);
    for (int i = 0; i < 200; ++i) {
        int x = a.Range(10, 50);
        EXPECT_EQ(x, b.Range(10, 50));
        EXPECT_GE(x, 10);
        EXPECT_LT(x, 50);
        float f = a.Range(2.f, 3.f);
        // b has to draw as well, or the two generators fall out of step and the next integer
        // comparison fails.
        b.Range(2.f, 3.f);
        EXPECT_GE(f, 2.f);
        EXPECT_LE(f, 3.f);
    }
    // An empty or reversed range gives its lower bound. For integers the upper bound is otherwise
    // excluded, while for floats it may be reached.
    EXPECT_EQ(a.Range(5, 5), 5);
    EXPECT_EQ(a.Range(5, 2), 5);
}

TEST(ColorTest, ParsesHexAndFallsBackToWhite) {
    // Each pair of digits is divided by 255, so 80 becomes 128 / 255; without a fourth pair alpha
    // is 1.
    EXPECT_EQ(Color::FromHex("#ff8000"), (Color{1, 128 / 255.f, 0, 1}));
    EXPECT_EQ(Color::FromHex("#00000080"), (Color{0, 0, 0, 128 / 255.f}));
    for (const char* bad : {"", "#12345", "#gg0000", "red"}) EXPECT_EQ(Color::FromHex(bad), Color{}) << bad;
    EXPECT_EQ(Color::FromHex(nullptr), Color{});
}

}  // namespace
