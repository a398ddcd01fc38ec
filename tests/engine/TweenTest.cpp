/*
 * Checks the easing curves, then the tweens and sequences that use them. The curve tests call
 * Evaluate directly; the others run on EngineTest, start animations through Tweens, move time on
 * with Steps and then read node values, callback counts or frame numbers. Their expectations rest
 * on 60 frames a second, so 0.3 s is 18 frames, and on FrameCount matching the frames stepped
 * since the test began. A different frame length would shift the expected frames and the sampled
 * values.
 */
#include <cmath>

#include "EngineFixture.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Tween.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

// A node with an alpha, so fades have something to animate.
struct Fader : Node {
    using Node::Node;
    // Starts opaque, so a fade to 0 has a full range to cross; tests read it directly.
    float a = 1.f;
    float Alpha() const override { return a; }
    void SetAlpha(float v) override { a = v; }
};

struct EaseCase {
    Ease ease;
    float t, expected;
};

// Evaluate needs no running engine, so this suite does without EngineTest.
class Easings : public ::testing::TestWithParam<EaseCase> {};

// The samples pin the formulas: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. InOutBack only
// matches with its overshoot enlarged to 1.70158 * 1.525, as Penner has it.
TEST_P(Easings, MatchTheirFormula) {
    const auto& c = GetParam();
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 1e-5f);
}

// Reference values worked out by hand from the Penner formulas (back overshoot 1.70158).
INSTANTIATE_TEST_SUITE_P(Samples, Easings, ::testing::Values(
    EaseCase{Ease::Linear, 0.3f, 0.3f},
    EaseCase{Ease::InSine, 0.5f, 0.2928932f}, EaseCase{Ease::OutSine, 0.5f, 0.7071068f},
    EaseCase{Ease::InOutSine, 0.25f, 0.1464466f}, EaseCase{Ease::InOutSine, 0.75f, 0.8535534f},
    EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::OutQuad, 0.5f, 0.75f},
    EaseCase{Ease::InOutQuad, 0.25f, 0.125f}, EaseCase{Ease::InOutQuad, 0.75f, 0.875f},
    EaseCase{Ease::InCubic, 0.5f, 0.125f}, EaseCase{Ease::OutCubic, 0.5f, 0.875f},
    EaseCase{Ease::InOutCubic, 0.25f, 0.0625f}, EaseCase{Ease::InOutCubic, 0.75f, 0.9375f},
    EaseCase{Ease::InBack, 0.5f, -0.0876975f}, EaseCase{Ease::OutBack, 0.5f, 1.0876975f},
    EaseCase{Ease::InOutBack, 0.25f, -0.0996818f}, EaseCase{Ease::InOutBack, 0.75f, 1.0996818f}));

TEST(EasingEnds, EveryCurveStartsAtZeroEndsAtOneAndHasAName) {
    // In the order of the Ease values, because the loop compares each index with the enum. A new
    // curve needs its name at the matching place and a higher loop bound.
    const char* names[] = {"Linear", "InSine", "OutSine", "InOutSine", "InQuad", "OutQuad", "InOutQuad",
                           "InCubic", "OutCubic", "InOutCubic", "InBack", "OutBack", "InOutBack"};
    for (int i = 0; i < 13; ++i) {
        Ease e;
        ASSERT_TRUE(EaseFromName(names[i], e)) << names[i];
        EXPECT_EQ(static_cast<int>(e), i);
        // Compared exactly, with no tolerance: a tween must land on its end value, not close to
        // it.
        EXPECT_EQ(Evaluate(e, 0.f), 0.f) << names[i];
        EXPECT_EQ(Evaluate(e, 1.f), 1.f) << names[i];
    }
    Ease e;
    EXPECT_FALSE(EaseFromName("OutBounce", e));
}

