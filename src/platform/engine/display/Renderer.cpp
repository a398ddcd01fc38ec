#include "Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "../Assert.h"
#include "../Engine.h"
#include "../Image.h"
#include "../Log.h"
#include "../Node.h"
#include "../Sprite.h"
#include "../Text.h"

namespace eng {

namespace {

constexpr uint64_t kEvictEvery = 60;   // frames between looks for unseen pictures and texts
constexpr double kSpreadMs = 3.0;      // a window frame's share for making textures
constexpr double kPlanMs = 50.0;       // what a plan may spend on labels
constexpr double kPrepareMs = 1.5;     // what an idle window frame may spend on labels made ahead
// Texture shapes whose draws the software GL compiles apart (a side a power of two or not), one
// a frame over a window's first frames.
constexpr int kWarmShapes[][2] = {{2, 2}, {2, 3}, {3, 2}, {3, 3}};
constexpr uint64_t kWarmFrames = sizeof kWarmShapes / sizeof kWarmShapes[0];

// The node's transform in its parent's space (parent pivot at origin), as Node computes it.
Affine LocalXf(const Node& n, Vec3 s, Vec2 parentSize, Vec2 parentPivot, bool hasParent, float extraScale) {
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
    if (hasParent) extraScale *= n.CoverFactorWithin(parentSize);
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

// The pixels of a tw x th texture from texture coordinates (u0, v0) at the top-left to (u1, v1).
SDL_Rect PixelsOf(int tw, int th, float u0, float v0, float u1, float v1) {
    SDL_Rect r{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)), 0, 0};
    r.w = static_cast<int>(std::lround(u1 * tw)) - r.x;
    r.h = static_cast<int>(std::lround(v1 * th)) - r.y;
    return r;
}

SDL_Rect SourceRect(SDL_Texture* tex, float u0, float v0, float u1, float v1) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    return PixelsOf(tw, th, u0, v0, u1, v1);
}

// Texture coordinates in a picture moved into the page of the atlas it shares, if it does.
Vec2 InPage(const Sprite& sp, SDL_Texture* tex, Vec2 uv) {
    if (sp.texW <= 0 || tex != sp.texture) return uv;
    int pw = 0, ph = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &pw, &ph);
    if (pw <= 0 || ph <= 0) return uv;
    return {(static_cast<float>(sp.texX) + uv.x * static_cast<float>(sp.texW)) / static_cast<float>(pw),
            (static_cast<float>(sp.texY) + uv.y * static_cast<float>(sp.texH)) / static_cast<float>(ph)};
}

// The transform from canvas space (centre at origin, y up) into a w x h target.
Affine PixelXf(int w, int h, Vec2 canvas) {
    float k = std::min(static_cast<float>(w) / canvas.x, static_cast<float>(h) / canvas.y);
    return {k, 0, 0, -k, static_cast<float>(w) / 2, static_cast<float>(h) / 2};
}

}  // namespace

Renderer::Renderer(SDL_Renderer* target, bool blinkingCaret)
    : target_(target), blinkingCaret_(blinkingCaret), textures_(target, budget_), texts_(target, budget_) {
    SDL_RendererInfo info{};
    if (target_ && SDL_GetRendererInfo(target_, &info) == 0 && info.name)
        software_ = std::string(info.name) == "software";
    if (!software_) textures_.ShareSmallPictures();
}

void Renderer::DrawFrame(Node& root, int w, int h, Vec2 canvas, bool spreadPictures) {
    if (!target_) return;
    SDL_SetRenderTarget(target_, nullptr);
    textures_.CompactAtlas();
    hidden_ = nullptr;
    // The very first frame shows the whole screen, however long it takes.
    DrawTree(root, w, h, canvas, spreadPictures && frame_ > 0 ? kSpreadMs : 0, std::exchange(letGo_, false));
    drawn_ = recorder_.Drawn();
    if (spreadPictures && !preparing_.empty() && budget_.spentMs == 0) PrepareSome(root, w, h, canvas);
}

void Renderer::Prepare(Node& subtree, Node* grown, std::vector<float> scales) {
    auto same = [&](const Preparing& p) { return p.subtree.Id() == subtree.Id(); };
    preparing_.erase(std::remove_if(preparing_.begin(), preparing_.end(), same), preparing_.end());
    preparing_.push_back({&subtree, grown, std::move(scales)});
}

