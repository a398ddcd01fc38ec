// BackKey: the back key (Escape in the window, the phone's back button, `key back` in automation).
//
// Layouts mark the button the back key stands for with "back": true: a popup's close or cancel
// button, a screen's back button. Press() presses the frontmost such button that a tap would reach
// now (active, interactable, on the canvas, not covered), through the same press and release as a
// tap, so the button's own handler and its guards run. A popup without one (a result counting up)
// covers the screen's back button, so the key then does nothing, as it does on the home screen.
#pragma once
#include <string>

namespace eng {

class Button;
class Display;
class Node;

class BackKey {
public:
    // Presses the frontmost reachable back button under root; returns its handler name, or an
    // empty string when none was reachable.
    static std::string Press(Node& root, Display& display);
    // True when a tap at the button's centre reaches it (on the canvas and not covered).
    static bool Reachable(Node& root, Display& display, const Button& button);
    // The nearest button at or above a hit node: the one a press there goes to.
    static const Button* PressTarget(const Node* hit);
};

}  // namespace eng
