// DisplayBackend: where the frames go and where the input comes from, chosen once at start.
// The window back end opens an SDL window with its renderer and pumps its events; the headless
// one draws with SDL's software renderer into an off-screen surface and has no events. A new
// back end (a browser canvas) implements this interface and is picked in Create.
//
// Everything above it is shared: the Renderer draws through Renderer(), Input takes the events
// PumpEvents delivers, and the Display computes the canvas from PixelWidth/PixelHeight.
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "../Math.h"

struct SDL_Renderer;

namespace eng {

struct RgbImage;

// One input event of a back end, with positions already in canvas coordinates (x right, y down
// from the top-left; see Display::CanvasFor).
struct DisplayEvent {
    enum class Kind : uint8_t {
        Quit,                                 // the window asks to close
        PointerDown, PointerMove, PointerUp,  // the primary button or touch, at `at`
        Wheel,                                // `notches` (y > 0 away from the user) at `at`
        Text,                                 // typed `text` (UTF-8)
        Backspace, Enter,
        Back,                                 // Escape, or the phone's back button
        FocusGained, FocusLost,               // the app came to the front or went behind
    } kind;
    Vec2 at{};
    Vec2 notches{};
    std::string text;
};

class DisplayBackend {
public:
    // A window of width x height pixels titled `title` unless `headless`; when no window opens
    // it says so and draws headless.
    static std::unique_ptr<DisplayBackend> Create(bool headless, int width, int height, const std::string& title);
    virtual ~DisplayBackend() = default;

    // What draws the frames, owned by the back end; null when none could be made (nothing draws).
    virtual SDL_Renderer* Renderer() const = 0;
    // True when nothing shows on a screen: no events, no presenting, no blinking caret.
    virtual bool Headless() const = 0;
    // The drawing's size in pixels; a window's follows its resizes (seen while pumping events).
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Hands every event that came since the last call to `deliver`, in order.
    virtual void PumpEvents(const std::function<void(const DisplayEvent&)>& deliver) = 0;
    // Shows the frame drawn into the renderer's default target.
    virtual void Present() = 0;
    virtual void SetVSync(bool on) = 0;
    // A back end opened on one thread and drawn from another: the opening thread lets go of what
    // is bound to it (a window's GL context), then the drawing thread takes hold of it.
    virtual void LetGo() {}
    virtual void TakeHold() {}
    // The last frame drawn into the default target, at pixel size.
    virtual RgbImage ReadBack() const;
};

}  // namespace eng
