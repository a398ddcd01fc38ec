// Transition: the screen curtain. MoveIn slides the curtain ("slider") over the screen while an
// emblem ("image") fades and grows in; once it covers the screen the caller's callback swaps the
// screen underneath, and after `time` seconds (game time) the curtain slides out by itself.
// Each MoveIn schedules its own slide-out. Lives in the game manager's persistent canvas.
// Template props: "setUpPos": [[x0,y0],[x1,y1]] (leave-to and enter-from positions), optional
// "duration", "closedRect", "fullRect".
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Layouts.h"
#include "platform/engine/Math.h"
#include "platform/engine/Node.h"
#include "platform/engine/Routine.h"

namespace eng { class Image; }

namespace fw {

class Transition : public eng::Node, public eng::Configurable {
public:
    using Action = std::function<void()>;

    explicit Transition(std::string name = "Transition");
    const char* TypeName() const override { return "Transition"; }
    void Awake() override;
    void Configure(const nlohmann::json& node) override;

    void MoveIn(float time, Action callBack);
    void MoveOut(Action callBack);

    eng::Node* Slider() const { return _slider; }
    eng::Image* Emblem() const { return _image; }
    const std::vector<eng::Vec2>& SetUpPos() const { return _setUpPos; }
    float Duration() const { return _duration; }

private:
    eng::Routine HoldThenMoveOut(float time);

    eng::Node* _slider = nullptr;
    std::vector<eng::Vec2> _setUpPos{{0, -2400}, {0, 2400}};
    eng::Image* _image = nullptr;
    eng::Vec3 _closedRect{0.5f, 0.5f, 0.5f};
    eng::Vec3 _fullRect{0.75f, 0.75f, 0.75f};
    float _duration = 1.f;
};

}  // namespace fw
