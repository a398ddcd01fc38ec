// Timed routines: C++20 coroutines owned by a node.
//
//   eng::Routine Win::CloseLater() {
//       co_await eng::Wait(1.5f);          // game time
//       co_await eng::WaitRealtime(0.6f);  // real time (ignores the time scale)
//       co_await eng::NextFrame();         // resume on the next frame's routine pass
//       co_await eng::EndOfFrame();        // resume after this frame has been drawn
//       NormalHide();
//   }
//   _handle = StartRoutine(CloseLater());  // first step runs now
//   _handle.Stop();
//
// A routine resumes only while its owner lives and is active in the hierarchy; disabling or
// destroying the owner ends it quietly (its frame is destroyed, so locals are released).
// A Wait(s) resumes on the first frame at which at least s seconds have elapsed since the await
// (elapsed time is compared with a 1e-6 s tolerance, so 0.3 s at 60 fps resumes on frame 18).
// Member coroutines capture `this`: the owner must be the node that starts them.
#pragma once
#include <coroutine>
#include <cstdint>
#include <memory>

namespace eng {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame };

class Routine {
public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;
        double startedAt = 0;   // clock reading when the wait began (game or real)
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;
    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();
    Handle Release() { auto h = h_; h_ = nullptr; return h; }
private:
    Handle h_ = nullptr;
};

// Awaitables. They record the wait in the promise; the scheduler resumes the routine.
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};
inline WaitAwaiter Wait(float seconds) { return {WaitKind::GameSeconds, seconds}; }
inline WaitAwaiter WaitRealtime(float seconds) { return {WaitKind::RealSeconds, seconds}; }
inline WaitAwaiter NextFrame() { return {WaitKind::NextFrame, 0}; }
inline WaitAwaiter EndOfFrame() { return {WaitKind::EndOfFrame, 0}; }

// Stops one running routine. Copyable; stopping twice or after the routine ended is harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    void Stop();
    bool Running() const;
    explicit operator bool() const { return Running(); }
private:
    uint64_t id_ = 0;
};

// Owns every running routine. The engine runs ResumeDue() once per frame after node updates,
// and ResumeEndOfFrame() after drawing.
class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    uint64_t Start(uint64_t ownerNodeId, Routine routine);   // runs the first step now
    void Stop(uint64_t routineId);
    bool Running(uint64_t routineId) const;
    void StopAllOf(uint64_t ownerNodeId);                     // owner disabled or destroyed
    void ResumeDue(double gameTime, double realTime);
    void ResumeEndOfFrame(double gameTime, double realTime);
    int Count() const;
    static RoutineScheduler& Get();                           // the engine's scheduler
private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
