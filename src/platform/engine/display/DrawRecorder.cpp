#include "DrawRecorder.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

// Opaque pixels at full alpha replace what lies under them: blending them would give the same
// pixels at the cost of reading the target.
bool Replaces(const DrawRecorder::DrawCmd& c) { return c.opaque && c.col.a == 255; }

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
    float x0 = c.dst.x, y0 = c.dst.y, x1 = c.dst.x + c.dst.w, y1 = c.dst.y + c.dst.h;
    if (c.kind == DrawCmd::Kind::CopyTurned) {   // turned about its centre: within its diagonal
        float r = std::hypot(c.dst.w, c.dst.h) / 2, cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        x0 = cx - r; x1 = cx + r; y0 = cy - r; y1 = cy + r;
    }
    if (!Shows(x0, y0, x1, y1)) return;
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

void DrawRecorder::EndGeometry(SDL_Texture* tex) {
    int vn = static_cast<int>(verts_.size()) - geomV_, in = static_cast<int>(idx_.size()) - geomI_;
    if (in > 0) {
        float x0 = verts_[static_cast<size_t>(geomV_)].position.x, x1 = x0;
        float y0 = verts_[static_cast<size_t>(geomV_)].position.y, y1 = y0;
        for (size_t i = static_cast<size_t>(geomV_); i < verts_.size(); ++i) {
            x0 = std::min(x0, verts_[i].position.x); x1 = std::max(x1, verts_[i].position.x);
            y0 = std::min(y0, verts_[i].position.y); y1 = std::max(y1, verts_[i].position.y);
        }
        if (!Shows(x0, y0, x1, y1)) in = 0;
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

void DrawRecorder::Replay(SDL_Renderer* renderer) const {
    size_t from = 0;
    if (cover_ < cmds_.size()) {
        from = cover_;
    } else {
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
    }
    auto blend = [](const DrawCmd& c) { return Replaces(c) ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND; };
    SDL_BlendMode drawMode = SDL_BLENDMODE_BLEND;
    SDL_SetRenderDrawBlendMode(renderer, drawMode);
    auto setDrawMode = [&](SDL_BlendMode m) {
        if (m != drawMode) SDL_SetRenderDrawBlendMode(renderer, drawMode = m);
    };
    for (size_t i = from; i < cmds_.size(); ++i) {
        const DrawCmd& c = cmds_[i];
        switch (c.kind) {
            case DrawCmd::Kind::Copy:
                SDL_SetTextureColorMod(c.tex, c.col.r, c.col.g, c.col.b);
                SDL_SetTextureAlphaMod(c.tex, c.col.a);
                SDL_SetTextureBlendMode(c.tex, blend(c));
                SDL_RenderCopyF(renderer, c.tex, &c.src, &c.dst);
                break;
            case DrawCmd::Kind::CopyTurned:
                SDL_SetTextureColorMod(c.tex, c.col.r, c.col.g, c.col.b);
                SDL_SetTextureAlphaMod(c.tex, c.col.a);
                SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
                SDL_RenderCopyExF(renderer, c.tex, &c.src, &c.dst, c.angle, nullptr,
                                  c.flipped ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
                break;
            case DrawCmd::Kind::Fill:
                setDrawMode(blend(c));
                SDL_SetRenderDrawColor(renderer, c.col.r, c.col.g, c.col.b, c.col.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                break;
            case DrawCmd::Kind::Geometry:
                if (c.tex)
                    SDL_SetTextureBlendMode(c.tex, SDL_BLENDMODE_BLEND);
                else
                    setDrawMode(SDL_BLENDMODE_BLEND);
                SDL_RenderGeometry(renderer, c.tex, verts_.data() + c.v0, c.vn, idx_.data() + c.i0, c.in);
                break;
            case DrawCmd::Kind::Clip:
                SDL_RenderSetClipRect(renderer, c.src.w > 0 || c.src.h > 0 ? &c.src : nullptr);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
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
            case DrawCmd::Kind::Fill: (Replaces(c) ? opaque : blended) += cut(c.dst); break;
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

}  // namespace eng
