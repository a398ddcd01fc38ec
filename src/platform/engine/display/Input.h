// Input: pointer, wheel and keys delivered to the node tree. Positions are canvas coordinates
// (x right, y down from the top-left corner); the back end or automation converts into them.
//
// Hit test: the topmost active node under the point that takes input (a raycast-target image,
// button, scroll view or input field) takes the press; a canvas group that does not block input
// hides its subtree, and a scroll view's content cannot be touched outside the view.
// Press: focuses the input field under it (blurring another) and presses the button under it.
// A press that moves more than a few canvas units over a scroll view becomes a drag: it cancels
// the button and moves the content, and the release throws it with the pointer's last speed.
// A button fires on release inside itself when nothing else came over it meanwhile.
// Keys: typed text, backspace and Enter (which ends the edit) go to the focused field.
#pragma once
#include <chrono>
#include <string>

#include "../Math.h"
#include "../Node.h"

namespace eng {

class Button;
class Display;
class ScrollView;

class Input {
public:
    // Canvas coordinates become world coordinates through `display`.
    explicit Input(const Display& display) : display_(display) {}
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    // The topmost node that takes input at a canvas point (null when none).
    Node* HitTest(Node& root, Vec2 canvas) const;
    void PointerDown(Node& root, Vec2 canvas);
    void PointerMove(Node& root, Vec2 canvas);
    void PointerUp(Node& root, Vec2 canvas);
    // Mouse wheel at a canvas point, in notches (y > 0 away from the user): scrolls the view under it.
    void Wheel(Node& root, Vec2 canvas, Vec2 notches);
    void TypeText(const std::string& utf8);
    void Backspace();
    void Enter();

private:
    const Display& display_;
    // Pointer state between press and release.
    bool down_ = false;
    bool dragging_ = false;
    NodeRef<Button> button_;
    NodeRef<ScrollView> scroll_;
    Vec2 pressAt_{}, last_{};
    Vec2 velocity_{};
    std::chrono::steady_clock::time_point lastMove_{};
};

}  // namespace eng
