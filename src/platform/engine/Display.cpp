/*
 * Owns the window or off-screen back end, the renderer and the input router, and passes calls on
 * to them. The constructor may start a window on another thread; Open collects it, or creates the
 * back end on the spot, and then builds the renderer. Drawing, event and read-back calls go
 * through Open first, so they may block once. Sizes and coordinate conversions also work before
 * that, from the requested size.
 */
#include "Display.h"

#include <SDL.h>

#include <algorithm>

#include "BackKey.h"
#include "Engine.h"
#include "TextLayout.h"
#include "display/DisplayBackend.h"
#include "display/Input.h"
#include "display/Renderer.h"

namespace eng {

namespace {

constexpr float kDesignWidth = 1080.f, kDesignHeight = 1920.f;

}  // namespace

Display::Display(bool headless, int width, int height, const std::string& title)
    : headless_(headless), width_(width), height_(height), title_(title) {
    textlayout::ClearCache();
    input_ = std::make_unique<Input>(*this);
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
#ifndef __EMSCRIPTEN__
    // The task gets copies of the size and title, so it shares no members with the Display that
    // goes on being used meanwhile.
    if (!headless_)
        opening_ = std::async(std::launch::async, [w = width_, h = height_, title = title_] {
            std::unique_ptr<DisplayBackend> backend = DisplayBackend::Create(false, w, h, title);
            // The back end changes threads: it is let go here on the opening thread, and Open
            // takes hold of it on the thread that will use it.
            backend->LetGo();
            return backend;
        });
#endif
}

void Display::Open() {
    if (backend_) return;
    if (opening_.valid()) {
        // Blocks until the window is up and rethrows whatever its creation threw. It also empties
        // the future, so Opening turns false.
        backend_ = opening_.get();
        backend_->TakeHold();
    } else {
        backend_ = DisplayBackend::Create(headless_, width_, height_, title_);
    }
    renderer_ = std::make_unique<Renderer>(backend_->Renderer(), !backend_->Headless());
    // Minus one means that SetVSync was not called before opening, and the back end keeps its own
    // setting.
    if (vsync_ >= 0) backend_->SetVSync(vsync_ == 1);
}

void Display::Plan(Node& root) {
    if (!Opening()) return;
    // A throwaway renderer with no SDL renderer behind it, since the real one cannot exist before
    // the back end does.
    Renderer(nullptr, false).Plan(root, PixelWidth(), PixelHeight(), CanvasSize());
}

Display::~Display() {
    if (opening_.valid()) Open();   // a window opened but never drawn in closes from here
    renderer_.reset();   // its textures go before the SDL renderer that made them
    backend_.reset();
    textlayout::ReleaseFonts();
}

bool Display::Headless() const { return backend_ ? backend_->Headless() : headless_; }
// At least 1, so that the canvas and scale divisions never see a zero size.
int Display::PixelWidth() const { return backend_ ? backend_->PixelWidth() : std::max(width_, 1); }
int Display::PixelHeight() const { return backend_ ? backend_->PixelHeight() : std::max(height_, 1); }

Vec2 Display::CanvasSize() const { return CanvasFor(PixelWidth(), PixelHeight()); }

Vec2 Display::CanvasFor(int pixelWidth, int pixelHeight) {
    float w = static_cast<float>(std::max(pixelWidth, 1)), h = static_cast<float>(std::max(pixelHeight, 1));
    // Compares the aspect ratios by cross-multiplying. For 1080 x 2400 pixels, 1080 * 1920 is less
    // than 2400 * 1080, so the canvas is 1080 wide and 2400 high. For 1920 x 1080 it is 1920 high
    // and about 3413 wide.
    if (w * kDesignHeight < h * kDesignWidth) return {kDesignWidth, kDesignWidth * h / w};
    return {kDesignHeight * w / h, kDesignHeight};
}

Vec2 Display::CanvasToWorld(Vec2 c) const {
    Vec2 s = CanvasSize();
    // Moves the origin from the top left to the centre and flips y: on a 1080 x 1920 canvas the
    // corner (0, 0) becomes (-540, 960). WorldToCanvas is the exact reverse.
    return {c.x - s.x / 2, s.y / 2 - c.y};
}

Vec2 Display::WorldToCanvas(Vec2 w) const {
    Vec2 s = CanvasSize();
    return {w.x + s.x / 2, s.y / 2 - w.y};
}

Vec2 Display::CanvasToWindow(Vec2 c) const {
    // One factor serves both axes because CanvasFor keeps the aspect ratio of the pixels. A 540 x
    // 960 window gives 0.5.
    float k = static_cast<float>(PixelWidth()) / CanvasSize().x;
    return {c.x * k, c.y * k};
}

DrawnArea Display::LastDrawn() const { return renderer_->LastDrawn(); }

void Display::Prepare(Node& subtree, Node* grown, std::vector<float> scales) {
    // Before the back end is open there is no renderer, and the request is dropped, not kept for
    // later.
    if (renderer_) renderer_->Prepare(subtree, grown, std::move(scales));
}

void Display::ForgetPrepared() {
    if (renderer_) renderer_->ForgetPrepared();
}

void Display::ReleaseTexture(const Sprite& sprite) {
    if (renderer_) renderer_->ReleaseTexture(sprite);
}

void Display::LetGoOfUnshown() {
    if (renderer_) renderer_->LetGoOfUnshown();
}

void Display::SetVSync(bool on) {
    // Before opening, the wish is only stored, and Open applies it.
    if (backend_) backend_->SetVSync(on);
    else vsync_ = on ? 1 : 0;
}

bool Display::PumpEvents(Node& root) {
    Open();
    bool keepOpen = true;
    backend_->PumpEvents([&](const DisplayEvent& e) {
        using Kind = DisplayEvent::Kind;
        switch (e.kind) {
            case Kind::Quit: keepOpen = false; break;
            case Kind::PointerDown: input_->PointerDown(root, e.at); break;
            case Kind::PointerMove: input_->PointerMove(root, e.at); break;
            case Kind::PointerUp: input_->PointerUp(root, e.at); break;
            case Kind::Wheel: input_->Wheel(root, e.at, e.notches); break;
            case Kind::Text: input_->TypeText(e.text); break;
            case Kind::Backspace: input_->Backspace(); break;
            case Kind::Enter: input_->Enter(); break;
            case Kind::Back: BackKey::Press(root, *this); break;
            case Kind::FocusGained:
            case Kind::FocusLost:
                // A display can be pumped with no engine current, and focus changes then go
                // nowhere.
                if (Engine::HasCurrent()) Engine::Current().NotifyFocus(e.kind == Kind::FocusGained);
                break;
        }
    });
    return keepOpen;
}

void Display::Draw(Node& root, bool spreadPictures) {
    Open();
    renderer_->DrawFrame(root, PixelWidth(), PixelHeight(), CanvasSize(), spreadPictures);
}

void Display::Present() {
    Open();
    backend_->Present();
}

RgbImage Display::ReadBack() {
    Open();
    return backend_->ReadBack();
}

RgbImage Display::RenderToImage(Node& root, int w, int h, const std::vector<Node*>& hidden) {
    Open();
    return renderer_->RenderToImage(root, w, h, CanvasSize(), hidden);
}

Node* Display::HitTest(Node& root, Vec2 canvas) const { return input_->HitTest(root, canvas); }
void Display::Wheel(Node& root, Vec2 canvas, Vec2 notches) { input_->Wheel(root, canvas, notches); }
void Display::PointerDown(Node& root, Vec2 canvas) { input_->PointerDown(root, canvas); }
void Display::PointerMove(Node& root, Vec2 canvas) { input_->PointerMove(root, canvas); }
void Display::PointerUp(Node& root, Vec2 canvas) { input_->PointerUp(root, canvas); }

}  // namespace eng
