/*
 * Drives a number label: SetValue stops a running count, then either writes the number or starts a
 * routine that interpolates frame by frame.
 */
#include "progression/TextValue.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/Time.h"

namespace fw {

void TextValue::Awake() { _text = this; }

void TextValue::SetValue(int value, bool isSnap) {
    _routine.Stop();
    if (isSnap) {
        _value = value;
        if (_text) _text->SetText(std::to_string(_value));
        return;
    }
    _routine = StartRoutine(Counting(value));
}

eng::Routine TextValue::Counting(int target) {
    const int start = _value;
    double elapsed = 0;
    for (;;) {
        co_await eng::NextFrame();
        elapsed += eng::Time::Get().DeltaTime();
        // The same tolerance as timed waits, so 60 frames of 1/60 s make exactly one second.
        double t = elapsed + 1e-6 >= DURATION ? 1.0 : std::clamp(elapsed / DURATION, 0.0, 1.0);
        // Rounding up is uneven by direction: from 100 down to 0, t = 0.995 still shows 1, and 0
        // appears only at t = 1.
        _value = static_cast<int>(std::ceil(start + (target - start) * t));
        if (_text) _text->SetText(std::to_string(_value));
        if (t >= 1.0) break;
    }
}

}  // namespace fw
