/*
 * One mutex and condition variable guard two flags that only ever go from false to true: Take
 * opens the turn, then sleeps until Finish or Cancel.
 */
#include "platform/engine/HandOver.h"

namespace eng {

void HandOver::AwaitTurn() {
    std::unique_lock<std::mutex> lock(mutex_);
    // A turn opened before this call lets the worker through without sleeping.
    changed_.wait(lock, [this] { return open_; });
}

void HandOver::Finish() {
    std::lock_guard<std::mutex> lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

void HandOver::Take() {
    std::unique_lock<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
    changed_.wait(lock, [this] { return finished_; });
}

void HandOver::Cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    finished_ = true;
    changed_.notify_all();
}

}  // namespace eng
