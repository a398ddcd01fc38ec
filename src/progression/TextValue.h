// TextValue: a number label that counts to a new value over one second, rounding up, so an
// upward count reaches its target just before the second is over.
// Layout type "TextValue": a Text that carries the counting itself.
#pragma once
#include "platform/engine/Routine.h"
#include "platform/engine/Text.h"

namespace fw {

class TextValue : public eng::Text {
public:
    explicit TextValue(std::string name = "TextValue") : eng::Text(std::move(name)), _text(this) {}
    const char* TypeName() const override { return "TextValue"; }
    void Awake() override;

    // Stops any counting; snaps at once or counts from the shown number to `value`.
    void SetValue(int value, bool isSnap);
    int Value() const { return _value; }
    bool IsCounting() const { return _routine.Running(); }

    static constexpr float DURATION = 1.f;

private:
    eng::Routine Counting(int target);
    eng::Text* _text = nullptr;
    int _value = 0;
    eng::RoutineHandle _routine;
};

}  // namespace fw
