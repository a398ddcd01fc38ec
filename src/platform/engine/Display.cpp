#include "Display.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

#include "Button.h"
#include "BackKey.h"
#include "CanvasGroup.h"
#include "Engine.h"
#include "Image.h"
#include "InputField.h"
#include "Log.h"
#include "Node.h"
#include "ScrollView.h"
#include "Sprite.h"
#include "Text.h"
#include "TextLayout.h"

namespace eng {

namespace {

constexpr float kDesignWidth = 1080.f, kDesignHeight = 1920.f;
constexpr float kDragThreshold = 20.f;    // canvas units a press may wander before it is a drag
constexpr float kPressedScale = 0.95f;
constexpr size_t kTextCacheSoftCap = 256;
constexpr uint64_t kTextKeepFrames = 120;
constexpr uint64_t kEvictEvery = 60;           // frames between looks for unseen pictures
constexpr uint64_t kEvictAfterFrames = 600;    // ten seconds at 60 frames a second

// 2D affine transform: p' = [a c; b d] p + t.
struct Xf {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Xf operator*(const Xf& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

// The node's transform in its parent's space (parent pivot at origin), as Node computes it.
Xf LocalXf(const Node& n, Vec2 parentSize, Vec2 parentPivot, bool hasParent, float extraScale) {
    Vec2 lp = n.AnchoredPosition();
    if (hasParent && n.InSafeArea()) {   // anchored to the cut parent rect: Node knows it
        Vec3 p = n.LocalPosition();
        lp = {p.x, p.y};
    } else if (hasParent) {
        Vec2 amin = n.AnchorMin(), amax = n.AnchorMax(), pv = n.Pivot();
        float ax = amin.x + (amax.x - amin.x) * pv.x;
        float ay = amin.y + (amax.y - amin.y) * pv.y;
        lp = {lp.x + (ax - parentPivot.x) * parentSize.x, lp.y + (ay - parentPivot.y) * parentSize.y};
    }
    float r = n.Rotation() * 3.14159265358979f / 180.f;
    float cs = std::cos(r), sn = std::sin(r);
    Vec3 s = n.LocalScale();
    float sx = s.x * extraScale, sy = s.y * extraScale;
    return {cs * sx, sn * sx, -sn * sy, cs * sy, lp.x, lp.y};
}

Vec2 SizeIn(const Node& n, Vec2 parentSize, bool hasParent) {
    if (!hasParent) return n.SizeDelta();
    if (n.InSafeArea()) return n.RectSize();
    Vec2 amin = n.AnchorMin(), amax = n.AnchorMax(), sd = n.SizeDelta();
    return {(amax.x - amin.x) * parentSize.x + sd.x, (amax.y - amin.y) * parentSize.y + sd.y};
}

SDL_Color ToSdl(Color c, float alpha) {
    auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a * alpha)};
}

struct Quad {
    float x0, y0, x1, y1;   // local, y up
    float u0, vb, u1, vt;   // texture coordinates at left/bottom and right/top
};

// The texture's pixels from texture coordinates (u0, v0) at the top-left to (u1, v1).
SDL_Rect SourceRect(SDL_Texture* tex, float u0, float v0, float u1, float v1) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect r{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    r.w = static_cast<int>(std::lround(u1 * tw)) - r.x;
    r.h = static_cast<int>(std::lround(v1 * th)) - r.y;
    return r;
}

// `src` (RGBA32) averaged down to w x h, weighting by alpha so transparent pixels lend no colour.
SDL_Surface* AreaAverage(const SDL_Surface* src, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const int sw = src->w, sh = src->h;
    // The source span of each target column or row, with the cover of its first and last pixel.
    struct Span { int first, last; float headCover, tailCover; };
    auto spans = [](int from, int to) {
        std::vector<Span> out(static_cast<size_t>(to));
        double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            double a = i * step, b = (i + 1) * step;
            Span s{static_cast<int>(a), std::min(from - 1, static_cast<int>(std::ceil(b)) - 1), 0, 0};
            s.headCover = static_cast<float>(std::min(b, s.first + 1.0) - a);
            s.tailCover = s.last > s.first ? static_cast<float>(b - s.last) : s.headCover;
            out[static_cast<size_t>(i)] = s;
        }
        return out;
    };
    std::vector<Span> cols = spans(sw, w), rows = spans(sh, h);
    // Columns first, in premultiplied floats; then rows.
    std::vector<float> mid(static_cast<size_t>(w) * sh * 4);
    for (int y = 0; y < sh; ++y) {
        const auto* row = static_cast<const Uint8*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
        for (int x = 0; x < w; ++x) {
            const Span& c = cols[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (int sx = c.first; sx <= c.last; ++sx) {
                float wgt = sx == c.first ? c.headCover : sx == c.last ? c.tailCover : 1.f;
                const Uint8* p = row + sx * 4;
                float a = p[3] * wgt;
                acc[0] += p[0] * a; acc[1] += p[1] * a; acc[2] += p[2] * a; acc[3] += a;
            }
            std::copy(acc, acc + 4, mid.begin() + (static_cast<size_t>(y) * w + x) * 4);
        }
    }
    for (int y = 0; y < h; ++y) {
        const Span& r = rows[static_cast<size_t>(y)];
        auto* dst = static_cast<Uint8*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
        float area = static_cast<float>(sw) / w * static_cast<float>(sh) / h;
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = r.first; sy <= r.last; ++sy) {
                float wgt = sy == r.first ? r.headCover : sy == r.last ? r.tailCover : 1.f;
                const float* m = mid.data() + (static_cast<size_t>(sy) * w + x) * 4;
                for (int k = 0; k < 4; ++k) acc[k] += m[k] * wgt;
            }
            Uint8* p = dst + x * 4;
            for (int k = 0; k < 3; ++k)
                p[k] = acc[3] > 0 ? static_cast<Uint8>(std::clamp(acc[k] / acc[3] + 0.5f, 0.f, 255.f)) : 0;
            p[3] = static_cast<Uint8>(std::clamp(acc[3] / area + 0.5f, 0.f, 255.f));
        }
    }
    return out;
}