void Renderer::ForgetPrepared() {
    preparing_.clear();
    dropAhead_ = true;
}

Vec3 Renderer::ScaleOf(const Node& n) const { return &n == grownNode_ ? Vec3(grownScale_) : n.LocalScale(); }

void Renderer::PrepareSome(Node& root, int w, int h, Vec2 canvas) {
    budget_.Begin(kPrepareMs);
    for (auto it = preparing_.begin(); it != preparing_.end() && !budget_.Spent();) {
        Node* subtree = it->subtree.Get();
        std::vector<const Node*> above;
        for (const Node* n = subtree ? subtree->Parent() : nullptr; n; n = n->Parent()) above.push_back(n);
        if (above.empty() || above.back() != &root) {   // gone, or not under this root
            it = preparing_.erase(it);
            continue;
        }
        // Where the subtree sits: its ancestors' transforms composed as a frame composes them.
        Affine xf = PixelXf(w, h, canvas);
        Vec2 size{}, pivot{};
        bool hasParent = false;
        for (auto a = above.rbegin(); a != above.rend(); ++a) {
            xf = xf * LocalXf(**a, (*a)->LocalScale(), size, pivot, hasParent, 1.f);
            size = SizeIn(**a, size, hasParent);
            pivot = (*a)->Pivot();
            hasParent = true;
        }
        const size_t held = texts_.Held();
        prepRoot_ = subtree;
        grownNode_ = it->grown.Get();
        for (float s : it->scales) {
            grownScale_ = s;
            DrawNode(*subtree, xf, size, pivot, true, 1.f, nullptr);
        }
        prepRoot_ = grownNode_ = nullptr;
        // Done when every label was there already, and none is about to go with those made
        // ahead of the screen that went.
        if (texts_.Held() == held && !dropAhead_) it = preparing_.erase(it);
        else ++it;
    }
}

RgbImage Renderer::RenderToImage(Node& root, int w, int h, Vec2 canvas, const std::vector<Node*>& hidden) {
    RgbImage img;
    if (!target_ || w <= 0 || h <= 0) return img;
    SDL_Texture* target = SDL_CreateTexture(target_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!target || SDL_SetRenderTarget(target_, target) != 0) {
        Log::Warn(std::string("capture: no off-screen target: ") + SDL_GetError());
        if (target) SDL_DestroyTexture(target);
        return img;
    }
    std::unordered_set<const Node*> skip(hidden.begin(), hidden.end());
    hidden_ = &skip;
    DrawTree(root, w, h, canvas, 0, false);
    hidden_ = nullptr;
    img.width = w;
    img.height = h;
    img.pixels.assign(static_cast<size_t>(w) * h * 3, 0);
    if (SDL_RenderReadPixels(target_, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), w * 3) != 0)
        Log::Warn(std::string("capture: cannot read pixels: ") + SDL_GetError());
    SDL_SetRenderTarget(target_, nullptr);
    SDL_DestroyTexture(target);
    return img;
}

void Renderer::Plan(Node& root, int w, int h, Vec2 canvas) {
    if (target_) return;
    recorder_.Begin(w, h);
    budget_.Begin(kPlanMs);
    Affine pixel = PixelXf(w, h, canvas);
    targetK_ = pixel.a;
    DrawNode(root, pixel, {}, {}, false, 1.f, nullptr);
}

void Renderer::DrawTree(Node& root, int w, int h, Vec2 canvas, double spreadMs, bool letGo) {
    recorder_.Begin(w, h);
    budget_.Begin(spreadMs);
    Affine pixel = PixelXf(w, h, canvas);
    targetK_ = pixel.a;
    DrawNode(root, pixel, {}, {}, false, 1.f, nullptr);
    recorder_.Replay(target_, !software_, !software_);
    if (!software_ && !hidden_ && frame_ >= 1 && frame_ <= kWarmFrames) WarmDrawStates();
    bool sweep = frame_ % kEvictEvery == 0;
    if (letGo) {
        // What the new screen shows, drawn or not yet: a popup fading in from transparent keeps
        // the pictures it is about to draw.
        std::vector<const Sprite*> shown;
        ShownPictures(root, shown);
        textures_.EndFrame(frame_, sweep, &shown);
    } else {
        textures_.EndFrame(frame_, sweep);
    }
    texts_.EndFrame(frame_, sweep);
    if (sweep && dropAhead_) {
        dropAhead_ = false;
        texts_.DropAhead();
        TextureCache::GiveBackFreedPages();
    }
    ++frame_;
}

