/*
 * Checks on which frame coroutine routines and delayed calls resume, and that they stop and free
 * their frame when their owner is disabled or destroyed. WaitThenMark records the frame it resumed
 * on, so tests step the engine and compare numbers. HoldAndCount keeps a shared_ptr whose use
 * count reveals whether the coroutine frame still lives. Expected frames follow from 60 steps per
 * second, so 0.3 seconds is 18 frames.
 */
#include <memory>

#include "EngineFixture.h"
#include "platform/engine/Routine.h"

using namespace eng;
using enginetest::EngineTest;

namespace {

struct WaitCase {
    const char* label;
    WaitKind kind;
    float seconds;
    float timeScale;
    int resumeFrame;   // frames stepped when the routine has resumed
};

// The kind picks which single wait is made. Both pointers are used after the wait, so what they
// point at must outlive the routine.
Routine WaitThenMark(WaitKind kind, float seconds, int* resumedAt, Engine* e) {
    if (kind == WaitKind::GameSeconds) co_await Wait(seconds);
    if (kind == WaitKind::RealSeconds) co_await WaitRealtime(seconds);
    if (kind == WaitKind::NextFrame) co_await NextFrame();
    *resumedAt = static_cast<int>(e->time().FrameCount());
}

class RoutineWaits : public EngineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaits, ResumeOnTheFrameTheWaitHasElapsed) {
    const WaitCase& c = GetParam();
    E().time().SetTimeScale(c.timeScale);
    Node* owner = Add("owner");
    int resumedAt = -1;
    owner->StartRoutine(WaitThenMark(c.kind, c.seconds, &resumedAt, &E()));
    // Stops one frame short and then takes one more step, which pins the exact frame: early and
    // late resumption both fail.
    Steps(c.resumeFrame - 1);
    EXPECT_EQ(resumedAt, -1) << c.label << ": resumed early";
    Steps(1);
    EXPECT_EQ(resumedAt, c.resumeFrame) << c.label;
}

// At half speed game time gains 1/120 second per frame, so 0.3 seconds take 36 frames. Real-time
// waits ignore the scale, even at 0, where 0.5 seconds still take 30.
INSTANTIATE_TEST_SUITE_P(Waits, RoutineWaits, ::testing::Values(
    WaitCase{"game 0.3s", WaitKind::GameSeconds, 0.3f, 1.f, 18},
    WaitCase{"game 1s", WaitKind::GameSeconds, 1.f, 1.f, 60},
    WaitCase{"game 0.3s at half speed", WaitKind::GameSeconds, 0.3f, 0.5f, 36},
    WaitCase{"real 0.3s at half speed", WaitKind::RealSeconds, 0.3f, 0.5f, 18},
    WaitCase{"real 0.5s while paused", WaitKind::RealSeconds, 0.5f, 0.f, 30},
    WaitCase{"next frame", WaitKind::NextFrame, 0, 1.f, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// Started from inside a frame's update, the wait is measured from that frame.
struct Starter : Node {
    using Node::Node;
    int startAt = 3;
    int resumedAt = -1;
    // The frame count equals startAt in one frame only, so a single routine is started.
    void Update(float) override {
        if (Engine::Current().time().FrameCount() == startAt)
            StartRoutine(WaitThenMark(WaitKind::GameSeconds, 0.3f, &resumedAt, &Engine::Current()));
    }
};

TEST_F(EngineTest, WaitStartedDuringUpdateCountsFromThatFrame) {
    auto* s = Add<Starter>("starter");
    // Due on frame 3 + 18 = 21, so after 20 steps nothing may have happened; a wait counted from
    // frame 0 would already have ended at 18.
    Steps(20);
    EXPECT_EQ(s->resumedAt, -1);
    Steps(5);
    EXPECT_EQ(s->resumedAt, 3 + 18);
}

TEST_F(EngineTest, EndOfFrameResumesAfterTheFrameNotBefore) {
    Node* owner = Add("owner");
    std::vector<std::string> order;
    auto r = [&]() -> Routine {
        co_await NextFrame();
        order.push_back("frame");
        co_await EndOfFrame();
        order.push_back("end");
    };
    owner->StartRoutine(r());
    // With no delay the call is still not made at once; it comes due in the same frame as the
    // NextFrame wait, which lets the test compare their order.
    owner->Invoke(0.f, [&] { order.push_back("invoke"); });
    Steps(1);
    // Due routines resume in the order they were started.
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "invoke", "end"}));
}

