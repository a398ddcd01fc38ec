/*
 * Advances game and real time frame by frame, scaling only game time, and gives UTC seconds from a
 * fixed or system clock plus an offset.
 */
#include "Time.h"

#include <chrono>

#include "Engine.h"

namespace eng {

void Time::Tick(float realDt) {
    udt_ = realDt;
    dt_ = realDt * scale_;
    real_ += realDt;
    game_ += dt_;
    ++frames_;
}

int64_t Time::UtcNow() const {
    if (fixed_) return fixedUtc_ + clockOffset_;
    auto now = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::seconds>(now).count() + clockOffset_;
}

Time& Time::Get() { return Engine::Current().time(); }

}  // namespace eng
