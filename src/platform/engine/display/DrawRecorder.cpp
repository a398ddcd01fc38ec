#include "DrawRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace eng {

namespace {

// Opaque pixels at full alpha replace what lies under them: blending them would give the same
// pixels at the cost of reading the target.
bool Replaces(const DrawRecorder::DrawCmd& c) { return c.opaque && c.col.a == 255; }

// The box of target pixels a draw can reach.
struct Reach {
    float x0, y0, x1, y1;
};

// A copy turned about its centre reaches no further than its diagonal.
Reach TurnedReach(const SDL_FRect& d) {
    float r = std::hypot(d.w, d.h) / 2, cx = d.x + d.w / 2, cy = d.y + d.h / 2;
    return {cx - r, cy - r, cx + r, cy + r};
}

Reach VertexReach(const std::vector<SDL_Vertex>& verts, size_t from, size_t to) {
    Reach r{verts[from].position.x, verts[from].position.y, verts[from].position.x, verts[from].position.y};
    for (size_t i = from; i < to; ++i) {
        const SDL_FPoint& p = verts[i].position;
        r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
    }
    return r;
}

// The box of target pixels a recorded draw can reach.
Reach ReachOf(const DrawRecorder::DrawCmd& c, const std::vector<SDL_Vertex>& verts) {
    switch (c.kind) {
        case DrawRecorder::DrawCmd::Kind::CopyTurned: return TurnedReach(c.dst);
        case DrawRecorder::DrawCmd::Kind::Geometry:
            return VertexReach(verts, static_cast<size_t>(c.v0), static_cast<size_t>(c.v0 + c.vn));
        default: return {c.dst.x, c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h};
    }
}

}  // namespace

void DrawRecorder::Begin(int w, int h) {
    cmds_.clear();
    verts_.clear();
    idx_.clear();
    cover_ = SIZE_MAX;
    clipped_ = false;
    targetW_ = w;
    targetH_ = h;
}

bool DrawRecorder::Covers(const SDL_FRect& dst) const {
    return !clipped_ && dst.x <= 0.f && dst.y <= 0.f && dst.x + dst.w >= static_cast<float>(targetW_) &&
           dst.y + dst.h >= static_cast<float>(targetH_);
}

// A draw that reaches no pixel centre of the target inside the clip draws nothing: it is left out
// (a list scrolled past its view records many), which saves the renderer its set-up.
bool DrawRecorder::Shows(float x0, float y0, float x1, float y1) const {
    float cx0 = 0, cy0 = 0, cx1 = static_cast<float>(targetW_), cy1 = static_cast<float>(targetH_);
    if (clipped_) {
        cx0 = std::max(cx0, static_cast<float>(clip_.x));
        cy0 = std::max(cy0, static_cast<float>(clip_.y));
        cx1 = std::min(cx1, static_cast<float>(clip_.x + clip_.w));
        cy1 = std::min(cy1, static_cast<float>(clip_.y + clip_.h));
    }
    return x0 < cx1 && x1 > cx0 && y0 < cy1 && y1 > cy0;
}

void DrawRecorder::Record(const DrawCmd& c, bool opaque) {
    Reach r = ReachOf(c, verts_);
    if (!Shows(r.x0, r.y0, r.x1, r.y1)) return;
    if (opaque && c.col.a == 255 && Covers(c.dst)) cover_ = cmds_.size();
    cmds_.push_back(c);
    cmds_.back().opaque = opaque;
}

void DrawRecorder::RecordClip(const SDL_Rect* r) {
    DrawCmd c{DrawCmd::Kind::Clip};
    if (r) c.src = *r;
    clipped_ = r != nullptr;
    if (r) clip_ = *r;
    if (!cmds_.empty() && cmds_.back().kind == DrawCmd::Kind::Clip)
        cmds_.back() = c;   // nothing was drawn under the one before
    else
        cmds_.push_back(c);
}

void DrawRecorder::BeginGeometry() {
    geomV_ = static_cast<int>(verts_.size());
    geomI_ = static_cast<int>(idx_.size());
}

