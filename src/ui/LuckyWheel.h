// LuckyWheel: the sweeping indicator of a reward popup's multiplier bar. Started, the indicator
// runs from the centre to the right end in 0.5 s, then from end to end in 1 s each, eased in and
// out, until stopped; the zone under it multiplies the reward: x5 in the middle, then x4, x3 and
// x2 towards the ends. The owner hears the multiplier in the same pass that moves the indicator, so
// a number drawn beside it shows the zone drawn.
#pragma once
#include <functional>

#include "platform/engine/Tween.h"

namespace eng { class Node; }

namespace fw {

class LuckyWheel {
public:
    LuckyWheel() = default;
    LuckyWheel(const LuckyWheel&) = delete;
    LuckyWheel& operator=(const LuckyWheel&) = delete;
    ~LuckyWheel() { sweep_.Kill(); }

    // The multiplier at an indicator x (strict zone bounds 30, 88, 148).
    static int Multiplier(float x);

    // From the centre of the bar at height y, sweeping to +-maxX; onMove hears the multiplier
    // under the indicator each time the sweep moves it.
    void Start(eng::Node& indicator, float y, float maxX, std::function<void(int multiplier)> onMove);
    void Stop();
    bool Spinning() const { return spinning_; }
    // The multiplier under the indicator now.
    int Current() const;

private:
    void Sweep(float target, float duration);

    eng::Node* indicator_ = nullptr;
    float maxX_ = 0;
    bool right_ = true;
    bool spinning_ = false;
    std::function<void(int)> onMove_;
    eng::Tween sweep_;
};

}  // namespace fw
