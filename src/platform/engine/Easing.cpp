/*
 * Maps tween progress from 0 to 1 onto eased progress. Evaluate pins both ends and looks the curve
 * up in a table by the number of its Ease value, and EaseFromName searches the same table by name
 * and turns the position back into an Ease. The order of the table must therefore match the enum.
 */
#include "Easing.h"

#include <cmath>
#include <cstring>

namespace eng {

namespace {

constexpr float kPi = 3.14159265358979f;
// Sets how far the back curves overshoot: with this value OutBack peaks near 1.1 at about t =
// 0.58, so callers must accept results outside 0 to 1.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float Linear(float t) { return t; }
float InSine(float t) { return 1.f - std::cos(t * kPi / 2.f); }
float OutSine(float t) { return std::sin(t * kPi / 2.f); }
float InOutSine(float t) { return -(std::cos(kPi * t) - 1.f) / 2.f; }
float InQuad(float t) { return t * t; }
float OutQuad(float t) { return 1.f - (1.f - t) * (1.f - t); }
// Two mirrored halves that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
float InOutQuad(float t) { return t < 0.5f ? 2.f * t * t : 1.f - std::pow(-2.f * t + 2.f, 2.f) / 2.f; }
float InCubic(float t) { return t * t * t; }
float OutCubic(float t) { return 1.f - std::pow(1.f - t, 3.f); }
float InOutCubic(float t) { return t < 0.5f ? 4.f * t * t * t : 1.f - std::pow(-2.f * t + 2.f, 3.f) / 2.f; }
float InBack(float t) { return (kBack + 1.f) * t * t * t - kBack * t * t; }
float OutBack(float t) {
    float u = t - 1.f;
    return 1.f + (kBack + 1.f) * u * u * u + kBack * u * u;
}
float InOutBack(float t) {
    if (t < 0.5f) return (std::pow(2.f * t, 2.f) * ((kBackInOut + 1.f) * 2.f * t - kBackInOut)) / 2.f;
    float u = 2.f * t - 2.f;
    return (u * u * ((kBackInOut + 1.f) * u + kBackInOut) + 2.f) / 2.f;
}

struct Entry {
    const char* name;
    float (*fn)(float);
};

// Indexed by Ease.
constexpr Entry kTable[] = {
    {"Linear", Linear},       {"InSine", InSine},       {"OutSine", OutSine},   {"InOutSine", InOutSine},
    {"InQuad", InQuad},       {"OutQuad", OutQuad},     {"InOutQuad", InOutQuad}, {"InCubic", InCubic},
    {"OutCubic", OutCubic},   {"InOutCubic", InOutCubic}, {"InBack", InBack},   {"OutBack", OutBack},
    {"InOutBack", InOutBack},
};

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact so that a finished tween lands on its end value.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    auto i = static_cast<size_t>(ease);
    // A value beyond the table falls back to linear.
    if (i >= sizeof(kTable) / sizeof(kTable[0])) return t;
    return kTable[i].fn(t);
}

bool EaseFromName(const char* name, Ease& out) {
    if (!name) return false;
    for (size_t i = 0; i < sizeof(kTable) / sizeof(kTable[0]); ++i) {
        // The match is exact, including case. When no name fits, out keeps its old value.
        if (std::strcmp(kTable[i].name, name) == 0) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace eng