Routine HoldAndCount(std::shared_ptr<int> held, int* steps) {
    (void)held;   // kept alive by the frame
    // Has no exit of its own, so it ends only by being stopped, and held is released only when the
    // coroutine frame is destroyed.
    for (;;) {
        ++*steps;
        co_await Wait(0.1f);
    }
}

struct StopCase {
    const char* label;
    // A plain function pointer, which the lambdas in the table convert to because they capture
    // nothing.
    void (*stop)(Node& owner, RoutineHandle& h);
};

class RoutineStops : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStops, EndsQuietlyAndReleasesItsLocals) {
    Node* parent = Add("parent");
    Node* owner = Add("owner", parent);
    auto held = std::make_shared<int>(0);
    int steps = 0;
    RoutineHandle h = owner->StartRoutine(HoldAndCount(held, &steps));
    EXPECT_EQ(steps, 1) << "first step runs at once";
    // Six frames are 0.1 seconds, enough for one resumption: one step at the start plus this one
    // makes 2.
    Steps(6);
    EXPECT_EQ(steps, 2);
    GetParam().stop(*owner, h);
    Steps(1);   // deferred destruction lands at the end of the frame
    // One owner left means the test's own pointer, so the copy inside the coroutine has been
    // destroyed.
    EXPECT_EQ(held.use_count(), 1) << GetParam().label << ": coroutine frame still alive";
    EXPECT_FALSE(h.Running());
    // Null in the cases that destroyed the owner. In the others, switching it back on must not
    // revive the routine.
    if (Node* still = parent->Find("owner")) still->SetActive(true);
    parent->SetActive(true);
    Steps(30);
    EXPECT_EQ(steps, 2) << GetParam().label << ": resumed after being stopped";
}

INSTANTIATE_TEST_SUITE_P(Stops, RoutineStops, ::testing::Values(
    StopCase{"owner disabled", [](Node& o, RoutineHandle&) { o.SetActive(false); }},
    StopCase{"parent disabled", [](Node& o, RoutineHandle&) { o.Parent()->SetActive(false); }},
    StopCase{"owner destroyed", [](Node& o, RoutineHandle&) { o.Destroy(); }},
    StopCase{"owner destroyed at once", [](Node& o, RoutineHandle&) { o.DestroyImmediate(); }},
    StopCase{"handle stopped", [](Node&, RoutineHandle& h) { h.Stop(); h.Stop(); }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(EngineTest, DelayedCallIsDroppedWhenItsOwnerIsDisabled) {
    Node* a = Add("a");
    Node* b = Add("b");
    int ranA = 0, ranB = 0;
    a->Invoke(0.5f, [&] { ++ranA; });
    b->Invoke(0.5f, [&] { ++ranB; });
    Steps(10);
    b->SetActive(false);
    // Off and on again with no frame between: the pending call stays dropped although its owner is
    // active when it would come due, at frame 30 of the 50 stepped.
    b->SetActive(true);
    Steps(40);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);
}

TEST_F(EngineTest, RoutineStoppingItsOwnOwnerFinishesItsStepSafely) {
    Node* owner = Add("owner");
    int after = 0;
    auto r = [&]() -> Routine {
        co_await Wait(0.1f);
        // The coroutine is still executing here, so its frame must survive until the next
        // co_await. The first increment therefore happens, and the wait after it is never resumed.
        owner->SetActive(false);   // stops this very routine
        ++after;
        co_await Wait(0.1f);
        ++after;
    };
    owner->StartRoutine(r());
    Steps(30);
    EXPECT_EQ(after, 1);
    // Nothing may stay registered once the stopped routine has suspended.
    EXPECT_EQ(E().routines().Count(), 0);
}

}  // namespace
