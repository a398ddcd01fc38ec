// Display: the SDL window with its renderer, or (headless) a software renderer over an off-screen
// surface. Draws the node tree (tree order, clipping scroll views, alphas of canvas groups),
// delivers pointer input with hit-testing from the top, and reads pixels back.
// Hit test: the topmost active node under the point that takes input (a raycast-target image,
// button, scroll view or input field) takes the press; a button fires on release inside itself.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Math.h"

namespace eng {

class Node;
class Button;
struct RgbImage;
struct Sprite;

// Nodes that draw more than one picture (the doll's skeleton) implement SelfDrawn; the display
// calls Draw in tree order, before the node's children, with positions in the node's local space.
struct DrawVertex {
    Vec2 pos;      // local space of the drawing node (pivot at origin, y up)
    Vec2 uv;       // 0..1 across the sprite, v down
    Color color;   // tint; its alpha is multiplied by the node's group alpha
};
class DrawList {
public:
    virtual ~DrawList() = default;
    // Textured (or, with a null sprite, flat) triangles; indices point into vertices.
    virtual void Triangles(const Sprite* sprite, const DrawVertex* vertices, int vertexCount, const int* indices,
                           int indexCount) = 0;
    // Same with an extra transform of this batch (a bone): local = origin + axisX*x + axisY*y.
    virtual void TrianglesTransformed(const Sprite* sprite, const DrawVertex* vertices, int vertexCount,
                                      const int* indices, int indexCount, Vec2 origin, Vec2 axisX, Vec2 axisY) = 0;
};
class SelfDrawn {
public:
    virtual ~SelfDrawn() = default;
    virtual void Draw(DrawList& out) const = 0;
};

class Display {
public:
    Display(bool headless, int width, int height, const std::string& title);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;
    bool Headless() const;
    int PixelWidth() const;    // window pixels
    int PixelHeight() const;
    // The canvas always holds the 1080 x 1920 design area whole, centred: 1080 wide and taller on
    // screens narrower than 9:16, 1920 high and wider on wider ones.
    Vec2 CanvasSize() const;
    static Vec2 CanvasFor(int pixelWidth, int pixelHeight);
    // Window: polls SDL events (pointer, text, focus, resize, quit) and delivers them. Returns
    // false when the window asks to close.
    bool PumpEvents(Node& root);
    void Draw(Node& root);          // into the window or the off-screen target
    void Present();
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
    struct Impl;
private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