void DrawRecorder::EndGeometry(SDL_Texture* tex, bool software) {
    if (software && tex) SplitWideTriangles(tex);
    int vn = static_cast<int>(verts_.size()) - geomV_, in = static_cast<int>(idx_.size()) - geomI_;
    if (in > 0) {
        Reach r = VertexReach(verts_, static_cast<size_t>(geomV_), verts_.size());
        if (!Shows(r.x0, r.y0, r.x1, r.y1)) in = 0;
    }
    if (in <= 0) {
        verts_.resize(static_cast<size_t>(geomV_));
        idx_.resize(static_cast<size_t>(geomI_));
        return;
    }
    DrawCmd c{DrawCmd::Kind::Geometry};
    c.tex = tex;
    c.v0 = geomV_; c.vn = vn; c.i0 = geomI_; c.in = in;
    cmds_.push_back(c);
}

void DrawRecorder::SplitWideTriangles(SDL_Texture* tex) {
    int tw = 0, th = 0;
    if (SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th) != 0) return;
    // The software renderer multiplies a texel coordinate by the triangle's doubled area in
    // half pixels (four times the cross product in pixels) in an int; a little to spare for its
    // rounding of the corners to half pixels.
    const double limit = 2147483647.0 / (4.1 * std::max({tw, th, 1}));
    std::vector<int> tris(idx_.begin() + geomI_, idx_.end());
    idx_.resize(static_cast<size_t>(geomI_));
    auto at = [&](int i) { return verts_[static_cast<size_t>(geomV_ + i)]; };
    auto middle = [&](int a, int b) {
        SDL_Vertex va = at(a), vb = at(b), m;
        m.position = {(va.position.x + vb.position.x) / 2, (va.position.y + vb.position.y) / 2};
        m.tex_coord = {(va.tex_coord.x + vb.tex_coord.x) / 2, (va.tex_coord.y + vb.tex_coord.y) / 2};
        auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((x + y + 1) / 2); };
        m.color = {mid(va.color.r, vb.color.r), mid(va.color.g, vb.color.g), mid(va.color.b, vb.color.b),
                   mid(va.color.a, vb.color.a)};
        verts_.push_back(m);
        return static_cast<int>(verts_.size()) - geomV_ - 1;
    };
    auto add = [&](auto& self, int a, int b, int c) -> void {
        SDL_FPoint pa = at(a).position, pb = at(b).position, pc = at(c).position;
        double cross = std::fabs(static_cast<double>(pb.x - pa.x) * (pc.y - pa.y) -
                                 static_cast<double>(pb.y - pa.y) * (pc.x - pa.x));
        if (cross < limit) {
            idx_.insert(idx_.end(), {a, b, c});
            return;
        }
        int ab = middle(a, b), bc = middle(b, c), ca = middle(c, a);
        self(self, a, ab, ca);
        self(self, ab, b, bc);
        self(self, ca, bc, c);
        self(self, ab, bc, ca);
    };
    for (size_t i = 0; i + 2 < tris.size(); i += 3) add(add, tris[i], tris[i + 1], tris[i + 2]);
}