template <class T> T* NearestOf(Node* n) {
    for (; n; n = n->Parent())
        if (auto* t = dynamic_cast<T*>(n)) return t;
    return nullptr;
}

}  // namespace

struct Display::Impl {
    // One recorded draw. A frame is recorded first and replayed from the last command that covers
    // the whole target with opaque pixels, so screens hidden under a full-screen popup cost nothing
    // to fill (the window renderer is fill-bound without a GPU).
    struct DrawCmd {
        enum class Kind : uint8_t { Copy, CopyTurned, Fill, Geometry, Clip } kind;
        SDL_Texture* tex = nullptr;
        SDL_Color col{};
        SDL_Rect src{};           // Copy, CopyTurned; Clip: the rect (w == 0: none)
        SDL_FRect dst{};          // Copy, Fill; CopyTurned: before turning about its centre
        double angle = 0;         // CopyTurned: degrees, clockwise on the screen
        bool flipped = false;     // CopyTurned: upside down before turning
        int v0 = 0, vn = 0, i0 = 0, in = 0;   // Geometry: ranges in the frame's vertex and index lists
    };

    struct TextEntry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0, pad = 0;           // texture size in pixels (padded by the outline)
        int layoutW = 0, layoutH = 0;
        float scale = 1;                     // target pixels per canvas unit it was made for
        uint64_t used = 0;
    };

    // What a text node drew last, so a text whose size changes frame by frame (a label in a
    // growing popup) draws its last texture scaled instead of being laid out at every size.
    struct Sizing {
        std::string text, made, wanted;   // its text; the keys of its texture and of the size it wanted
        uint64_t frame = 0;
    };
    std::unordered_map<const Text*, Sizing> sizing;

    bool headless = false;
    int pw = 0, ph = 0;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = true;   // the renderer draws on the processor (SDL's own software renderer)
    SDL_Surface* surface = nullptr;   // headless target
    bool initVideo = false;
    uint64_t frame = 0;
    std::vector<const Sprite*> textured;
    std::unordered_map<std::string, TextEntry> texts;

    // Pointer state between press and release.
    bool down = false;
    bool dragging = false;
    NodeRef<Button> button;
    NodeRef<ScrollView> scroll;
    Vec2 pressAt{}, last{};
    Vec2 velocity{};
    std::chrono::steady_clock::time_point lastMove{};

    // Current draw pass.
    const std::unordered_set<const Node*>* hidden = nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    std::vector<DrawCmd> cmds;
    int geomV = 0, geomI = 0;   // where the geometry being added starts
    int targetW = 0, targetH = 0;
    float targetK = 1.f;                 // target pixels per canvas unit
    std::vector<SDL_Texture*> retired;   // replaced during the frame; destroyed after it
    bool clipped = false;
    size_t cover = SIZE_MAX;   // the last command that hides everything recorded before it

    Vec2 Canvas() const { return Display::CanvasFor(pw, ph); }

    // The texture of a picture drawn at `want` target pixels per picture pixel (from its rect, so
    // animations do not count). A picture from a file that is drawn smaller than it is keeps a
    // quarter, a half or three quarters of its pixels, averaged down once: the window at half the
    // canvas size holds and fills a quarter of the pixels. Drawn larger later, it is made again.
    SDL_Texture* Tex(const Sprite* s, float want = 1.f) {
        if (!s) return nullptr;
        float detail = 1.f;
        if (!s->file.empty())
            for (float f : {0.25f, 0.5f, 0.75f})
                if (want <= f) { detail = f; break; }
        s->drawnFrame = frame;
        if (s->texture && s->textureOwner == renderer) {
            if (detail <= s->textureDetail) return s->texture;
            retired.push_back(s->texture);   // this frame's commands may still name it
            s->texture = nullptr;
            s->textureOwner = nullptr;
        }
        SDL_Surface* pixels = s->Surface();
        if (!pixels) return nullptr;
        int w = std::max(1, static_cast<int>(std::lround(pixels->w * detail)));
        int h = std::max(1, static_cast<int>(std::lround(pixels->h * detail)));
        SDL_Surface* small = w < pixels->w && h < pixels->h ? AreaAverage(pixels, w, h) : nullptr;
        if (!small) detail = 1.f;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, small ? small : pixels);
        if (small) SDL_FreeSurface(small);
        if (!t) {
            Log::Warn("draw: cannot make a texture for " + s->path + ": " + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (std::find(textured.begin(), textured.end(), s) == textured.end()) textured.push_back(s);
        s->texture = t;
        s->textureOwner = renderer;
        s->textureDetail = detail;
        // The texture holds the pixels now; a picture from a file decodes again if another
        // renderer (a capture) needs it.
        if (!s->file.empty()) {
            SDL_FreeSurface(s->surface);
            s->surface = nullptr;
        }
        return t;
    }

    bool Covers(const SDL_FRect& dst) const {
        return !clipped && dst.x <= 0.f && dst.y <= 0.f && dst.x + dst.w >= static_cast<float>(targetW) &&
               dst.y + dst.h >= static_cast<float>(targetH);
    }

    void Record(const DrawCmd& c, bool opaque) {
        if (opaque && c.col.a == 255 && Covers(c.dst)) cover = cmds.size();
        cmds.push_back(c);
    }

    void RecordClip(const SDL_Rect* r) {
        DrawCmd c{DrawCmd::Kind::Clip};
        if (r) c.src = *r;
        clipped = r != nullptr;
        cmds.push_back(c);
    }

    // Starts the geometry of one draw; EndGeometry records it with what was added since.
    void BeginGeometry() { geomV = static_cast<int>(verts.size()); geomI = static_cast<int>(idx.size()); }
    void EndGeometry(SDL_Texture* tex) {
        int vn = static_cast<int>(verts.size()) - geomV, in = static_cast<int>(idx.size()) - geomI;
        if (in <= 0) return;
        DrawCmd c{DrawCmd::Kind::Geometry};
        c.tex = tex;
        c.v0 = geomV; c.vn = vn; c.i0 = geomI; c.in = in;
        cmds.push_back(c);
    }

    // Draws the recorded frame: from the last covering command, or over a white clear.
    void Replay() {
        size_t from = 0;
        if (cover < cmds.size()) {
            from = cover;
        } else {
            SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
            SDL_RenderClear(renderer);
        }
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        for (size_t i = from; i < cmds.size(); ++i) {
            const DrawCmd& c = cmds[i];
            switch (c.kind) {
                case DrawCmd::Kind::Copy:
                    SDL_SetTextureColorMod(c.tex, c.col.r, c.col.g, c.col.b);
                    SDL_SetTextureAlphaMod(c.tex, c.col.a);
                    SDL_RenderCopyF(renderer, c.tex, &c.src, &c.dst);
                    break;
                case DrawCmd::Kind::CopyTurned:
                    SDL_SetTextureColorMod(c.tex, c.col.r, c.col.g, c.col.b);
                    SDL_SetTextureAlphaMod(c.tex, c.col.a);
                    SDL_RenderCopyExF(renderer, c.tex, &c.src, &c.dst, c.angle, nullptr,
                                      c.flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
                    break;
                case DrawCmd::Kind::Fill:
                    SDL_SetRenderDrawColor(renderer, c.col.r, c.col.g, c.col.b, c.col.a);
                    SDL_RenderFillRectF(renderer, &c.dst);
                    break;
                case DrawCmd::Kind::Geometry:
                    SDL_RenderGeometry(renderer, c.tex, verts.data() + c.v0, c.vn, idx.data() + c.i0, c.in);
                    break;
                case DrawCmd::Kind::Clip:
                    SDL_RenderSetClipRect(renderer, c.src.w > 0 || c.src.h > 0 ? &c.src : nullptr);
                    break;
            }
        }
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    void Emit(const Xf& xf, const Quad& q, SDL_Color col) {
        int base = static_cast<int>(verts.size()) - geomV;
        auto v = [&](float x, float y, float u, float vv) {
            Vec2 p = xf.Apply({x, y});
            verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, col, SDL_FPoint{u, vv}});
        };
        v(q.x0, q.y0, q.u0, q.vb);
        v(q.x1, q.y0, q.u1, q.vb);
        v(q.x1, q.y1, q.u1, q.vt);
        v(q.x0, q.y1, q.u0, q.vt);
        for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }

    // One quad: a plain (scaled) copy when the transform keeps axes and orientation, which the
    // software renderer does far faster than triangles; otherwise two triangles. `opaque` says
    // the texture has no transparent pixel.
    void DrawQuad(SDL_Texture* tex, const Xf& xf, const Quad& q, SDL_Color col, bool opaque = false) {
        SDL_Rect src = tex ? SourceRect(tex, q.u0, q.vt, q.u1, q.vb) : SDL_Rect{};
        if (xf.b == 0.f && xf.c == 0.f && xf.a > 0.f && xf.d < 0.f) {
            Vec2 tl = xf.Apply({q.x0, q.y1}), br = xf.Apply({q.x1, q.y0});
            SDL_FRect dst{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
            if (dst.w <= 0.f || dst.h <= 0.f) return;
            DrawCmd c{tex ? DrawCmd::Kind::Copy : DrawCmd::Kind::Fill};
            c.tex = tex;
            c.col = col;
            c.dst = dst;
            if (!tex) {
                Record(c, true);
                return;
            }
            c.src = src;
            if (src.w > 0 && src.h > 0) {
                Record(c, opaque);
                return;
            }
        }
        if (tex) {
            Vec2 tl = xf.Apply({q.x0, q.y1});
            Vec2 w{xf.a * (q.x1 - q.x0), xf.b * (q.x1 - q.x0)}, h{xf.c * (q.y0 - q.y1), xf.d * (q.y0 - q.y1)};
            if (CopyTurned(tex, src, tl, w, h, col)) return;
        }
        BeginGeometry();
        Emit(xf, q, col);
        EndGeometry(tex);
    }

    // A picture's `src` rectangle whose top-left lands at `tl` with its top edge along `w` and
    // its left edge along `h` (pixels): a turned (or mirrored) copy when those edges are square to
    // each other, which renderers do far faster than triangles. False for a skewed shape.
    // The software renderer turns a copy through a turned scratch picture, slower than its
    // triangles, so it keeps the triangles, except at quarter turns: there it takes two
    // triangles for an upright rectangle and loses the turn.
    bool CopyTurned(SDL_Texture* tex, const SDL_Rect& src, Vec2 tl, Vec2 w, Vec2 h, SDL_Color col) {
        double angle = std::atan2(w.y, w.x) * 180.0 / 3.14159265358979;
        if (software && std::fabs(angle / 90.0 - std::round(angle / 90.0)) > 1e-4) return false;
        float lw = std::hypot(w.x, w.y), lh = std::hypot(h.x, h.y);
        if (src.w <= 0 || src.h <= 0 || lw < 0.5f || lh < 0.5f) return false;
        float cross = w.x * h.y - w.y * h.x;
        if (std::fabs(w.x * h.x + w.y * h.y) > 1e-3f * lw * lh) return false;
        DrawCmd c{DrawCmd::Kind::CopyTurned};
        c.tex = tex;
        c.col = col;
        c.src = src;
        float cx = tl.x + (w.x + h.x) / 2, cy = tl.y + (w.y + h.y) / 2;
        c.dst = {cx - lw / 2, cy - lh / 2, lw, lh};
        c.angle = angle;
        c.flipped = cross < 0;
        cmds.push_back(c);
        return true;
    }

    void DrawImage(const Image& img, const Xf& xf, Vec2 size, float alpha) {
        Color col = img.GetColor();
        if (col.a * alpha <= 0.f || size.x == 0.f || size.y == 0.f) return;
        Vec2 pv = img.Pivot();
        float x0 = -pv.x * size.x, y0 = -pv.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
        const Sprite* sp = img.GetSprite();
        float want = sp && sp->width > 0 && sp->height > 0
                         ? targetK * std::max(std::fabs(size.x) / static_cast<float>(sp->width),
                                              std::fabs(size.y) / static_cast<float>(sp->height))
                         : 1.f;
        SDL_Texture* tex = Tex(sp, want);
        if (sp && !tex) return;
        float u0 = 0, u1 = 1, vb = 1, vt = 0;   // the whole picture
        if (tex && img.Cover() && sp->width > 0 && sp->height > 0) {
            // Crop the picture's middle to the rect's aspect.
            float aspect = static_cast<float>(sp->width) / static_cast<float>(sp->height);
            float want = std::fabs(size.x / size.y);
            if (want < aspect) {
                float keep = want / aspect;
                u0 = (1 - keep) / 2;
                u1 = 1 - u0;
            } else {
                float keep = aspect / want;
                vt = (1 - keep) / 2;
                vb = 1 - vt;
            }
        } else if (tex && img.PreserveAspect() && sp->width > 0 && sp->height > 0) {
            float aspect = static_cast<float>(sp->width) / static_cast<float>(sp->height);
            float w = size.x, h = size.y;
            if (w / h > aspect) w = h * aspect; else h = w / aspect;
            float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
            x0 = cx - w / 2; x1 = cx + w / 2; y0 = cy - h / 2; y1 = cy + h / 2;
        }
        std::vector<Quad> quads;
        int slice = img.Slice();
        if (tex && slice > 0 && sp->width > 2 * slice && sp->height > 2 * slice) {
            float w = x1 - x0, h = y1 - y0;
            float b = static_cast<float>(slice);
            float f = std::min({1.f, std::fabs(w) / (2 * b), std::fabs(h) / (2 * b)});
            float bx = b * f, by = b * f;
            float ub = b / static_cast<float>(sp->width), vbd = b / static_cast<float>(sp->height);
            float xs[4] = {x0, x0 + bx, x1 - bx, x1};
            float ys[4] = {y0, y0 + by, y1 - by, y1};
            float us[4] = {0, ub, 1 - ub, 1};
            float vs[4] = {1, 1 - vbd, vbd, 0};   // bottom to top
            for (int j = 0; j < 3; ++j)
                for (int i = 0; i < 3; ++i)
                    quads.push_back({xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]});
        } else {
            quads.push_back({x0, y0, x1, y1, u0, vb, u1, vt});
        }
        FillMode mode = img.GetFillMode();
        float amount = std::clamp(img.FillAmount(), 0.f, 1.f);
        SDL_Color sc = ToSdl(col, alpha);
        for (Quad q : quads) {
            if (mode == FillMode::Horizontal) {
                float lim = x0 + (x1 - x0) * amount;
                if (q.x0 >= lim) continue;
                if (q.x1 > lim) {
                    float t = (lim - q.x0) / (q.x1 - q.x0);
                    q.u1 = q.u0 + (q.u1 - q.u0) * t;
                    q.x1 = lim;
                }
            } else if (mode == FillMode::Vertical) {
                float lim = y0 + (y1 - y0) * amount;
                if (q.y0 >= lim) continue;
                if (q.y1 > lim) {
                    float t = (lim - q.y0) / (q.y1 - q.y0);
                    q.vt = q.vb + (q.vt - q.vb) * t;
                    q.y1 = lim;
                }
            }
            DrawQuad(tex, xf, q, sc, sp && sp->opaque && slice <= 0);
        }
    }

    TextEntry* TextTexture(const Text& t, float scale, Vec2 size) {
        int px = static_cast<int>(std::lround(static_cast<float>(t.FontSize()) * scale));
        if (px < 1 || t.GetText().empty()) return nullptr;
        int wrapPx = t.Wrap() ? std::max(1, static_cast<int>(std::floor(size.x * scale))) : 0;
        int boxW = static_cast<int>(std::floor(size.x * scale)), boxH = static_cast<int>(std::floor(size.y * scale));
        int outlinePx = t.OutlineWidth() > 0 ? std::max(1, static_cast<int>(std::lround(t.OutlineWidth() * scale))) : 0;
        std::string key = t.GetText();
        key += '\x1f' + std::to_string(px) + ',' + std::to_string(wrapPx) + ',' + std::to_string(outlinePx) + ',' +
               (t.Bold() ? 'b' : 'r') + static_cast<char>('0' + static_cast<int>(t.GetHAlign()));
        if (t.ShrinkToFit()) key += ',' + std::to_string(boxW) + 'x' + std::to_string(boxH);
        Sizing& st = sizing[&t];
        bool settled = st.wanted == key;
        st.wanted = key;
        auto it = texts.find(key);
        if (it == texts.end() && !settled && st.frame + 1 == frame && st.text == t.GetText()) {
            auto last = texts.find(st.made);
            float ratio = last == texts.end() ? 0.f : scale / last->second.scale;
            if (ratio >= 0.5f && ratio <= 2.f) it = last;
        }
        st.frame = frame;
        if (it != texts.end()) {
            it->second.used = frame;
            if (it->first == key) st.made = key;
            return &it->second;
        }
        st.made = key;
        st.text = t.GetText();
        textlayout::Layout lay = textlayout::Shape(t.GetText(), px, t.Bold(), wrapPx);
        if (t.ShrinkToFit()) {
            int size = px;
            while (size > 6 && (lay.width > boxW || lay.height > boxH)) {
                size = std::max(6, static_cast<int>(size * 0.92f));
                lay = textlayout::Shape(t.GetText(), size, t.Bold(), wrapPx);
                if (size == 6) break;
            }
        }
        TextEntry e;
        e.used = frame;
        e.scale = scale;
        e.layoutW = lay.width;
        e.layoutH = lay.height;
        e.pad = outlinePx;
        SDL_Surface* fill = textlayout::Render(lay, t.Bold(), 0, t.GetHAlign(), outlinePx);
        if (fill) {
            e.w = fill->w;
            e.h = fill->h;
            e.fill = SDL_CreateTextureFromSurface(renderer, fill);
            SDL_FreeSurface(fill);
        }
        if (outlinePx > 0) {
            SDL_Surface* ol = textlayout::Render(lay, t.Bold(), outlinePx, t.GetHAlign());
            if (ol) {
                e.outline = SDL_CreateTextureFromSurface(renderer, ol);
                SDL_FreeSurface(ol);
            }
        }
        for (SDL_Texture* tx : {e.fill, e.outline})
            if (tx) SDL_SetTextureBlendMode(tx, SDL_BLENDMODE_BLEND);
        return &texts.emplace(key, e).first->second;
    }

    void DrawText(const Text& t, const Xf& xf, Vec2 size, float alpha) {
        if (t.GetColor().a * alpha <= 0.f) return;
        float scale = xf.ScaleY();
        if (scale <= 0.f) return;
        TextEntry* e = TextTexture(t, scale, size);
        if (!e || !e->fill) return;
        scale = e->scale;   // a texture made at another size is drawn scaled
        Vec2 pv = t.Pivot();
        float x0 = -pv.x * size.x, y0 = -pv.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
        float lw = static_cast<float>(e->layoutW) / scale, lh = static_cast<float>(e->layoutH) / scale;
        float left = t.GetHAlign() == HAlign::Left ? x0 : t.GetHAlign() == HAlign::Right ? x1 - lw : (x0 + x1 - lw) / 2;
        float top = t.GetVAlign() == VAlign::Top ? y1 : t.GetVAlign() == VAlign::Bottom ? y0 + lh : (y0 + y1 + lh) / 2;
        float pad = static_cast<float>(e->pad) / scale;
        Quad q{left - pad, top + pad - static_cast<float>(e->h) / scale, left - pad + static_cast<float>(e->w) / scale,
               top + pad, 0, 1, 1, 0};
        if (e->outline) DrawQuad(e->outline, xf, q, ToSdl(t.OutlineColor(), t.GetColor().a * alpha));
        DrawQuad(e->fill, xf, q, ToSdl(t.GetColor(), alpha));
    }

    void DrawNode(const Node& n, const Xf& parentXf, Vec2 parentSize, Vec2 parentPivot, bool hasParent, float alpha,
                  const SDL_Rect* clip);
    void DrawCaret(const InputField& field, const Xf& fieldXf, Vec2 fieldSize, float alpha);

    // Records the tree into a target of w x h pixels and replays it.
    void DrawTree(Node& root, int w, int h) {
        cmds.clear();
        verts.clear();
        idx.clear();
        cover = SIZE_MAX;
        clipped = false;
        targetW = w;
        targetH = h;
        Xf pixel = PixelXf(w, h);
        targetK = pixel.a;
        DrawNode(root, pixel, {}, {}, false, 1.f, nullptr);
        Replay();
        for (SDL_Texture* t : retired) SDL_DestroyTexture(t);
        retired.clear();
        if (frame % kEvictEvery == 0) {
            EvictUnseen();
            for (auto it = sizing.begin(); it != sizing.end();)
                it = frame - it->second.frame > kTextKeepFrames ? sizing.erase(it) : std::next(it);
        }
        ++frame;
        if (texts.size() > kTextCacheSoftCap) {
            for (auto it = texts.begin(); it != texts.end();) {
                if (frame - it->second.used > kTextKeepFrames) {
                    if (it->second.fill) SDL_DestroyTexture(it->second.fill);
                    if (it->second.outline) SDL_DestroyTexture(it->second.outline);
                    it = texts.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    Xf PixelXf(int w, int h) const {
        Vec2 c = Canvas();
        float k = std::min(static_cast<float>(w) / c.x, static_cast<float>(h) / c.y);
        return {k, 0, 0, -k, static_cast<float>(w) / 2, static_cast<float>(h) / 2};
    }

    // Textures of pictures from files that were not drawn for a while (a screen left behind) go;
    // they decode again if the picture comes back.
    void EvictUnseen() {
        auto unseen = [&](const Sprite* s) {
            if (s->file.empty() || s->textureOwner != renderer || frame - s->drawnFrame < kEvictAfterFrames) return false;
            SDL_DestroyTexture(s->texture);
            s->texture = nullptr;
            s->textureOwner = nullptr;
            return true;
        };
        textured.erase(std::remove_if(textured.begin(), textured.end(), unseen), textured.end());
    }

    void ClearTextures() {
        for (auto& [k, e] : texts) {
            if (e.fill) SDL_DestroyTexture(e.fill);
            if (e.outline) SDL_DestroyTexture(e.outline);
        }
        texts.clear();
        sizing.clear();
        for (const Sprite* s : textured) {
            if (s->textureOwner == renderer && s->texture) SDL_DestroyTexture(s->texture);
            s->texture = nullptr;
            s->textureOwner = nullptr;
        }
        textured.clear();
    }
};

namespace {

// Hands a self-drawn node's triangles to the renderer through the node's transform.
class NodeDrawList : public DrawList {
public:
    NodeDrawList(Display::Impl& impl, const Xf& xf, float alpha) : impl_(impl), xf_(xf), alpha_(alpha) {}
    void Triangles(const Sprite* sprite, const DrawVertex* v, int n, const int* idx, int ni) override {
        TrianglesTransformed(sprite, v, n, idx, ni, {0, 0}, {1, 0}, {0, 1});
    }
    void TrianglesTransformed(const Sprite* sprite, const DrawVertex* v, int n, const int* idx, int ni, Vec2 origin,
                              Vec2 ax, Vec2 ay) override {
        if (n <= 0 || ni <= 0) return;
        SDL_Texture* tex = impl_.Tex(sprite);
        if (sprite && !tex) return;
        Xf bone{ax.x, ax.y, ay.x, ay.y, origin.x, origin.y};
        Xf xf = xf_ * bone;
        if (tex && AsTurnedCopy(tex, xf, v, n, idx, ni)) return;
        impl_.BeginGeometry();
        for (int i = 0; i < n; ++i) {
            Vec2 p = xf.Apply(v[i].pos);
            impl_.verts.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, ToSdl(v[i].color, alpha_), SDL_FPoint{v[i].uv.x, v[i].uv.y}});
        }
        for (int i = 0; i < ni; ++i)
            if (idx[i] >= 0 && idx[i] < n) impl_.idx.push_back(idx[i]);
        impl_.EndGeometry(tex);
    }
private:
    // A textured rectangle of one colour (four corners, two triangles, its picture an upright
    // rectangle) goes as a turned copy.
    bool AsTurnedCopy(SDL_Texture* tex, const Xf& xf, const DrawVertex* v, int n, const int* idx, int ni) {
        if (n != 4 || ni != 6) return false;
        for (int i = 0; i < 6; ++i)
            if (idx[i] < 0 || idx[i] > 3) return false;
        for (int i = 1; i < 4; ++i)
            if (v[i].color.r != v[0].color.r || v[i].color.g != v[0].color.g || v[i].color.b != v[0].color.b ||
                v[i].color.a != v[0].color.a)
                return false;
        // The corner at the picture's top-left, and its neighbours along the picture's rows and columns.
        float umin = v[0].uv.x, umax = v[0].uv.x, vmin = v[0].uv.y, vmax = v[0].uv.y;
        for (int i = 1; i < 4; ++i) {
            umin = std::min(umin, v[i].uv.x); umax = std::max(umax, v[i].uv.x);
            vmin = std::min(vmin, v[i].uv.y); vmax = std::max(vmax, v[i].uv.y);
        }
        auto corner = [&](float u, float vv) {
            for (int i = 0; i < 4; ++i)
                if (std::fabs(v[i].uv.x - u) < 1e-5f && std::fabs(v[i].uv.y - vv) < 1e-5f) return i;
            return -1;
        };
        int tl = corner(umin, vmin), tr = corner(umax, vmin), bl = corner(umin, vmax), br = corner(umax, vmax);
        if (tl < 0 || tr < 0 || bl < 0 || br < 0) return false;
        Vec2 ptl = xf.Apply(v[tl].pos), ptr = xf.Apply(v[tr].pos), pbl = xf.Apply(v[bl].pos), pbr = xf.Apply(v[br].pos);
        Vec2 w{ptr.x - ptl.x, ptr.y - ptl.y}, h{pbl.x - ptl.x, pbl.y - ptl.y};
        if (std::fabs(ptl.x + w.x + h.x - pbr.x) > 0.5f || std::fabs(ptl.y + w.y + h.y - pbr.y) > 0.5f) return false;
        return impl_.CopyTurned(tex, SourceRect(tex, umin, vmin, umax, vmax), ptl, w, h, ToSdl(v[0].color, alpha_));
    }

    Display::Impl& impl_;
    Xf xf_;
    float alpha_;
};

}  // namespace

void Display::Impl::DrawNode(const Node& n, const Xf& parentXf, Vec2 parentSize, Vec2 parentPivot, bool hasParent,
                             float alpha, const SDL_Rect* clip) {
    if (!n.ActiveSelf()) return;
    if (hidden && hidden->count(&n)) return;
    const auto* button = dynamic_cast<const Button*>(&n);
    float extra = button && button->Pressed() ? kPressedScale : 1.f;
    Xf xf = parentXf * LocalXf(n, parentSize, parentPivot, hasParent, extra);
    Vec2 size = SizeIn(n, parentSize, hasParent);
    if (const auto* g = dynamic_cast<const CanvasGroup*>(&n)) {
        alpha *= std::clamp(g->Alpha(), 0.f, 1.f);
        if (alpha <= 0.f) return;
    }
    if (const auto* img = dynamic_cast<const Image*>(&n)) {
        DrawImage(*img, xf, size, alpha);
    } else if (const auto* txt = dynamic_cast<const Text*>(&n)) {
        DrawText(*txt, xf, size, alpha);
    }
    if (const auto* self = dynamic_cast<const SelfDrawn*>(&n)) {
        NodeDrawList list(*this, xf, alpha);
        self->Draw(list);
    }
    if (n.Children().empty()) return;
    SDL_Rect own{};
    const SDL_Rect* childClip = clip;
    if (dynamic_cast<const ScrollView*>(&n)) {
        Vec2 pv = n.Pivot();
        float x0 = -pv.x * size.x, y0 = -pv.y * size.y;
        Vec2 pts[4] = {xf.Apply({x0, y0}), xf.Apply({x0 + size.x, y0}), xf.Apply({x0, y0 + size.y}),
                       xf.Apply({x0 + size.x, y0 + size.y})};
        float minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
        for (auto& p : pts) {
            minx = std::min(minx, p.x); maxx = std::max(maxx, p.x);
            miny = std::min(miny, p.y); maxy = std::max(maxy, p.y);
        }
        own = {static_cast<int>(std::floor(minx)), static_cast<int>(std::floor(miny)),
               static_cast<int>(std::ceil(maxx) - std::floor(minx)), static_cast<int>(std::ceil(maxy) - std::floor(miny))};
        if (clip) {
            SDL_Rect inter{};
            if (!SDL_IntersectRect(&own, clip, &inter)) return;
            own = inter;
        }
        if (own.w <= 0 || own.h <= 0) return;
        childClip = &own;
        RecordClip(&own);
    }
    for (const auto& c : n.Children()) DrawNode(*c, xf, size, n.Pivot(), true, alpha, childClip);
    if (childClip != clip) RecordClip(clip);
    if (const auto* field = dynamic_cast<const InputField*>(&n); field && field->Focused() && !hidden) DrawCaret(*field, xf, size, alpha);
}

// A bar after the typed text of the focused field (not in captures). It blinks in the window and
// stays lit headless, so screenshots do not depend on the clock.
void Display::Impl::DrawCaret(const InputField& field, const Xf& fieldXf, Vec2 fieldSize, float alpha) {
    if (window && (SDL_GetTicks() / 530) % 2 == 1) return;
    const auto* label = dynamic_cast<const Text*>(field.Find("text"));
    if (!label || label->Parent() != &field || !label->ActiveSelf()) return;
    Xf xf = fieldXf * LocalXf(*label, fieldSize, field.Pivot(), true, 1.f);
    Vec2 size = SizeIn(*label, fieldSize, true);
    Vec2 pv = label->Pivot();
    float x0 = -pv.x * size.x, y0 = -pv.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    float w = std::min(label->GetText().empty() ? 0.f : label->PreferredSize().x, size.x);
    float h = static_cast<float>(label->FontSize()) * 1.1f;
    float x = label->GetHAlign() == HAlign::Left ? x0 + w : label->GetHAlign() == HAlign::Right ? x1 : (x0 + x1 + w) / 2;
    float cy = (y0 + y1) / 2;
    float thick = std::max(2.f, static_cast<float>(label->FontSize()) * 0.07f);
    Quad q{x + 2, cy - h / 2, x + 2 + thick, cy + h / 2, 0, 1, 1, 0};
    DrawQuad(nullptr, xf, q, ToSdl(label->GetColor(), alpha));
}

Display::Display(bool headless, int width, int height, const std::string& title) : impl_(std::make_unique<Impl>()) {
    Impl& d = *impl_;
    d.headless = headless;
    d.pw = std::max(width, 1);
    d.ph = std::max(height, 1);
    textlayout::ClearCache();
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (!headless) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) {
            d.initVideo = true;
            d.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, d.pw, d.ph,
                                        SDL_WINDOW_RESIZABLE);
        }
        if (d.window) {
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC |
                                                              SDL_RENDERER_TARGETTEXTURE);
            if (!d.renderer) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
            if (d.renderer) SDL_GetRendererOutputSize(d.renderer, &d.pw, &d.ph);
        }
        if (!d.renderer) {
            Log::Error(std::string("display: no window could be opened (") + SDL_GetError() + "); drawing off-screen");
            if (d.window) SDL_DestroyWindow(d.window);
            d.window = nullptr;
            d.headless = true;
        }
    }
    if (!d.renderer) {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, d.pw, d.ph, 32, SDL_PIXELFORMAT_ARGB8888);
        if (d.surface) d.renderer = SDL_CreateSoftwareRenderer(d.surface);
        if (!d.renderer) Log::Error(std::string("display: no software renderer: ") + SDL_GetError());
    }
    SDL_RendererInfo info{};
    if (d.renderer && SDL_GetRendererInfo(d.renderer, &info) == 0 && info.name)
        d.software = std::string(info.name) == "software";
}

