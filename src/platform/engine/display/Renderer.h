// Renderer: draws the node tree into an SDL renderer's target. It walks the tree in order (hidden
// nodes of a capture skipped), asks each active node to paint itself (Node::Paint, see Painter.h),
// turns what the nodes ask for into draws in target pixels, records them (DrawRecorder) and
// replays the frame. Upright pictures go as scaled copies, turned or mirrored rectangles as turned
// copies, only skewed shapes as triangles: the software rasteriser does copies far faster. It
// keeps the sprites' textures (TextureCache) and the labels' (TextCache).
// The canvas is fitted into the target: scaled to its height or width, whichever is tighter,
// and centred.
#pragma once
#include <unordered_set>
#include <vector>

#include "../Node.h"
#include "Affine.h"
#include "DrawRecorder.h"
#include "Painter.h"
#include "TextCache.h"
#include "TextureCache.h"

struct SDL_Renderer;

namespace eng {

class Node;
struct RgbImage;

class Renderer final : public Painter {
public:
    // `blinkingCaret`: the caret of a focused field blinks (a window); headless it stays lit, so
    // screenshots do not depend on the clock.
    Renderer(SDL_Renderer* target, bool blinkingCaret);
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    // Draws root into the renderer's current target of w x h pixels. `spreadPictures` (a window's
    // frames after the first): pictures not decoded yet, or past this frame's share of texture
    // making, show from a later frame (TextureCache); otherwise every picture is drawn now.
    void DrawFrame(Node& root, int w, int h, Vec2 canvas, bool spreadPictures = false);
    // Renders root into a fresh target of w x h pixels with some nodes left out, and reads it.
    RgbImage RenderToImage(Node& root, int w, int h, Vec2 canvas, const std::vector<Node*>& hidden);
    // A renderer with no target walks root as a frame into a w x h target would and draws
    // nothing: its pictures are asked of the decoder at the share they will be drawn at (decoded
    // and averaged down on its threads) and its labels' fonts open and glyphs are made, so a
    // frame drawn later by a renderer with a target makes its textures sooner.
    void Plan(Node& root, int w, int h, Vec2 canvas);
    void ReleaseTexture(const Sprite& sprite) { textures_.Release(sprite); }
    // Small pictures from files share the pages of an atlas: from the start for a renderer that
    // pays for each change of texture (any but SDL's software one).
    void ShareSmallPictures() { textures_.ShareSmallPictures(); }
    // A screen replaced another: the next frame into the default target frees the large pictures
    // it does not draw (TextureCache::EndFrame).
    void LetGoOfUnshown() { letGo_ = true; }
    // Makes the labels of `subtree` (shown later, inactive now perhaps) ahead, at the sizes its
    // first frames will draw them: over later window frames that make no texture of their own, it
    // is walked as if active with its group alphas ignored and `grown` (a node in it, or null)
    // scaled by each of `scales` in turn, until a walk finds every label made. A popup that grows
    // open then makes no label in its first frames, nor once it rests.
    void Prepare(Node& subtree, Node* grown, std::vector<float> scales);
    // Stops preparing; the labels made ahead that no frame drew go at the next look for unseen
    // textures (their screen went).
    void ForgetPrepared();
    // What the last frame drawn into the default target filled.
    DrawnArea LastDrawn() const { return drawn_; }

    // Painter.
    void DrawImage(const Image& image) override;
    void DrawText(const Text& text) override;
    void Triangles(const Sprite* sprite, const DrawVertex* vertices, int vertexCount, const int* indices,
                   int indexCount) override;
    void TrianglesTransformed(const Sprite* sprite, const DrawVertex* vertices, int vertexCount, const int* indices,
                              int indexCount, Vec2 origin, Vec2 axisX, Vec2 axisY) override;
    void ScaleSelf(float factor) override;
    void MultiplyAlpha(float alpha) override;
    void ClipChildren() override;
    void CaretAfterChildren(const Text& label) override;

private:
    struct Quad {
        float x0, y0, x1, y1;   // local, y up
        float u0, vb, u1, vt;   // texture coordinates at left/bottom and right/top
    };
    // The node being painted: where it sits and what it asked for.
    struct Painting {
        const Node* node;
        const Affine* parentXf;
        Vec2 parentSize, parentPivot;
        bool hasParent;
        Affine xf;
        Vec2 size;
        float alpha;
        bool cut = false;            // its group alpha reached zero: nothing more of it draws
        bool clipChildren = false;
        const Text* caret = nullptr;
    };

    Painting& Current();   // the node being painted
    // The pictures of the active images under n (transparent ones too).
    static void ShownPictures(const Node& n, std::vector<const Sprite*>& out);
    void DrawTree(Node& root, int w, int h, Vec2 canvas, double spreadMs, bool letGo);
    void DrawNode(const Node& n, const Affine& parentXf, Vec2 parentSize, Vec2 parentPivot, bool hasParent,
                  float alpha, const SDL_Rect* clip);
    void DrawCaret(const Text& label, const Affine& fieldXf, Vec2 fieldSize, Vec2 fieldPivot, float alpha);
    void DrawQuad(SDL_Texture* tex, const Affine& xf, const Quad& q, SDL_Color col, bool opaque = false);
    bool CopyTurned(SDL_Texture* tex, const SDL_Rect& src, Vec2 tl, Vec2 w, Vec2 h, SDL_Color col);
    bool AsTurnedCopy(SDL_Texture* tex, const Affine& xf, const DrawVertex* v, int n, const int* idx, int ni,
                      float alpha);
    void Emit(const Affine& xf, const Quad& q, SDL_Color col);
    static bool OpaqueWhereSampled(SDL_Texture* tex, const Sprite& sp, const Quad& q);
    void WarmDrawStates();
    void PrepareSome(Node& root, int w, int h, Vec2 canvas);
    Vec3 ScaleOf(const Node& n) const;   // its local scale, or the one a preparing walk gives it

    SDL_Renderer* target_;
    bool blinkingCaret_;
    bool software_ = true;   // the renderer draws on the processor (SDL's own software renderer)
    uint64_t frame_ = 0;
    bool letGo_ = false;     // the next frame frees the large pictures it does not draw
    DrawnArea drawn_;
    float targetK_ = 1.f;    // target pixels per canvas unit
    const std::unordered_set<const Node*>* hidden_ = nullptr;   // a capture's left-out nodes
    Painting* painting_ = nullptr;
    DrawRecorder recorder_;
    std::vector<DrawVertex> paged_;   // a mesh's vertices with their texture coordinates in its page
    struct Preparing {
        NodeRef<> subtree, grown;
        std::vector<float> scales;
    };
    std::vector<Preparing> preparing_;
    const Node* prepRoot_ = nullptr;   // during a preparing walk: its subtree, drawn as if active
    const Node* grownNode_ = nullptr;
    float grownScale_ = 1.f;
    bool dropAhead_ = false;   // at the next sweep, the labels made ahead that no frame drew go
    MakeBudget budget_;   // before the caches that share it
    TextureCache textures_;
    TextCache texts_;
};

}  // namespace eng
