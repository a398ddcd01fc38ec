/*
 * Swings an indicator node from side to side and turns its x into a reward multiplier. Start sets
 * the state and launches the first sweep, and each finished sweep launches the next in the
 * opposite direction until Stop. The node is held by plain pointer, so it must outlive the wheel's
 * use of it.
 */
#include "ui/LuckyWheel.h"

#include <cmath>

#include "platform/engine/Easing.h"
#include "platform/engine/Node.h"

namespace fw {

int LuckyWheel::Multiplier(float x) {
    // The zones mirror around 0 and a bound belongs to the outer zone: -29 gives 5, 30 gives 4,
    // -100 gives 3 and 148 gives 2.
    float a = std::fabs(x);
    if (a < 30.f) return 5;
    if (a < 88.f) return 4;
    if (a < 148.f) return 3;
    return 2;
}

void LuckyWheel::Start(eng::Node& indicator, float y, float maxX, std::function<void(int)> onMove) {
    sweep_.Kill();
    eng::Tweens::Kill(indicator);
    indicator_ = &indicator;
    maxX_ = maxX;
    onMove_ = std::move(onMove);
    indicator.SetLocalPosition({0.f, y, 0.f});
    right_ = true;
    spinning_ = true;
    // Half the distance in half the time of a full sweep.
    Sweep(maxX_, 0.5f);
}

// The sweep belongs to its wheel, which kills it when it goes, so the completion may use `this`.
void LuckyWheel::Sweep(float target, float duration) {
    const float from = indicator_->LocalPosition().x;
    auto move = [this](float x) {
        const eng::Vec3 p = indicator_->LocalPosition();
        indicator_->SetLocalPosition({x, p.y, p.z});
        if (onMove_) onMove_(Multiplier(x));
    };
    sweep_ = eng::Tweens::Value(*indicator_, from, target, duration, move).SetEase(eng::Ease::InOutSine).OnComplete([this] {
        if (!spinning_) return;
        // right_ tells which end was just reached. With maxX 200 the targets run 200, -200, 200
        // and so on.
        float next = right_ ? -maxX_ : maxX_;
        right_ = !right_;
        Sweep(next, 1.f);
    });
}

void LuckyWheel::Stop() {
    spinning_ = false;
    sweep_.Kill();
    if (indicator_) eng::Tweens::Kill(*indicator_);
}

// Stop leaves the indicator where it is, so this still gives the final zone afterwards; before any
// Start it answers for x 0, which is 5.
int LuckyWheel::Current() const { return Multiplier(indicator_ ? indicator_->LocalPosition().x : 0.f); }

}  // namespace fw