Display::~Display() {
    Impl& d = *impl_;
    d.ClearTextures();
    if (d.renderer) SDL_DestroyRenderer(d.renderer);
    if (d.surface) SDL_FreeSurface(d.surface);
    if (d.window) SDL_DestroyWindow(d.window);
    if (d.initVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    textlayout::ReleaseFonts();
}

bool Display::Headless() const { return impl_->headless; }
int Display::PixelWidth() const { return impl_->pw; }
int Display::PixelHeight() const { return impl_->ph; }
Vec2 Display::CanvasSize() const { return impl_->Canvas(); }

Vec2 Display::CanvasFor(int pixelWidth, int pixelHeight) {
    float w = static_cast<float>(std::max(pixelWidth, 1)), h = static_cast<float>(std::max(pixelHeight, 1));
    if (w * kDesignHeight < h * kDesignWidth) return {kDesignWidth, kDesignWidth * h / w};
    return {kDesignHeight * w / h, kDesignHeight};
}

Vec2 Display::CanvasToWorld(Vec2 c) const {
    Vec2 s = CanvasSize();
    return {c.x - s.x / 2, s.y / 2 - c.y};
}

Vec2 Display::WorldToCanvas(Vec2 w) const {
    Vec2 s = CanvasSize();
    return {w.x + s.x / 2, s.y / 2 - w.y};
}

Vec2 Display::CanvasToWindow(Vec2 c) const {
    float k = static_cast<float>(impl_->pw) / CanvasSize().x;
    return {c.x * k, c.y * k};
}

void Display::ReleaseTexture(const Sprite& sprite) {
    Impl& d = *impl_;
    if (sprite.texture && sprite.textureOwner == d.renderer) SDL_DestroyTexture(sprite.texture);
    if (sprite.textureOwner == d.renderer) {
        sprite.texture = nullptr;
        sprite.textureOwner = nullptr;
    }
    d.textured.erase(std::remove(d.textured.begin(), d.textured.end(), &sprite), d.textured.end());
}

void Display::SetVSync(bool on) {
    if (impl_->window && impl_->renderer) SDL_RenderSetVSync(impl_->renderer, on ? 1 : 0);
}

bool Display::PumpEvents(Node& root) {
    Impl& d = *impl_;
    if (!d.window) return true;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(d.window, &ww, &wh);
    auto toCanvas = [&](int x, int y) {
        float k = CanvasSize().x / static_cast<float>(std::max(ww, 1));
        return Vec2{static_cast<float>(x) * k, static_cast<float>(y) * k};
    };
    SDL_Event e;
    bool keepOpen = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: keepOpen = false; break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) PointerDown(root, toCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (d.down) PointerMove(root, toCanvas(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT) PointerUp(root, toCanvas(e.button.x, e.button.y));
                break;
            case SDL_MOUSEWHEEL: {
                int mx = 0, my = 0;
                SDL_GetMouseState(&mx, &my);
                float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                Wheel(root, toCanvas(mx, my), {flip * static_cast<float>(e.wheel.x), flip * static_cast<float>(e.wheel.y)});
                break;
            }
            case SDL_TEXTINPUT:
                if (InputField* f = InputField::FocusedField()) f->TypeText(e.text.text);
                break;
            case SDL_KEYDOWN:
                // Escape, and the phone's back button (SDL reports it as AC_BACK).
                if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && !e.key.repeat) {
                    BackKey::Press(root, *this);
                    break;
                }
                if (InputField* f = InputField::FocusedField()) {
                    if (e.key.keysym.sym == SDLK_BACKSPACE) f->Backspace();
                    else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) f->Blur();
                }
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && Engine::HasCurrent()) Engine::Current().NotifyFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && Engine::HasCurrent()) Engine::Current().NotifyFocus(false);
                else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) SDL_GetRendererOutputSize(d.renderer, &d.pw, &d.ph);
                break;
            default: break;
        }
    }
    return keepOpen;
}

