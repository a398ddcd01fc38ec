// WindowBackend: a resizable SDL window with its renderer (accelerated with vsync where there is
// one, else SDL's software renderer). Its events become DisplayEvents: the left mouse button is
// the pointer, the wheel scrolls, typed text and Backspace/Enter go to the focused field, Escape
// and the phone's back button are the back key; window focus, resizes and the close button are
// reported or followed. A dense screen draws at its own pixels.
// In the browser build SDL's Emscripten driver makes the window the page's canvas: it follows
// the canvas's CSS size (the page fills the window with it), draws at the device's pixel ratio
// through WebGL, and a finger on the screen is the pointer (SDL turns the first touch into the
// mouse), so dragging a list with a finger scrolls it.
#pragma once
#include "DisplayBackend.h"

struct SDL_Window;

namespace eng {

class WindowBackend final : public DisplayBackend {
public:
    // Logs why and leaves Renderer() null when no window could be opened.
    WindowBackend(int width, int height, const std::string& title);
    ~WindowBackend() override;
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;
    SDL_Renderer* Renderer() const override { return renderer_; }
    bool Headless() const override { return false; }
    int PixelWidth() const override { return pw_; }
    int PixelHeight() const override { return ph_; }
    void PumpEvents(const std::function<void(const DisplayEvent&)>& deliver) override;
    void Present() override;
    void SetVSync(bool on) override;
    void LetGo() override;
    void TakeHold() override;

private:
    int pw_, ph_;
    bool initVideo_ = false;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    void* context_ = nullptr;   // the renderer's GL context while no thread holds it
};

}  // namespace eng