TEST_F(EngineTest, TweenEndsOnTheExactFrameWithItsEndValueAndCompletesOnce) {
    Node* n = Add("n");
    n->SetLocalScale(Vec3(0));
    int done = 0;
    Tweens::Scale(*n, Vec3(1), 0.3f).SetEase(Ease::OutBack).OnComplete([&] { ++done; });
    // One frame short of 18. OutBack is above its end value here, so the scale differs from 1
    // although the tween is nearly over.
    Steps(17);
    EXPECT_EQ(done, 0);
    EXPECT_NE(n->LocalScale().x, 1.f);
    Steps(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(n->LocalScale(), Vec3(1));
    // Stepping well past the end shows that the completion doesn't repeat and that the finished
    // tween has left the active count.
    Steps(30);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(E().tweens().ActiveCount(), 0);
}

TEST_F(EngineTest, DelayedTweenReadsItsStartWhenItStarts) {
    Node* n = Add("n");
    Tweens::MoveX(*n, 100, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f);
    Steps(10);
    n->SetLocalPosition({50, 0, 0});   // moved during the delay: the tween starts from here
    // Frame 45 is 15 frames after the 30-frame delay, half of the move: 50 + (100 - 50) / 2 = 75.
    // A start value read at creation would give 50.
    Steps(20 + 15);
    EXPECT_NEAR(n->LocalPosition().x, 75.f, 1e-3f);
}

struct LoopCase {
    const char* label;
    LoopType type;
    int loops;
    // Frames count from the start of the test and must ascend, since the test steps only the
    // difference between neighbours.
    std::vector<std::pair<int, float>> frameValue;   // frames stepped → x
    // A finishing frame must not lie beyond the last sample, or the completion won't have run when
    // it is checked.
    int doneFrame;                                   // -1: never within the samples
};

// EngineTest is already a test fixture, so the parameter comes from WithParamInterface instead of
// TestWithParam, which would bring in a second Test base.
class TweenLoops : public EngineTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, FollowTheirLoopKind) {
    const auto& c = GetParam();
    Node* n = Add("n");
    int doneAt = -1;
    Tweens::MoveX(*n, 100, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
        doneAt = static_cast<int>(E().time().FrameCount());
    });
    int stepped = 0;
    for (auto [frame, x] : c.frameValue) {
        Steps(frame - stepped);
        stepped = frame;
        EXPECT_NEAR(n->LocalPosition().x, x, 1e-3f) << c.label << " at frame " << frame;
    }
    EXPECT_EQ(doneAt, c.doneFrame) << c.label;
}