void Display::Draw(Node& root) {
    Impl& d = *impl_;
    if (!d.renderer) return;
    SDL_SetRenderTarget(d.renderer, nullptr);
    d.hidden = nullptr;
    d.DrawTree(root, d.pw, d.ph);
}

void Display::Present() {
    if (impl_->window && impl_->renderer) SDL_RenderPresent(impl_->renderer);
}

RgbImage Display::ReadBack() {
    Impl& d = *impl_;
    RgbImage img;
    if (!d.renderer) return img;
    img.width = d.pw;
    img.height = d.ph;
    img.pixels.assign(static_cast<size_t>(d.pw) * d.ph * 3, 0);
    if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), d.pw * 3) != 0)
        Log::Warn(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
    return img;
}

RgbImage Display::RenderToImage(Node& root, int w, int h, const std::vector<Node*>& hidden) {
    Impl& d = *impl_;
    RgbImage img;
    if (!d.renderer || w <= 0 || h <= 0) return img;
    SDL_Texture* target = SDL_CreateTexture(d.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(d.renderer, target) != 0) {
        Log::Warn(std::string("capture: no off-screen target: ") + SDL_GetError());
        if (target) SDL_DestroyTexture(target);
        return img;
    }
    std::unordered_set<const Node*> skip(hidden.begin(), hidden.end());
    d.hidden = &skip;
    d.DrawTree(root, w, h);
    d.hidden = nullptr;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * h * 3, 0);
    if (SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), w * 3) != 0)
        Log::Warn(std::string("capture: cannot read pixels: ") + SDL_GetError());
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_DestroyTexture(target);
    return img;
}

