/*
 * Drives coroutines in steps on behalf of nodes. Start takes the frame out of a Routine, lists it
 * and runs it to its first wait; ResumeDue and ResumeEndOfFrame then go through the list with
 * Pass, which resumes the entries that are due. An await only notes its kind and length in the
 * promise, and Step adds the start time once control is back. Stopping marks an entry dead and
 * drops it from the lookup maps, while Compact takes it off the list when no step is under way.
 */
#include "Routine.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "Engine.h"
#include "Node.h"
#include "Time.h"

namespace eng {

namespace {
// Added to the elapsed time, so rounding in the clock sums cannot make a wait one frame late.
constexpr double kWaitTolerance = 1e-6;
}

// Rethrowing lets the exception leave resume(), so it passes through Step to the caller of Start
// or of the pass.
void Routine::promise_type::unhandled_exception() { throw; }

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = nullptr;
    }
    return *this;
}

// After Release the handle is null, so a routine handed to the scheduler is not destroyed here.
Routine::~Routine() {
    if (h_) h_.destroy();
}

void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    // The scheduler stamps the start of the wait when the step returns (it knows the clocks).
    h.promise().wait = kind;
    h.promise().seconds = seconds;
}

struct RoutineScheduler::Impl {
    struct Entry {
        uint64_t id = 0, owner = 0;
        Routine::Handle h;
        int64_t frame = 0;      // frame at which the current wait began (NextFrame)
        bool running = false;   // inside its own step: a stop is deferred to its return
        bool dead = false;
    };
    // Held by pointer, so an entry keeps its address while the list grows during a step.
    std::vector<std::unique_ptr<Entry>> list;   // start order
    std::unordered_map<uint64_t, Entry*> byId;
    std::unordered_map<uint64_t, std::vector<uint64_t>> byOwner;
    uint64_t nextId = 1;
    // Passes and first steps now under way; above 0 nothing leaves the list, so indexes and
    // references into it hold.
    int passDepth = 0;
    size_t deadCount = 0;

    static double Now(bool real) {
        if (!Engine::HasCurrent()) return 0;
        const Time& t = Time::Get();
        return real ? t.RealTime() : t.GameTime();
    }
    static int64_t Frame() { return Engine::HasCurrent() ? Time::Get().FrameCount() : 0; }

    // A second call does nothing. A coroutine may only be destroyed while suspended, so a routine
    // that stops itself keeps its frame here and Step destroys it after the return.
    void Kill(Entry& e) {
        if (e.dead) return;
        e.dead = true;
        ++deadCount;
        byId.erase(e.id);
        auto it = byOwner.find(e.owner);
        if (it != byOwner.end()) {
            auto& v = it->second;
            for (size_t i = 0; i < v.size(); ++i)
                if (v[i] == e.id) {
                    v[i] = v.back();
                    v.pop_back();
                    break;
                }
            if (v.empty()) byOwner.erase(it);
        }
        if (!e.running && e.h) {
            e.h.destroy();
            e.h = nullptr;
        }
    }

    // Runs one step. Afterwards the routine either ended, was stopped, or waits again.
    void Step(Entry& e) {
        e.running = true;
        try {
            e.h.resume();
        } catch (...) {
            e.running = false;
            Kill(e);
            throw;
        }
        e.running = false;
        if (e.dead || e.h.done()) {
            Kill(e);
            // Still set only when the routine was stopped during its own step, as Kill then
            // returned early.
            if (e.h) {
                e.h.destroy();
                e.h = nullptr;
            }
            return;
        }
        auto& p = e.h.promise();
        p.startedAt = Now(p.wait == WaitKind::RealSeconds);
        e.frame = Frame();
    }

    bool OwnerActive(const Entry& e) const {
        Node* n = FindNodeById(e.owner);
        return n && !n->IsDestroying() && n->ActiveInHierarchy();
    }

    // Within a pass or a first step this does nothing; the outermost one calls it again at its
    // end.
    void Compact() {
        if (passDepth > 0 || deadCount == 0) return;
        std::vector<std::unique_ptr<Entry>> keep;
        keep.reserve(list.size() - deadCount);
        for (auto& e : list)
            if (!e->dead) keep.push_back(std::move(e));
        list.swap(keep);
        deadCount = 0;
    }

