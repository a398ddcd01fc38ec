#include "DrawRecorder.h"

namespace eng {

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

void DrawRecorder::Record(const DrawCmd& c, bool opaque) {
    if (opaque && c.col.a == 255 && Covers(c.dst)) cover_ = cmds_.size();
    cmds_.push_back(c);
    cmds_.back().opaque = opaque;
}

void DrawRecorder::RecordClip(const SDL_Rect* r) {
    DrawCmd c{DrawCmd::Kind::Clip};
    if (r) c.src = *r;
    clipped_ = r != nullptr;
    cmds_.push_back(c);
}

void DrawRecorder::BeginGeometry() {
    geomV_ = static_cast<int>(verts_.size());
    geomI_ = static_cast<int>(idx_.size());
}

void DrawRecorder::EndGeometry(SDL_Texture* tex) {
    int vn = static_cast<int>(verts_.size()) - geomV_, in = static_cast<int>(idx_.size()) - geomI_;
    if (in <= 0) return;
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
    // Opaque pixels at full alpha replace what lies under them: blending them would give the same
    // pixels at the cost of reading the target.
    auto blend = [](const DrawCmd& c) {
        return c.opaque && c.col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    };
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

}  // namespace eng