namespace {

Node* HitNode(Node& n, Vec2 world) {
    if (!n.ActiveSelf()) return nullptr;
    if (auto* g = dynamic_cast<CanvasGroup*>(&n); g && !g->BlocksInput()) return nullptr;
    bool inside = n.ContainsWorldPoint(world);
    auto* scroll = dynamic_cast<ScrollView*>(&n);
    if (scroll && !inside) return nullptr;   // clipped content cannot be touched outside the view
    const auto& kids = n.Children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it)
        if (Node* h = HitNode(**it, world)) return h;
    if (auto* img = dynamic_cast<Image*>(&n); img && img->RaycastTarget() && inside) return &n;
    return nullptr;
}

}  // namespace

Node* Display::HitTest(Node& root, Vec2 canvas) const { return HitNode(root, CanvasToWorld(canvas)); }

void Display::Wheel(Node& root, Vec2 canvas, Vec2 notches) {
    constexpr float kUnitsPerNotch = 80.f;
    ScrollView* sv = NearestOf<ScrollView>(HitTest(root, canvas));
    if (!sv) return;
    // Wheel down shows what lies further on: lower rows, or (horizontal views) items to the right.
    Vec2 d = sv->Axis() == ScrollAxis::Vertical ? Vec2{0, -notches.y * kUnitsPerNotch}
                                                 : Vec2{(notches.y - notches.x) * kUnitsPerNotch, 0};
    sv->DragBy(d);
    sv->EndDrag({});
}

