// Painter: what a node draws with. Each frame the renderer walks the tree in order and calls
// Node::Paint on every active node, before its children, with the painter set to that node: its
// space (pivot at origin, y up, canvas units) and its alpha (the product of the canvas groups
// above it). A widget draws by overriding Paint; a new widget never edits the renderer.
//
//   void Paint(eng::Painter& p) const override { p.DrawImage(*this); }           // Image
//   void Paint(eng::Painter& p) const override { p.Triangles(sprite, v, n, i, ni); }  // many pictures
//
// A node can also change what its subtree gets: a scale about its own pivot (a pressed button;
// call it first), a group alpha (a canvas group), a clip to its rect (a scroll view), or a caret
// drawn over its children (a focused input field).
#pragma once
#include "../Math.h"

namespace eng {

class Image;
class Text;
struct Sprite;

struct DrawVertex {
    Vec2 pos;      // local space of the painting node (pivot at origin, y up)
    Vec2 uv;       // 0..1 across the sprite, v down
    Color color;   // tint; its alpha is multiplied by the node's group alpha
};

class Painter {
public:
    // The image's sprite (or, without one, its colour) in its rect, sliced, filled and tinted as
    // the image says.
    virtual void DrawImage(const Image& image) = 0;
    // The label's text laid out in its rect (wrapped, aligned, outlined as it says).
    virtual void DrawText(const Text& text) = 0;
    // Textured (or, with a null sprite, flat) triangles; indices point into vertices.
    virtual void Triangles(const Sprite* sprite, const DrawVertex* vertices, int vertexCount, const int* indices,
                           int indexCount) = 0;
    // Same with an extra transform of this batch (a bone): local = origin + axisX*x + axisY*y.
    virtual void TrianglesTransformed(const Sprite* sprite, const DrawVertex* vertices, int vertexCount,
                                      const int* indices, int indexCount, Vec2 origin, Vec2 axisX, Vec2 axisY) = 0;
    // Scales this node and its subtree about its pivot; before any drawing of the node.
    virtual void ScaleSelf(float factor) = 0;
    // Multiplies the alpha of this node and its subtree; at zero nothing more of them draws.
    virtual void MultiplyAlpha(float alpha) = 0;
    // The children draw inside this node's rect only.
    virtual void ClipChildren() = 0;
    // A caret after the text of `label` (a child of this node), drawn over the children; captures
    // leave it out.
    virtual void CaretAfterChildren(const Text& label) = 0;

protected:
    ~Painter() = default;
};

}  // namespace eng