// One pass is 30 frames. Yoyo turns back on every second pass, so frame 45 reads 50 on the way
// down; Incremental adds 100 per pass, so frame 75, two and a half passes in, reads 250. Frame 615
// is 20.5 passes, again halfway up.
INSTANTIATE_TEST_SUITE_P(Loops, TweenLoops, ::testing::Values(
    LoopCase{"restart x2", LoopType::Restart, 2, {{15, 50}, {29, 96.667f}, {45, 50}, {60, 100}, {90, 100}}, 60},
    LoopCase{"yoyo x2", LoopType::Yoyo, 2, {{15, 50}, {30, 100}, {45, 50}, {60, 0}, {90, 0}}, 60},
    LoopCase{"yoyo x3", LoopType::Yoyo, 3, {{45, 50}, {60, 0}, {75, 50}, {90, 100}}, 90},
    LoopCase{"incremental x3", LoopType::Incremental, 3, {{15, 50}, {45, 150}, {75, 250}, {90, 300}, {120, 300}}, 90},
    LoopCase{"yoyo forever", LoopType::Yoyo, -1, {{30, 100}, {60, 0}, {615, 50}, {630, 100}}, -1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EngineTest, SequenceInsertsAtTimesAndCompletesAfterTheLastPart) {
    Node* a = Add("a");
    auto* b = Add<Fader>("b");
    std::vector<std::pair<std::string, int64_t>> log;
    auto mark = [&](const char* what) { log.push_back({what, E().time().FrameCount()}); };
    Sequence s = Tweens::NewSequence();
    s.Insert(0, Tweens::Scale(*a, Vec3(2), 0.3f).OnComplete([&] { mark("a"); }));
    s.Insert(0.5f, Tweens::Fade(*b, 0.f, 0.2f).SetEase(Ease::Linear));
    // Added after the fade but due before it: the time given decides when a part runs, not the
    // order of the calls.
    s.InsertCallback(0.4f, [&] { mark("cb"); });
    s.OnComplete([&] { mark("seq"); });
    Steps(29);
    EXPECT_EQ(b->a, 1.f) << "the inserted fade must wait for its time";
    Steps(7);   // 0.6 s
    EXPECT_NEAR(b->a, 0.5f, 1e-3f);
    Steps(12);
    // 0.3 s, 0.4 s and 0.5 + 0.2 s give frames 18, 24 and 42; the sequence ends with its latest
    // part.
    EXPECT_EQ(log, (decltype(log){{"a", 18}, {"cb", 24}, {"seq", 42}}));
    EXPECT_EQ(b->a, 0.f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(EngineTest, AppendedPartsAndChainedCompletionsRunInOrder) {
    Node* n = Add("n");
    std::vector<int64_t> at;
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::MoveX(*n, 100, 0.2f)).AppendInterval(0.1f).AppendCallback([&] { at.push_back(E().time().FrameCount()); });
    s.Append(Tweens::MoveX(*n, 0, 0.2f));
    s.OnComplete([&] {
        at.push_back(E().time().FrameCount());
        // A completion that starts the next tween: it counts from this frame.
        Tweens::MoveY(*n, 10, 0.1f).OnComplete([&] { at.push_back(E().time().FrameCount()); });
    });
    Steps(60);
    // Move and interval take 12 + 6 frames, the second move 12 more, and the tween started by the
    // completion another 6.
    EXPECT_EQ(at, (std::vector<int64_t>{18, 30, 36}));
    EXPECT_EQ(n->LocalPosition().x, 0.f);
    EXPECT_EQ(n->LocalPosition().y, 10.f);
}

TEST_F(EngineTest, KillByTargetStopsOnlyThatTargetsStandaloneTweens) {
    Node* a = Add("a");
    Node* b = Add("b");
    int completions = 0;
    Tweens::MoveX(*a, 100, 0.5f).OnComplete([&] { ++completions; });
    Tweens::Scale(*a, Vec3(3), 0.5f).OnComplete([&] { ++completions; });
    Tweens::MoveX(*b, 100, 0.5f).OnComplete([&] { ++completions; });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Rotate(*a, 90, 0.5f));
    Steps(10);
    float xAtKill = a->LocalPosition().x;
    // Counts the move and the scale; the rotation is left out because a sequence holds it.
    EXPECT_EQ(Tweens::Kill(*a), 2);
    Steps(40);
    EXPECT_EQ(a->LocalPosition().x, xAtKill);
    EXPECT_EQ(b->LocalPosition().x, 100.f);
    EXPECT_EQ(a->Rotation(), 90.f) << "a sequence's tween belongs to the sequence";
    // Only b's move completes, as both killed tweens stay silent.
    EXPECT_EQ(completions, 1);
}

struct KillCase {
    const char* label;
    // A plain function pointer, so the cases' lambdas can't capture and get all they need as
    // arguments.
    void (*kill)(Tween& t, Sequence& s, Node& target);
};

class KilledTweens : public EngineTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KilledTweens, NeverRunTheirCompletion) {
    auto* n = Add<Fader>("n");
    int done = 0;
    Tween t = Tweens::Fade(*n, 0, 0.3f).OnComplete([&] { ++done; });
    Sequence s = Tweens::NewSequence();
    // Three completions feed the counter: the fade's, the appended move's and the sequence's own.
    s.Append(Tweens::MoveX(*n, 5, 0.3f).OnComplete([&] { ++done; })).OnComplete([&] { ++done; });
    Steps(5);
    GetParam().kill(t, s, *n);
    // Far beyond the 18 frames the animations would have needed, so a late completion would show.
    Steps(60);
    EXPECT_EQ(done, 0) << GetParam().label;
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(s.IsActive());
}

INSTANTIATE_TEST_SUITE_P(Kills, KilledTweens, ::testing::Values(
    KillCase{"handles killed", [](Tween& t, Sequence& s, Node&) { t.Kill(); s.Kill(); t.Kill(); }},
    KillCase{"target destroyed", [](Tween&, Sequence&, Node& n) { n.Destroy(); }},
    KillCase{"target destroyed at once", [](Tween&, Sequence&, Node& n) { n.DestroyImmediate(); }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EngineTest, RealtimeTweenRunsWhileTheGameIsPausedAndInactiveTargetsKeepMoving) {
    Node* a = Add("a");
    Node* b = Add("b");
    b->SetActive(false);
    E().time().SetTimeScale(0);
    int done = 0;
    Tweens::Scale(*a, Vec3(2), 0.3f).SetRealtime(true).OnComplete([&] { ++done; });
    Tweens::Scale(*b, Vec3(2), 0.3f).SetRealtime(true);
    Tween game = Tweens::MoveX(*a, 10, 0.3f);
    Steps(18);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(b->LocalScale(), Vec3(2));
    // At time scale 0 an ordinary tween makes no progress but stays active, while the realtime
    // ones finish.
    EXPECT_EQ(a->LocalPosition().x, 0.f);
    EXPECT_TRUE(game.IsActive());
}

TEST_F(EngineTest, ZeroDurationCompletesOnItsFirstUpdateAndCompleteJumpsToTheEnd) {
    Node* n = Add("n");
    int zero = 0, jumped = 0;
    Tweens::MoveX(*n, 7, 0).OnComplete([&] { ++zero; });
    Steps(1);
    EXPECT_EQ(zero, 1);
    EXPECT_EQ(n->LocalPosition().x, 7.f);
    Tween t = Tweens::Scale(*n, Vec3(4), 1.f).OnComplete([&] { ++jumped; });
    Steps(3);
    t.Complete();
    // The second call finds a finished tween and must not run the completion again.
    t.Complete();
    EXPECT_EQ(jumped, 1);
    EXPECT_EQ(n->LocalScale(), Vec3(4));
}

TEST_F(EngineTest, ValueTweenFeedsItsSetterAndDiesWithItsOwner) {
    Node* owner = Add("owner");
    float seen = -1;
    Tweens::Value(*owner, 10, 20, 1.f, [&](float v) { seen = v; }).SetEase(Ease::Linear);
    Steps(30);
    EXPECT_NEAR(seen, 15.f, 1e-3f);
    owner->DestroyImmediate();
    Steps(60);
    // Still the halfway value: had the setter run on after the owner's destruction, it would have
    // reached 20.
    EXPECT_NEAR(seen, 15.f, 1e-3f);
}

}  // namespace
