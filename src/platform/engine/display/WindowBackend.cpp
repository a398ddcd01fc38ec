/*
 * Opens an SDL window with a renderer and turns SDL's event queue into DisplayEvents. pw_ and ph_
 * hold the output size in pixels: they are read once the renderer exists and again when the window
 * changes size, and they help scale pointer positions to canvas units. If no renderer can be made,
 * the constructor gives up the window as well, so Renderer() is null. LetGo and TakeHold hand the
 * GL context from one thread to another through context_, in that order.
 */
#include "WindowBackend.h"

#include <SDL.h>

#include <algorithm>

#include "../Display.h"
#include "../Log.h"
#include "RasterThreads.h"

namespace eng {

WindowBackend::WindowBackend(int width, int height, const std::string& title)
    : pw_(std::max(width, 1)), ph_(std::max(height, 1)) {
    // The flag records a successful init, so the destructor quits only what was started here, even
    // when the window or renderer then failed.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
        initVideo_ = true;
        window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, pw_, ph_,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    }
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                        SDL_RENDERER_TARGETTEXTURE);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // The output can have more pixels than the window has points: 800 by 600 at a ratio of 2
        // gives 1600 by 1200.
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &pw_, &ph_);
        if (renderer_) RasterThreads::Spread();
    }
    if (!renderer_) {
        // The error text is read before the window is destroyed, since later SDL calls may replace
        // it.
        Log::Error(std::string("display: no window could be opened (") + SDL_GetError() + "); drawing off-screen");
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
}

WindowBackend::~WindowBackend() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (initVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::PumpEvents(const std::function<void(const DisplayEvent&)>& deliver) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    // Mouse positions are in window points, which may differ from pixels on a dense screen.
    auto toCanvas = [&](int x, int y) {
        // One factor, canvas width over window width, serves both axes: a canvas 1080 wide over
        // 540 points gives 2, so (100, 50) becomes (200, 100). The max avoids dividing by a zero
        // width.
        float k = Display::CanvasFor(pw_, ph_).x / static_cast<float>(std::max(ww, 1));
        return Vec2{static_cast<float>(x) * k, static_cast<float>(y) * k};
    };
    using Kind = DisplayEvent::Kind;
    auto send = [&](Kind kind, Vec2 at = {}) { deliver(DisplayEvent{kind, at, {}, {}}); };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: send(Kind::Quit); break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) send(Kind::PointerDown, toCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION: send(Kind::PointerMove, toCanvas(e.motion.x, e.motion.y)); break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) send(Kind::PointerUp, toCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                // The wheel event's x and y are scroll amounts, so the pointer's place is asked
                // for separately. SDL negates the amounts when the direction is flipped; flip
                // undoes that.
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                deliver(DisplayEvent{Kind::Wheel, toCanvas(mx, my),
                                     {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)},
                                     {}});
                break;
            }
            case SDL_TEXTINPUT: deliver(DisplayEvent{Kind::Text, {}, {}, e.text.text}); break;
            // Repeats are dropped for Back, so holding the key goes back once, while Backspace and
            // Enter repeat.
            case SDL_KEYDOWN:
                // Escape, and the phone's back button (SDL reports it as AC_BACK).
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat)
                    send(Kind::Back);
                else if (e.key.keysym.sym == SDLK_BACKSPACE) send(Kind::Backspace);
                else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) send(Kind::Enter);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) send(Kind::FocusGained);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) send(Kind::FocusLost);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetRendererOutputSize(renderer_, &pw_, &ph_);
                break;
            default: break;
        }
    }
}

void WindowBackend::Present() { SDL_RenderPresent(renderer_); }

void WindowBackend::SetVSync(bool on) { SDL_RenderSetVSync(renderer_, on ? 1 : 0); }

// A GL context is current on one thread at a time; SDL's renderer makes it current again only
// where it finds none current, so the drawing thread takes it at once (setting the vsync
// needs it current too).
void WindowBackend::LetGo() {
    context_ = SDL_GL_GetCurrentContext();
    if (context_) SDL_GL_MakeCurrent(window_, nullptr);
}

void WindowBackend::TakeHold() {
    if (context_) SDL_GL_MakeCurrent(window_, context_);
    // Cleared once taken, so another call without a LetGo does nothing.
    context_ = nullptr;
}

}  // namespace eng