    template <class Due> void Pass(Due due) {
        ++passDepth;
        size_t n = list.size();   // routines started during the pass wait for the next one
        try {
            // By index, since a step may start routines and reallocate the list.
            for (size_t i = 0; i < n; ++i) {
                Entry& e = *list[i];
                // The dead check comes first: due reads the promise, which is gone once the frame
                // is destroyed.
                if (e.dead || !due(e)) continue;
                if (!OwnerActive(e)) {
                    Kill(e);
                    continue;
                }
                Step(e);
            }
        } catch (...) {
            // Without this the depth would stay above 0 and Compact would never remove anything
            // again.
            --passDepth;
            throw;
        }
        --passDepth;
        Compact();
    }
};

RoutineScheduler::RoutineScheduler() : impl_(std::make_unique<Impl>()) {}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : impl_->list)
        if (e->h) e->h.destroy();
}

// Ownership of the frame passes to the scheduler here. An empty routine gives 0, which no real
// routine has because ids count up from 1.
uint64_t RoutineScheduler::Start(uint64_t ownerNodeId, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    auto e = std::make_unique<Impl::Entry>();
    e->id = impl_->nextId++;
    e->owner = ownerNodeId;
    e->h = h;
    Impl::Entry& ref = *e;
    impl_->list.push_back(std::move(e));
    impl_->byId[ref.id] = &ref;
    impl_->byOwner[ownerNodeId].push_back(ref.id);
    // Copied now, because Compact frees the entry if the first step already ended the routine.
    uint64_t id = ref.id;
    ++impl_->passDepth;   // keep the entry in place while its first step runs
    try {
        impl_->Step(ref);
    } catch (...) {
        --impl_->passDepth;
        throw;
    }
    --impl_->passDepth;
    impl_->Compact();
    return id;
}

void RoutineScheduler::Stop(uint64_t routineId) {
    auto it = impl_->byId.find(routineId);
    if (it == impl_->byId.end()) return;
    impl_->Kill(*it->second);
    impl_->Compact();
}

bool RoutineScheduler::Running(uint64_t routineId) const { return impl_->byId.count(routineId) != 0; }

void RoutineScheduler::StopAllOf(uint64_t ownerNodeId) {
    auto it = impl_->byOwner.find(ownerNodeId);
    if (it == impl_->byOwner.end()) return;
    // A copy, because Kill removes ids from the owner's vector and erases it with the last one.
    std::vector<uint64_t> ids = it->second;
    for (uint64_t id : ids) {
        auto e = impl_->byId.find(id);
        if (e != impl_->byId.end()) impl_->Kill(*e->second);
    }
    impl_->Compact();
}

void RoutineScheduler::ResumeDue(double gameTime, double realTime) {
    int64_t frame = Impl::Frame();
    impl_->Pass([&](const Impl::Entry& e) {
        const auto& p = e.h.promise();
        switch (p.wait) {
            case WaitKind::None: return true;
            // A 1.5 s wait begun at 10.0 is due from 11.5, less the tolerance.
            case WaitKind::GameSeconds: return gameTime - p.startedAt + kWaitTolerance >= p.seconds;
            case WaitKind::RealSeconds: return realTime - p.startedAt + kWaitTolerance >= p.seconds;
            // A wait begun in frame 10 is not due in a later pass of frame 10, only from frame 11.
            case WaitKind::NextFrame: return frame > e.frame;
            case WaitKind::EndOfFrame: return false;
        }
        return false;
    });
}

// Each entry is visited once per call, so a loop that awaits EndOfFrame advances one step each
// time.
void RoutineScheduler::ResumeEndOfFrame(double, double) {
    impl_->Pass([](const Impl::Entry& e) { return e.h.promise().wait == WaitKind::EndOfFrame; });
}

// Counts the id map, not the list, which may still hold dead entries.
int RoutineScheduler::Count() const { return static_cast<int>(impl_->byId.size()); }

RoutineScheduler& RoutineScheduler::Get() { return Engine::Current().routines(); }

void RoutineHandle::Stop() {
    if (id_ && Engine::HasCurrent()) RoutineScheduler::Get().Stop(id_);
}

bool RoutineHandle::Running() const { return id_ && Engine::HasCurrent() && RoutineScheduler::Get().Running(id_); }

}  // namespace eng
