// HandOver: hands a worker thread's result to the frame loop at a fixed point of game time, so a
// run driven by the same inputs goes the same way however fast the worker is. The engine makes
// one per result in lockstep runs (automation); the worker waits its turn before it reports and
// says when it has; the frame due waits for it, then runs what it posted in that same frame.
//
//   auto turn = engine.ScheduleHandOver(0.05);   // null outside lockstep runs
//   worker: { work(); if (turn) turn->AwaitTurn(); engine.Post(result); if (turn) turn->Finish(); }
#pragma once
#include <condition_variable>
#include <mutex>

namespace eng {

class HandOver {
public:
    explicit HandOver(double dueGameTime) : due_(dueGameTime) {}
    double Due() const { return due_; }

    // Worker side.
    void AwaitTurn();   // until the frame due has begun (or the hand-over is cancelled)
    void Finish();      // the result has been posted

    // Frame loop side: lets the worker report and waits until it has.
    void Take();
    // The owner is going: a worker waiting its turn goes on at once, nobody waits for it.
    void Cancel();

private:
    double due_;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool open_ = false, finished_ = false;
};

}  // namespace eng