namespace {

// Drawn without blending by Replay.
bool Unblended(const DrawRecorder::DrawCmd& c) {
    return (c.kind == DrawRecorder::DrawCmd::Kind::Copy || c.kind == DrawRecorder::DrawCmd::Kind::Fill) && Replaces(c);
}

SDL_BlendMode BlendOf(const DrawRecorder::DrawCmd& c) {
    return Unblended(c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
}

// A copy that draws as the run's triangles: upright or turned, uncut, of the run's texture and
// blending.
bool JoinsRun(const DrawRecorder::DrawCmd& d, const DrawRecorder::DrawCmd& first) {
    using Kind = DrawRecorder::DrawCmd::Kind;
    return (d.kind == Kind::Copy || d.kind == Kind::CopyTurned) && d.cut.w == 0 && d.tex == first.tex &&
           BlendOf(d) == BlendOf(first);
}

}  // namespace

// Copies [from, to) as one set of textured triangles, each its rectangle turned about its centre
// as the renderer turns a copy, its colour in its corners.
void DrawRecorder::DrawRun(SDL_Renderer* renderer, size_t from, size_t to) {
    const DrawCmd& first = cmds_[from];
    int tw = 1, th = 1;
    SDL_QueryTexture(first.tex, nullptr, nullptr, &tw, &th);
    runVerts_.clear();
    runIdx_.clear();
    for (size_t k = from; k < to; ++k) {
        const DrawCmd& d = cmds_[k];
        const float u0 = static_cast<float>(d.src.x) / static_cast<float>(tw);
        const float u1 = static_cast<float>(d.src.x + d.src.w) / static_cast<float>(tw);
        float v0 = static_cast<float>(d.src.y) / static_cast<float>(th);
        float v1 = static_cast<float>(d.src.y + d.src.h) / static_cast<float>(th);
        const bool turned = d.kind == DrawCmd::Kind::CopyTurned;
        if (turned && d.flipped) std::swap(v0, v1);
        const float hw = d.dst.w / 2, hh = d.dst.h / 2, cx = d.dst.x + hw, cy = d.dst.y + hh;
        const double rad = turned ? d.angle * 3.14159265358979323846 / 180.0 : 0.0;
        const float cs = static_cast<float>(std::cos(rad)), sn = static_cast<float>(std::sin(rad));
        auto at = [&](float x, float y) { return SDL_FPoint{cx + x * cs - y * sn, cy + x * sn + y * cs}; };
        const int base = static_cast<int>(runVerts_.size());
        runVerts_.push_back({at(-hw, -hh), d.col, {u0, v0}});
        runVerts_.push_back({at(hw, -hh), d.col, {u1, v0}});
        runVerts_.push_back({at(-hw, hh), d.col, {u0, v1}});
        runVerts_.push_back({at(hw, hh), d.col, {u1, v1}});
        for (int q : {0, 1, 2, 1, 2, 3}) runIdx_.push_back(base + q);
    }
    // The corners carry the colours: the texture's own tint stays white.
    SDL_SetTextureColorMod(first.tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(first.tex, 255);
    SDL_SetTextureBlendMode(first.tex, BlendOf(first));
    SDL_RenderGeometry(renderer, first.tex, runVerts_.data(), static_cast<int>(runVerts_.size()), runIdx_.data(),
                       static_cast<int>(runIdx_.size()));
}

void DrawRecorder::Replay(SDL_Renderer* renderer, bool occlude, bool batch) {
    if (occlude) Occlude();
    size_t from = 0;
    if (cover_ < cmds_.size()) from = cover_;
    if (batch) Batch(from);
    replayedFrom_ = from;
    if (cover_ >= cmds_.size()) {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
    }
    SDL_RendererInfo info{};
    const bool asTriangles =
        batch && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && std::strcmp(info.name, "software") != 0;
    SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer, drawMode);
    auto setDrawMode = [&](SDL_BlendMode m) {
        if (m != drawMode) SDL_SetRenderDrawBlendMode(renderer, drawMode = m);
    };
    const SDL_Rect* clip = nullptr;
    for (size_t i = from; i < cmds_.size(); ++i) {
        const DrawCmd& c = cmds_[i];
        switch (c.kind) {
            case DrawCmd::Kind::Copy:
            case DrawCmd::Kind::CopyTurned:
                if (asTriangles && c.cut.w == 0) {
                    size_t end = i + 1;
                    while (end < cmds_.size() && JoinsRun(cmds_[end], c)) ++end;
                    if (end - i >= 2) {
                        DrawRun(renderer, i, end);
                        i = end - 1;
                        break;
                    }
                }
                if (c.kind == DrawCmd::Kind::CopyTurned) {
                    SDL_SetTextureColorMod(c.tex, c.col.r, c.col.g, c.col.b);
                    SDL_SetTextureAlphaMod(c.tex, c.col.a);
                    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
                    SDL_RenderCopyExF(renderer, c.tex, &c.src, &c.dst, c.angle, nullptr,
                                      c.flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
                    break;
                }
                if (c.cut.w > 0) SDL_RenderSetClipRect(renderer, &c.cut);
                SDL_SetTextureColorMod(c.tex, c.col.r, c.col.g, c.col.b);
                SDL_SetTextureAlphaMod(c.tex, c.col.a);
                SDL_SetTextureBlendMode(c.tex, BlendOf(c));
                SDL_RenderCopyF(renderer, c.tex, &c.src, &c.dst);
                if (c.cut.w > 0) SDL_RenderSetClipRect(renderer, clip);
                break;
            case DrawCmd::Kind::Fill:
                if (c.cut.w > 0) SDL_RenderSetClipRect(renderer, &c.cut);
                setDrawMode(BlendOf(c));
                SDL_SetRenderDrawColor(renderer, c.col.r, c.col.g, c.col.b, c.col.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                if (c.cut.w > 0) SDL_RenderSetClipRect(renderer, clip);
                break;
            case DrawCmd::Kind::Geometry:
                if (c.tex)
                    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
                else
                    setDrawMode(SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(renderer, c.tex, verts_.data() + c.v0, c.vn, idx_.data() + c.i0, c.in);
                break;
            case DrawCmd::Kind::Clip:
                clip = c.src.w > 0 || c.src.h > 0 ? &c.src : nullptr;
                SDL_RenderSetClipRect(renderer, clip);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

namespace {

template <class A, class B>
bool Meet(const A& a, const B& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

// How far back a draw looks for a batch to join: a bound on the frame's cost, not on its gain.
constexpr size_t kLookBack = 64;

}  // namespace

// Within each stretch under one clip, a draw joins the nearest run before it of the same kind,
// texture and blending unless a draw between reaches one of its pixels. A pixel is a draw's when
// its centre lies inside the draw's box, so boxes that only touch share none, and every pixel
// keeps its draws in their order.
void DrawRecorder::Batch(size_t from) {
    occluded_.clear();
    occluded_.insert(occluded_.end(), cmds_.begin(), cmds_.begin() + static_cast<std::ptrdiff_t>(from));
    boxes_.resize(cmds_.size());
    SDL_Rect clip{0, 0, targetW_, targetH_};
    size_t i = from;
    while (i < cmds_.size()) {
        size_t runs = 0;
        for (; i < cmds_.size() && cmds_[i].kind != DrawCmd::Kind::Clip; ++i) {
            const DrawCmd& c = cmds_[i];
            Reach r = ReachOf(c, verts_);
            SDL_Rect cut = clip;
            if (c.cut.w > 0 && !SDL_IntersectRect(&clip, &c.cut, &cut)) cut = {};
            Box b{std::max(r.x0, static_cast<float>(cut.x)), std::max(r.y0, static_cast<float>(cut.y)),
                  std::min(r.x1, static_cast<float>(cut.x + cut.w)), std::min(r.y1, static_cast<float>(cut.y + cut.h))};
            boxes_[i] = b;
            const bool joins = c.cut.w == 0;
            const bool replaces = Unblended(c);
            size_t into = runs;
            for (size_t k = runs; k-- > 0 && runs - k <= kLookBack;) {
                const Run& run = runs_[k];
                if (joins && run.joins && run.kind == c.kind && run.tex == c.tex && run.replaces == replaces) {
                    into = k;
                    break;
                }
                if (Meet(b, run.box) &&
                    std::any_of(run.cmds.begin(), run.cmds.end(), [&](size_t m) {
                        return Meet(b, boxes_[m]);
                    }))
                    break;
            }
            if (into == runs) {
                if (runs_.size() <= runs) runs_.emplace_back();
                Run& run = runs_[runs++];
                run.kind = c.kind;
                run.tex = c.tex;
                run.replaces = replaces;
                run.joins = joins;
                run.box = b;
                run.cmds.clear();
            }
            Run& run = runs_[into];
            run.box = {std::min(run.box.x0, b.x0), std::min(run.box.y0, b.y0), std::max(run.box.x1, b.x1),
                       std::max(run.box.y1, b.y1)};
            run.cmds.push_back(i);
        }
        for (size_t k = 0; k < runs; ++k)
            for (size_t m : runs_[k].cmds) occluded_.push_back(cmds_[m]);
        if (i < cmds_.size()) {   // the clip that starts the next stretch
            const SDL_Rect& r = cmds_[i].src;
            clip = r.w > 0 || r.h > 0 ? r : SDL_Rect{0, 0, targetW_, targetH_};
            occluded_.push_back(cmds_[i++]);
        }
    }
    cmds_.swap(occluded_);
}

int DrawRecorder::Batches() const {
    int batches = 0;
    const DrawCmd* last = nullptr;
    for (size_t i = replayedFrom_; i < cmds_.size(); ++i) {
        const DrawCmd& c = cmds_[i];
        if (c.kind == DrawCmd::Kind::Clip) {
            last = nullptr;
            continue;
        }
        if (!last || c.cut.w > 0 || last->cut.w > 0 || c.kind != last->kind || c.tex != last->tex ||
            Unblended(c) != Unblended(*last))
            ++batches;
        last = &c;
    }
    return batches;
}

DrawnArea DrawRecorder::Drawn() const {
    const float tw = static_cast<float>(targetW_), th = static_cast<float>(targetH_);
    SDL_FRect clip{0, 0, tw, th};
    double blended = 0, opaque = 0;
    size_t from = 0;
    if (cover_ < cmds_.size()) from = cover_;
    else opaque = static_cast<double>(tw) * th;   // the clear
    auto cut = [&](const SDL_FRect& r) {
        float w = std::min(r.x + r.w, clip.x + clip.w) - std::max(r.x, clip.x);
        float h = std::min(r.y + r.h, clip.y + clip.h) - std::max(r.y, clip.y);
        return w > 0 && h > 0 ? static_cast<double>(w) * h : 0.0;
    };
    for (size_t i = from; i < cmds_.size(); ++i) {
        const DrawCmd& c = cmds_[i];
        switch (c.kind) {
            case DrawCmd::Kind::Copy:
            case DrawCmd::Kind::Fill: {
                SDL_FRect r = c.dst;
                if (c.cut.w > 0) {
                    float x0 = std::max(r.x, static_cast<float>(c.cut.x)), y0 = std::max(r.y, static_cast<float>(c.cut.y));
                    float x1 = std::min(r.x + r.w, static_cast<float>(c.cut.x + c.cut.w));
                    float y1 = std::min(r.y + r.h, static_cast<float>(c.cut.y + c.cut.h));
                    r = {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
                }
                (Replaces(c) ? opaque : blended) += cut(r);
                break;
            }
            case DrawCmd::Kind::CopyTurned: blended += cut(c.dst); break;   // its upright rect: the same area
            case DrawCmd::Kind::Geometry: {
                auto at = [&](int k) { return verts_[static_cast<size_t>(c.v0 + idx_[static_cast<size_t>(c.i0 + k)])].position; };
                for (int k = 0; k + 2 < c.in; k += 3) {
                    SDL_FPoint a = at(k), b = at(k + 1), d = at(k + 2);
                    blended += std::fabs((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y)) / 2.0;
                }
                break;
            }
            case DrawCmd::Kind::Clip:
                clip = {0, 0, tw, th};
                if (c.src.w > 0 || c.src.h > 0) {
                    float x0 = std::max(0.f, static_cast<float>(c.src.x)), y0 = std::max(0.f, static_cast<float>(c.src.y));
                    clip = {x0, y0, std::min(tw, static_cast<float>(c.src.x + c.src.w)) - x0,
                            std::min(th, static_cast<float>(c.src.y + c.src.h)) - y0};
                }
                break;
        }
    }
    double screen = static_cast<double>(tw) * th;
    return screen > 0 ? DrawnArea{blended / screen, opaque / screen} : DrawnArea{};
}

// The frame's largest opaque, unclipped draw after the replay's start (a panel's middle, a
// full-width bar) hides what the draws before it put under it: those wholly inside it are left
// out, and a large copy or fill that reaches round it is drawn as up to four parts clipped to the
// bands about it, so its pixels outside stay exactly as they were and none go under it.
void DrawRecorder::Occlude() {
    const size_t from = cover_ < cmds_.size() ? cover_ : 0;
    const double screen = static_cast<double>(targetW_) * targetH_;
    size_t best = SIZE_MAX;
    double bestArea = 0.05 * screen;   // smaller ones save less than their parts cost
    bool clipped = false;
    for (size_t i = from; i < cmds_.size(); ++i) {
        const DrawCmd& c = cmds_[i];
        if (c.kind == DrawCmd::Kind::Clip) clipped = c.src.w > 0 || c.src.h > 0;
        if (clipped || i == from || (c.kind != DrawCmd::Kind::Copy && c.kind != DrawCmd::Kind::Fill) || !Replaces(c))
            continue;
        double area = static_cast<double>(c.dst.w) * c.dst.h;
        if (area > bestArea) { best = i; bestArea = area; }
    }
    if (best == SIZE_MAX) return;
    // Its pixels: the centres inside its rect, whose edges are whole pixels.
    const SDL_FRect& d = cmds_[best].dst;
    const int hx0 = std::max(0, static_cast<int>(std::lround(d.x))), hy0 = std::max(0, static_cast<int>(std::lround(d.y)));
    const int hx1 = std::min(targetW_, static_cast<int>(std::lround(d.x + d.w)));
    const int hy1 = std::min(targetH_, static_cast<int>(std::lround(d.y + d.h)));
    if (hx1 <= hx0 || hy1 <= hy0) return;
    occluded_.clear();
    occluded_.insert(occluded_.end(), cmds_.begin(), cmds_.begin() + static_cast<std::ptrdiff_t>(from));
    SDL_Rect clip{0, 0, targetW_, targetH_};
    for (size_t i = from; i < best; ++i) {
        const DrawCmd& c = cmds_[i];
        if (c.kind == DrawCmd::Kind::Clip) {
            clip = c.src.w > 0 || c.src.h > 0 ? c.src : SDL_Rect{0, 0, targetW_, targetH_};
            occluded_.push_back(c);
            continue;
        }
        const auto [x0, y0, x1, y1] = ReachOf(c, verts_);
        // Within the clip, where it can reach.
        float rx0 = std::max(x0, static_cast<float>(clip.x)), ry0 = std::max(y0, static_cast<float>(clip.y));
        float rx1 = std::min(x1, static_cast<float>(clip.x + clip.w)), ry1 = std::min(y1, static_cast<float>(clip.y + clip.h));
        if (rx0 >= static_cast<float>(hx0) && ry0 >= static_cast<float>(hy0) && rx1 <= static_cast<float>(hx1) &&
            ry1 <= static_cast<float>(hy1))
            continue;   // every pixel it reaches is under the hiding draw
        bool parts = (c.kind == DrawCmd::Kind::Copy || c.kind == DrawCmd::Kind::Fill) && c.cut.w == 0 &&
                     static_cast<double>(std::max(0.f, std::min(rx1, static_cast<float>(hx1)) - std::max(rx0, static_cast<float>(hx0)))) *
                             std::max(0.f, std::min(ry1, static_cast<float>(hy1)) - std::max(ry0, static_cast<float>(hy0))) >=
                         0.05 * screen;
        if (!parts) {
            occluded_.push_back(c);
            continue;
        }
        // Above, below, left and right of the hiding draw, within the clip.
        const SDL_Rect bands[4] = {{0, 0, targetW_, hy0},
                                   {0, hy1, targetW_, targetH_ - hy1},
                                   {0, hy0, hx0, hy1 - hy0},
                                   {hx1, hy0, targetW_ - hx1, hy1 - hy0}};
        for (const SDL_Rect& band : bands) {
            SDL_Rect part{};
            if (band.w <= 0 || band.h <= 0 || !SDL_IntersectRect(&band, &clip, &part)) continue;
            DrawCmd piece = c;
            piece.cut = part;
            occluded_.push_back(piece);
        }
    }
    occluded_.insert(occluded_.end(), cmds_.begin() + static_cast<std::ptrdiff_t>(best), cmds_.end());
    cmds_.swap(occluded_);   // the commands before `from` (and the cover) keep their places
}

}  // namespace eng
