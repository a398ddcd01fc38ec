// Easing curves, one table of functions. Ease(Ease::OutQuad, t) maps progress t in [0,1].
// The in/out/in-out families of sine, quad, cubic and back follow the usual Penner formulas
// (back uses the overshoot 1.70158). The default easing of tweens is OutQuad.
#pragma once

namespace eng {

enum class Ease { Linear, InSine, OutSine, InOutSine, InQuad, OutQuad, InOutQuad, InCubic, OutCubic,
                  InOutCubic, InBack, OutBack, InOutBack };

float Evaluate(Ease ease, float t);
// Parses "OutQuad" etc. (layouts, tables); returns false for an unknown name.
bool EaseFromName(const char* name, Ease& out);

}  // namespace eng
