// Game time and real time. Headless runs step a fixed 1/60 s; the window uses the real clock.
// The wall clock (UtcNow) can be moved forward by the automation protocol's `clock` command.
#pragma once
#include <cstdint>

namespace eng {

class Time {
public:
    // Seconds since start, game time (scaled) and real time.
    double GameTime() const { return game_; }
    double RealTime() const { return real_; }
    float DeltaTime() const { return dt_; }
    float UnscaledDeltaTime() const { return udt_; }
    float TimeScale() const { return scale_; }
    void SetTimeScale(float s) { scale_ = s; }
    int64_t FrameCount() const { return frames_; }
    // Advances one frame by dt real seconds.
    void Tick(float realDt);
    // UTC wall clock in seconds since the Unix epoch, plus the automation offset.
    int64_t UtcNow() const;
    void MoveClock(int64_t seconds) { clockOffset_ += seconds; }
    // Tests fix the wall clock: UtcNow() returns this (plus the offset) when set.
    void FixClock(int64_t utcSeconds) { fixedUtc_ = utcSeconds; fixed_ = true; }
    static Time& Get();   // the engine's clock
private:
    double game_ = 0, real_ = 0;
    float dt_ = 0, udt_ = 0, scale_ = 1;
    int64_t frames_ = 0;
    int64_t clockOffset_ = 0, fixedUtc_ = 0;
    bool fixed_ = false;
};

}  // namespace eng