// The software GL compiles a shader for each blend mode and texture shape the first time a draw
// meets it (with no shader cache on the disk, up to 90 ms a shape). A window meets them all in
// its first frames, where the clip lets no pixel through, so the first frame of a popup or a tab
// that shows a new shape does not pay for it.
void Renderer::WarmDrawStates() {
    const int* shape = kWarmShapes[frame_ - 1];
    SDL_Surface* px = SDL_CreateRGBSurfaceWithFormat(0, shape[0], shape[1], 32, SDL_PIXELFORMAT_RGBA32);
    if (!px) return;
    SDL_FillRect(px, nullptr, SDL_MapRGBA(px->format, 255, 255, 255, 128));
    SDL_Texture* t = SDL_CreateTextureFromSurface(target_, px);
    SDL_FreeSurface(px);
    if (!t) return;
    const SDL_Rect corner{0, 0, 1, 1};
    const SDL_FRect dst{4, 4, 2, 2};   // outside the clip
    SDL_RenderSetClipRect(target_, &corner);
    const bool first = frame_ == 1;   // untextured draws have no shape: once
    for (SDL_BlendMode mode : {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_NONE}) {
        SDL_SetTextureBlendMode(t, mode);
        SDL_RenderCopyF(target_, t, nullptr, &dst);
        if (!first) continue;
        SDL_SetRenderDrawBlendMode(target_, mode);
        SDL_RenderFillRectF(target_, &dst);
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(target_, t, nullptr, &dst, 90.0, nullptr, SDL_FLIP_VERTICAL);
    const SDL_Vertex v[3] = {{{4, 4}, {255, 255, 255, 255}, {0, 0}},
                             {{6, 4}, {255, 255, 255, 255}, {1, 0}},
                             {{4, 6}, {255, 255, 255, 255}, {0, 1}}};
    SDL_RenderGeometry(target_, t, v, 3, nullptr, 0);
    if (first) {
        SDL_SetRenderDrawBlendMode(target_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(target_, nullptr, v, 3, nullptr, 0);
    }
    SDL_RenderSetClipRect(target_, nullptr);
    SDL_DestroyTexture(t);   // after the draws that name it have run
}

void Renderer::DrawNode(const Node& n, const Affine& parentXf, Vec2 parentSize, Vec2 parentPivot, bool hasParent,
                        float alpha, const SDL_Rect* clip) {
    if (!n.ActiveSelf() && &n != prepRoot_) return;
    if (hidden_ && hidden_->count(&n)) return;
    Painting p{&n, &parentXf, parentSize, parentPivot, hasParent,
               parentXf * LocalXf(n, ScaleOf(n), parentSize, parentPivot, hasParent, 1.f), SizeIn(n, parentSize, hasParent), alpha};
    Painting* outer = painting_;
    painting_ = &p;
    n.Paint(*this);
    painting_ = outer;
    if (p.cut || n.Children().empty()) return;
    SDL_Rect own{};
    const SDL_Rect* childClip = clip;
    if (p.clipChildren && !prepRoot_) {
        const Affine& xf = p.xf;
        Vec2 size = p.size, pv = n.Pivot();
        float x0 = -pv.x * size.x, y0 = -pv.y * size.y;
        Vec2 pts[4] = {xf.Apply({x0, y0}), xf.Apply({x0 + size.x, y0}), xf.Apply({x0, y0 + size.y}),
                       xf.Apply({x0 + size.x, y0 + size.y})};
        float minx = pts[0].x, maxx = pts[0].x, miny = pts[0].y, maxy = pts[0].y;
        for (auto& pt : pts) {
            minx = std::min(minx, pt.x); maxx = std::max(maxx, pt.x);
            miny = std::min(miny, pt.y); maxy = std::max(maxy, pt.y);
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
        recorder_.RecordClip(&own);
    }
    for (const auto& c : n.Children()) DrawNode(*c, p.xf, p.size, n.Pivot(), true, p.alpha, childClip);
    if (childClip != clip) recorder_.RecordClip(clip);
    if (p.caret && !hidden_) DrawCaret(*p.caret, p.xf, p.size, n.Pivot(), p.alpha);
}

void Renderer::ShownPictures(const Node& n, std::vector<const Sprite*>& out) {
    if (!n.ActiveSelf()) return;
    if (auto* img = dynamic_cast<const Image*>(&n))
        if (img->GetSprite()) out.push_back(img->GetSprite());
    for (const auto& c : n.Children()) ShownPictures(*c, out);
}

Renderer::Painting& Renderer::Current() {
    FW_ASSERT(painting_ != nullptr);   // a painter is only handed out inside Node::Paint
    return *painting_;
}

void Renderer::ScaleSelf(float factor) {
    Painting& p = Current();
    p.xf = *p.parentXf * LocalXf(*p.node, ScaleOf(*p.node), p.parentSize, p.parentPivot, p.hasParent, factor);
}

void Renderer::MultiplyAlpha(float alpha) {
    if (prepRoot_) return;   // a label made ahead is made whatever its group's alpha is now
    Painting& p = Current();
    p.alpha *= std::clamp(alpha, 0.f, 1.f);
    if (p.alpha <= 0.f) p.cut = true;
}

void Renderer::ClipChildren() { Current().clipChildren = true; }

void Renderer::CaretAfterChildren(const Text& label) {
    if (!prepRoot_) Current().caret = &label;
}

void Renderer::Emit(const Affine& xf, const Quad& q, SDL_Color col) {
    int base = recorder_.GeometryVertices();
    auto v = [&](float x, float y, float u, float vv) {
        Vec2 p = xf.Apply({x, y});
        recorder_.AddVertex(SDL_Vertex{SDL_FPoint{p.x, p.y}, col, SDL_FPoint{u, vv}});
    };
    v(q.x0, q.y0, q.u0, q.vb);
    v(q.x1, q.y0, q.u1, q.vb);
    v(q.x1, q.y1, q.u1, q.vt);
    v(q.x0, q.y1, q.u0, q.vt);
    for (int i : {0, 1, 2, 0, 2, 3}) recorder_.AddIndex(base + i);
}

// One quad: a plain (scaled) copy when the transform keeps axes and orientation, which the
// software renderer does far faster than triangles; otherwise two triangles. `opaque` says
// the texture has no transparent pixel.
void Renderer::DrawQuad(SDL_Texture* tex, const Affine& xf, const Quad& q, SDL_Color col, bool opaque) {
    using Kind = DrawRecorder::DrawCmd::Kind;
    SDL_Rect src = tex ? SourceRect(tex, q.u0, q.vt, q.u1, q.vb) : SDL_Rect{};
    if (xf.b == 0.f && xf.c == 0.f && xf.a > 0.f && xf.d < 0.f) {
        // Edges on whole pixels: the parts of a sliced panel meet without a seam at any scale.
        Vec2 tl = xf.Apply({q.x0, q.y1}), br = xf.Apply({q.x1, q.y0});
        tl = {std::round(tl.x), std::round(tl.y)};
        br = {std::round(br.x), std::round(br.y)};
        SDL_FRect dst{tl.x, tl.y, br.x - tl.x, br.y - tl.y};
        if (dst.w <= 0.f || dst.h <= 0.f) return;
        DrawRecorder::DrawCmd c{tex ? Kind::Copy : Kind::Fill};
        c.tex = tex;
        c.col = col;
        c.dst = dst;
        if (!tex) {
            recorder_.Record(c, true);
            return;
        }
        c.src = src;
        if (src.w > 0 && src.h > 0) {
            recorder_.Record(c, opaque);
            return;
        }
    }
    if (tex) {
        Vec2 tl = xf.Apply({q.x0, q.y1});
        Vec2 w{xf.a * (q.x1 - q.x0), xf.b * (q.x1 - q.x0)}, h{xf.c * (q.y0 - q.y1), xf.d * (q.y0 - q.y1)};
        if (CopyTurned(tex, src, tl, w, h, col)) return;
    }
    recorder_.BeginGeometry();
    Emit(xf, q, col);
    recorder_.EndGeometry(tex, software_);
}

// Whether every texel a filtered copy of the quad's part of the texture reads (one texel past
// its edges) lies inside the picture's opaque middle, in a texture that may keep fewer pixels
// (averaged down, a texel is opaque when every pixel it averages is).
bool Renderer::OpaqueWhereSampled(SDL_Texture* tex, const Sprite& sp, const Quad& q) {
    if (!tex || sp.opaqueInset < 0) return false;
    int tw = sp.texW, th = sp.texH;   // the picture's own pixels, in a shared texture or its own
    if (tw <= 0) SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    if (tw <= 0 || th <= 0) return false;
    SDL_Rect src = PixelsOf(tw, th, q.u0, q.vt, q.u1, q.vb);
    const double kx = static_cast<double>(sp.width) / tw, ky = static_cast<double>(sp.height) / th;
    const double d = sp.opaqueInset;
    return (src.x - 1) * kx >= d && (src.x + src.w + 1) * kx <= sp.width - d && (src.y - 1) * ky >= d &&
           (src.y + src.h + 1) * ky <= sp.height - d;
}

// A picture's `src` rectangle whose top-left lands at `tl` with its top edge along `w` and
// its left edge along `h` (pixels): a turned (or mirrored) copy when those edges are square to
// each other, which renderers do far faster than triangles. False for a skewed shape.
// The software renderer turns a copy through a turned scratch picture, slower than its
// triangles, so it keeps the triangles, except at quarter turns: there it takes two
// triangles for an upright rectangle and loses the turn.
bool Renderer::CopyTurned(SDL_Texture* tex, const SDL_Rect& src, Vec2 tl, Vec2 w, Vec2 h, SDL_Color col) {
    double angle = std::atan2(w.y, w.x) * 180.0 / 3.14159265358979;
    if (software_ && std::fabs(angle / 90.0 - std::round(angle / 90.0)) > 1e-4) return false;
    float lw = std::hypot(w.x, w.y), lh = std::hypot(h.x, h.y);
    if (src.w <= 0 || src.h <= 0 || lw < 0.5f || lh < 0.5f) return false;
    float cross = w.x * h.y - w.y * h.x;
    if (std::fabs(w.x * h.x + w.y * h.y) > 1e-3f * lw * lh) return false;
    DrawRecorder::DrawCmd c{DrawRecorder::DrawCmd::Kind::CopyTurned};
    c.tex = tex;
    c.col = col;
    c.src = src;
    float cx = tl.x + (w.x + h.x) / 2, cy = tl.y + (w.y + h.y) / 2;
    c.dst = {cx - lw / 2, cy - lh / 2, lw, lh};
    c.angle = angle;
    c.flipped = cross < 0;
    recorder_.Record(c, false);
    return true;
}

void Renderer::DrawImage(const Image& img) {
    if (Current().cut || prepRoot_) return;
    const Affine& xf = painting_->xf;
    Vec2 size = painting_->size;
    float alpha = painting_->alpha;
    Color col = img.GetColor();
    if (col.a * alpha <= 0.f || size.x == 0.f || size.y == 0.f) return;
    Vec2 pv = img.Pivot();
    float x0 = -pv.x * size.x, y0 = -pv.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    const Sprite* sp = img.GetSprite();
    float want = sp && sp->width > 0 && sp->height > 0
                     ? targetK_ * std::max(std::fabs(size.x) / static_cast<float>(sp->width),
                                           std::fabs(size.y) / static_cast<float>(sp->height))
                     : 1.f;
    SDL_Texture* tex = textures_.Get(sp, want, frame_);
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
    // Upright, a white picture fills its rect with its tint to the pixel; turned, the renderers'
    // textured triangles round differently from plain ones, so it stays a picture.
    bool white = sp && sp->white && xf.b == 0.f && xf.c == 0.f && xf.a > 0.f && xf.d < 0.f;
    for (size_t k = 0; k < quads.size(); ++k) {
        Quad q = quads[k];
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
        // The middle of a sliced picture is often opaque where the rest is not (a panel's).
        bool opaqueMiddle = quads.size() == 9 && k == 4 && OpaqueWhereSampled(tex, *sp, q);
        if (white) {
            DrawQuad(nullptr, xf, q, sc);   // the same pixels as the stretched white picture, tinted
            continue;
        }
        if (sp) {
            Vec2 a = InPage(*sp, tex, {q.u0, q.vt}), b = InPage(*sp, tex, {q.u1, q.vb});
            q.u0 = a.x; q.vt = a.y; q.u1 = b.x; q.vb = b.y;
        }
        DrawQuad(tex, xf, q, sc, opaqueMiddle || (sp && sp->opaque && slice <= 0));
    }
}

void Renderer::DrawText(const Text& t) {
    if (Current().cut) return;
    const Affine& xf = painting_->xf;
    Vec2 size = painting_->size;
    float alpha = painting_->alpha;
    if (t.GetColor().a * alpha <= 0.f) return;
    float scale = xf.ScaleY();
    if (scale <= 0.f) return;
    TextCache::Found found = texts_.Get(t, scale, size, frame_, prepRoot_ != nullptr);
    if (prepRoot_) return;
    const TextCache::Entry* e = found.entry;
    if (!e || !e->fill) return;
    scale = found.scale;   // a texture made at another size is drawn scaled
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

void Renderer::Triangles(const Sprite* sprite, const DrawVertex* v, int n, const int* idx, int ni) {
    TrianglesTransformed(sprite, v, n, idx, ni, {0, 0}, {1, 0}, {0, 1});
}

void Renderer::TrianglesTransformed(const Sprite* sprite, const DrawVertex* v, int n, const int* idx, int ni,
                                    Vec2 origin, Vec2 ax, Vec2 ay) {
    if (Current().cut || prepRoot_ || n <= 0 || ni <= 0) return;
    float alpha = painting_->alpha;
    SDL_Texture* tex = textures_.Get(sprite, 1.f, frame_);
    if (sprite && !tex) return;
    Affine bone{ax.x, ax.y, ay.x, ay.y, origin.x, origin.y};
    Affine xf = painting_->xf * bone;
    if (sprite && tex && sprite->texW > 0) {
        paged_.assign(v, v + n);
        for (DrawVertex& pv : paged_) pv.uv = InPage(*sprite, tex, pv.uv);
        v = paged_.data();
    }
    if (tex && AsTurnedCopy(tex, xf, v, n, idx, ni, alpha)) return;
    recorder_.BeginGeometry();
    for (int i = 0; i < n; ++i) {
        Vec2 p = xf.Apply(v[i].pos);
        recorder_.AddVertex(SDL_Vertex{SDL_FPoint{p.x, p.y}, ToSdl(v[i].color, alpha), SDL_FPoint{v[i].uv.x, v[i].uv.y}});
    }
    for (int i = 0; i < ni; ++i)
        if (idx[i] >= 0 && idx[i] < n) recorder_.AddIndex(idx[i]);
    recorder_.EndGeometry(tex, software_);
}

// A textured rectangle of one colour (four corners, two triangles, its picture an upright
// rectangle) goes as a turned copy.
bool Renderer::AsTurnedCopy(SDL_Texture* tex, const Affine& xf, const DrawVertex* v, int n, const int* idx, int ni,
                            float alpha) {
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
    return CopyTurned(tex, SourceRect(tex, umin, vmin, umax, vmax), ptl, w, h, ToSdl(v[0].color, alpha));
}

// A bar after the typed text of the focused field. It blinks in the window and stays lit
// headless, so screenshots do not depend on the clock.
void Renderer::DrawCaret(const Text& label, const Affine& fieldXf, Vec2 fieldSize, Vec2 fieldPivot, float alpha) {
    if (blinkingCaret_ && (SDL_GetTicks() / 530) % 2 == 1) return;
    if (!label.ActiveSelf()) return;
    Affine xf = fieldXf * LocalXf(label, label.LocalScale(), fieldSize, fieldPivot, true, 1.f);
    Vec2 size = SizeIn(label, fieldSize, true);
    Vec2 pv = label.Pivot();
    float x0 = -pv.x * size.x, y0 = -pv.y * size.y, x1 = x0 + size.x, y1 = y0 + size.y;
    float w = std::min(label.GetText().empty() ? 0.f : label.PreferredSize().x, size.x);
    float h = static_cast<float>(label.FontSize()) * 1.1f;
    float x = label.GetHAlign() == HAlign::Left ? x0 + w : label.GetHAlign() == HAlign::Right ? x1 : (x0 + x1 + w) / 2;
    float cy = (y0 + y1) / 2;
    float thick = std::max(2.f, static_cast<float>(label.FontSize()) * 0.07f);
    Quad q{x + 2, cy - h / 2, x + 2 + thick, cy + h / 2, 0, 1, 1, 0};
    DrawQuad(nullptr, xf, q, ToSdl(label.GetColor(), alpha));
}

}  // namespace eng
