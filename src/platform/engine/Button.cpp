/*
 * Runs a button's direct action or, without one, its named handler, looked up afresh at each
 * click, and paints the button smaller while it is pressed.
 */
#include "Button.h"

#include "Log.h"
#include "display/Painter.h"

namespace eng {

namespace {

constexpr float kPressedScale = 0.95f;

}  // namespace

void Button::Click() {
    if (!interactable_ || !ActiveInHierarchy()) return;
    if (onClick_) {
        auto fn = onClick_;   // the action may replace itself or destroy this button
        fn();
        return;
    }
    if (handler_.empty()) return;
    const Handler* h = FindHandler(handler_);
    if (!h) {
        Log::Error("button '" + Name() + "': no handler '" + handler_ + "' is registered");
        return;
    }
    // Copied for the same reason as the direct action: h points into a registration that the call
    // may remove.
    Handler fn = *h;
    fn(arg_);
}

bool Button::HasAction() const { return onClick_ || (!handler_.empty() && FindHandler(handler_)); }

void Button::SetPressed(bool pressed) { pressed_ = pressed; }

void Button::Paint(Painter& p) const {
    if (pressed_) p.ScaleSelf(kPressedScale);
    Image::Paint(p);
}

}  // namespace eng
