// Button: an Image that runs a handler when a press is released inside it. The handler is named
// "Class.Method" and resolved on the nearest ancestor that registered it (Node::RegisterHandler),
// or set directly with SetOnClick. A press that turns into a scroll drag does not click.
// While pressed the button shrinks slightly, so every tap shows.
#pragma once
#include <functional>
#include <string>

#include "Image.h"

namespace eng {

class Button : public Image {
public:
    explicit Button(std::string name = "Button") : Image(std::move(name)) {}
    const char* TypeName() const override { return "Button"; }
    const std::string& HandlerName() const { return handler_; }
    void SetHandler(std::string name, int arg = 0) { handler_ = std::move(name); arg_ = arg; }
    int Arg() const { return arg_; }
    void SetArg(int a) { arg_ = a; }
    // A direct action replaces the named handler.
    void SetOnClick(std::function<void()> fn) { onClick_ = std::move(fn); }
    bool Interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    // The back key presses the frontmost reachable button marked back (a popup's close button).
    bool IsBack() const { return back_; }
    void SetBack(bool b) { back_ = b; }
    // Runs the action (input and automation call this after their hit test).
    void Click();
    // True when a handler is bound (named and resolvable, or direct).
    bool HasAction() const;
    void SetPressed(bool pressed);
    bool Pressed() const { return pressed_; }
    void Paint(Painter& p) const override;   // shrunk while pressed
private:
    std::string handler_;
    int arg_ = 0;
    std::function<void()> onClick_;
    bool interactable_ = true;
    bool back_ = false;
    bool pressed_ = false;
};

}  // namespace eng
