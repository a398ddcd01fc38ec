// Display: the frames and the input of the game, in three parts (all under display/):
//   - a back end chosen once at start (DisplayBackend: a window, or headless off-screen) that owns
//     the SDL renderer, pumps events, presents and reads back;
//   - the Renderer, which draws the node tree (each node paints itself through Painter) with its
//     draw recorder, texture and text caches;
//   - Input: hit-testing and pointer, drag, wheel and key routing.
// This class wires them and computes the canvas from the drawing's pixel size (CanvasFor).
// A window takes a tenth of a second or more to open: it opens on a thread of its own from the
// moment the display is made, while the game builds its first scene and decodes its pictures,
// and the first call that needs the back end (or Open) waits for it. Headless (and in the browser
// build, which has no threads) the back end opens at that first call. Until then the drawing's
// size is the one asked for.
#pragma once
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Math.h"
#include "display/DrawnArea.h"
#include "display/Painter.h"

namespace eng {

class Node;
class DisplayBackend;
class Input;
class Renderer;
struct RgbImage;
struct Sprite;

class Display {
public:
    Display(bool headless, int width, int height, const std::string& title);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    void Open();
    // While a window opens: what the first frame of root will show gets ready meanwhile (see
    // Renderer::Plan). Nothing once the back end is open.
    bool Opening() const { return !backend_ && opening_.valid(); }
    void Plan(Node& root);
    bool Headless() const;
    int PixelWidth() const;    // window pixels
    int PixelHeight() const;
    // The canvas always holds the 1080 x 1920 design area whole, centred: 1080 wide and taller on
    // screens narrower than 9:16, 1920 high and wider on wider ones.
    Vec2 CanvasSize() const;
    static Vec2 CanvasFor(int pixelWidth, int pixelHeight);
    // Window: polls events (pointer, text, keys, focus, resize, quit) and delivers them; the back
    // key presses the frontmost back button (BackKey). Returns false when the window asks to close.
    bool PumpEvents(Node& root);
    // Into the window or the off-screen target; `spreadPictures`: a frame of the running game,
    // which draws pictures from the frame they are ready (Renderer::DrawFrame).
    void Draw(Node& root, bool spreadPictures = false);
    void Present();
    // What the last frame drawn by Draw filled (screens of blended and of opaque pixels).
    DrawnArea LastDrawn() const;
    RgbImage ReadBack();            // the last drawn frame, at window pixel size
    // Renders root into a fresh target of w x h pixels (canvas scaled to fit), hidden nodes skipped.
    RgbImage RenderToImage(Node& root, int w, int h, const std::vector<Node*>& hidden);
    // Pointer in canvas coordinates (x right, y down from top-left): press, move, release.
    void PointerDown(Node& root, Vec2 canvas);
    void PointerMove(Node& root, Vec2 canvas);
    void PointerUp(Node& root, Vec2 canvas);
    // Mouse wheel at a canvas point, in notches (y > 0 away from the user): scrolls the view under it.
    void Wheel(Node& root, Vec2 canvas, Vec2 notches);
    // The topmost node that takes input at a canvas point (null when none).
    Node* HitTest(Node& root, Vec2 canvas) const;
    // Conversions between canvas coordinates, world (y-up, centred) and window pixels.
    Vec2 CanvasToWorld(Vec2 c) const;
    Vec2 WorldToCanvas(Vec2 w) const;
    Vec2 CanvasToWindow(Vec2 c) const;
    void SetVSync(bool on);
    // The display caches a texture on every sprite it draws and clears those caches when it goes,
    // so a sprite must outlive the display, or be released here first (game-made pictures whose
    // pixels change or that are freed): drops its texture, which is made again on the next draw.
    void ReleaseTexture(const Sprite& sprite);
    // A screen replaced another: the textures of large pictures the next frame neither draws nor
    // shows on an active image go with that frame rather than ten seconds later
    // (TextureCache::EndFrame).
    void LetGoOfUnshown();
    // The labels of a subtree shown later, made ahead over idle window frames (Renderer::Prepare).
    void Prepare(Node& subtree, Node* grown, std::vector<float> scales);
    void ForgetPrepared();

private:
    bool headless_;
    int width_, height_;
    std::string title_;
    int vsync_ = -1;   // asked for before the back end opened
    std::future<std::unique_ptr<DisplayBackend>> opening_;   // a window opening on its own thread
    std::unique_ptr<DisplayBackend> backend_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<Input> input_;
};

}  // namespace eng