void Display::PointerDown(Node& root, Vec2 canvas) {
    Impl& d = *impl_;
    if (d.down) {   // the release of the old press was lost (pointer left the window): cancel it
        if (Button* old = d.button.Get()) old->SetPressed(false);
        if (ScrollView* sv = d.scroll.Get(); sv && d.dragging) sv->EndDrag({});
        d.button = nullptr;
        d.scroll = nullptr;
        d.down = d.dragging = false;
    }
    Node* hit = HitTest(root, canvas);
    InputField* field = NearestOf<InputField>(hit);
    if (InputField* focused = InputField::FocusedField(); focused && focused != field) focused->Blur();
    if (field) field->Focus();
    Button* b = NearestOf<Button>(hit);
    if (b && !b->Interactable()) b = nullptr;
    d.button = b;
    d.scroll = NearestOf<ScrollView>(hit);
    d.down = true;
    d.dragging = false;
    d.pressAt = d.last = canvas;
    d.velocity = {};
    d.lastMove = std::chrono::steady_clock::now();
    if (b) b->SetPressed(true);
}

void Display::PointerMove(Node& /*root*/, Vec2 canvas) {
    Impl& d = *impl_;
    if (!d.down) return;
    Vec2 delta = canvas - d.last;
    ScrollView* sv = d.scroll.Get();
    if (!d.dragging && sv) {
        Vec2 moved = canvas - d.pressAt;
        if (std::hypot(moved.x, moved.y) > kDragThreshold) {
            d.dragging = true;
            if (Button* b = d.button.Get()) b->SetPressed(false);
            d.button = nullptr;
            delta = moved;   // the whole motion since the press moves the content
        }
    }
    if (d.dragging && sv) {
        Vec2 worldDelta{delta.x, -delta.y};
        sv->DragBy(worldDelta);
        auto now = std::chrono::steady_clock::now();
        float dt = std::max(std::chrono::duration<float>(now - d.lastMove).count(), 1.f / 120.f);
        d.velocity = d.velocity * 0.2f + worldDelta * (0.8f / dt);
        d.lastMove = now;
    }
    d.last = canvas;
}

void Display::PointerUp(Node& root, Vec2 canvas) {
    Impl& d = *impl_;
    if (!d.down) return;
    PointerMove(root, canvas);
    d.down = false;
    if (d.dragging) {
        d.dragging = false;
        if (ScrollView* sv = d.scroll.Get()) {
            float idle = std::chrono::duration<float>(std::chrono::steady_clock::now() - d.lastMove).count();
            sv->EndDrag(idle > 0.1f ? Vec2{} : d.velocity);
        }
        d.scroll = nullptr;
        return;
    }
    d.scroll = nullptr;
    Button* b = d.button.Get();
    d.button = nullptr;
    if (!b) return;
    b->SetPressed(false);
    if (!b->ActiveInHierarchy() || !b->Interactable()) return;
    // Released inside the pressed button, and nothing else came over it meanwhile.
    if (NearestOf<Button>(HitTest(root, canvas)) != b) return;
    b->Click();
}

}  // namespace eng
