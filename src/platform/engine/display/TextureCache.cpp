#include "TextureCache.h"

#include <SDL.h>

#include <malloc.h>

#include <algorithm>
#include <utility>

#include "../Log.h"
#include "../PictureDecoder.h"
#include "../Sprite.h"

namespace eng {

namespace {

constexpr uint64_t kEvictAfterFrames = 600;    // ten seconds at 60 frames a second
constexpr size_t kSmallBytes = 256u << 10;       // a texture this small may outstay the ten seconds
constexpr size_t kKeepSmallBytes = 2u << 20;     // how much of them

size_t Bytes(const Sprite& s) {
    int w = s.texW, h = s.texH;
    if (w <= 0) SDL_QueryTexture(s.texture, nullptr, nullptr, &w, &h);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

TextureAtlas::Slot SlotOf(const Sprite& s) {
    if (s.texW <= 0) return {};
    return {s.texture, {s.texX, s.texY, s.texW, s.texH}};
}

}  // namespace

void TextureCache::ShareSmallPictures() {
    if (!atlas_ && renderer_)
        atlas_ = std::make_unique<TextureAtlas>(renderer_, TextureAtlas::kPageSide, TextureAtlas::PagesFor(renderer_));
}

void TextureCache::Destroy(SDL_Texture* t, const TextureAtlas::Slot& slot) {
    if (slot.page && atlas_) atlas_->Free(slot);
    else if (!slot.page && t) SDL_DestroyTexture(t);
}

void TextureCache::Drop(const Sprite& s, bool now) {
    TextureAtlas::Slot slot = SlotOf(s);
    if (now) Destroy(s.texture, slot);
    else retired_.push_back({s.texture, slot});
    s.texture = nullptr;
    s.textureOwner = nullptr;
    s.texX = s.texY = s.texW = s.texH = 0;
}

SDL_Texture* TextureCache::Get(const Sprite* s, float want, uint64_t frame) {
    if (!s) return nullptr;
    float detail = 1.f;
    if (!s->file.empty())
        for (float f : {0.25f, 0.5f, 0.75f})
            if (want <= f) { detail = f; break; }
    bool ours = s->texture && s->textureOwner == renderer_;
    if (ours && detail != s->textureDetail && !s->file.empty() && lastSweep_ > s->drawnFrame &&
        lastSweep_ - s->drawnFrame >= kEvictAfterFrames) {
        // Kept past its ten seconds as a small picture: drawn at another share than it holds, it
        // is made afresh, as it would be had it gone, so what shows does not depend on the keep.
        Drop(*s, false);
        ours = false;
    }
    s->drawnFrame = frame;
    if (ours && detail <= s->textureDetail) return s->texture;
    PictureDecoder* decoder = PictureDecoder::Current();
    if (budget_.Limited()) {
        SDL_Texture* standIn = ours ? s->texture : nullptr;
        if (budget_.Spent()) return standIn;
        if (decoder && !decoder->Ready(s, detail)) return standIn;
    }
    if (!renderer_) return nullptr;   // a plan: the pixels are asked for, nothing is made
    MakeBudget::Timer timer(budget_);
    if (ours) Drop(*s, false);   // this frame's commands may still name it
    SDL_Surface* small = decoder ? decoder->TakeAveraged(s, detail) : nullptr;
    SDL_Surface* pixels = small ? nullptr : s->Surface();
    if (!small && !pixels) return nullptr;
    if (!small) small = PictureDecoder::Averaged(pixels, detail);
    if (!small) detail = 1.f;
    SDL_Surface* made = small ? small : pixels;
    // Which pictures share is the picture's own size, not the window's: the same icons and parts
    // share at every size, in pages a quarter as full in a window half as wide.
    const bool shares =
        atlas_ && !s->file.empty() && s->width <= TextureAtlas::kMaxSide && s->height <= TextureAtlas::kMaxSide;
    TextureAtlas::Slot slot = shares ? atlas_->Place(made) : TextureAtlas::Slot{};
    SDL_Texture* t = slot.page ? slot.page : SDL_CreateTextureFromSurface(renderer_, made);
    if (small) SDL_FreeSurface(small);
    if (!t) {
        Log::Warn("draw: cannot make a texture for " + s->path + ": " + SDL_GetError());
        return nullptr;
    }
    if (!slot.page) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    s->texX = slot.rect.x;
    s->texY = slot.rect.y;
    s->texW = slot.page ? slot.rect.w : 0;
    s->texH = slot.page ? slot.rect.h : 0;
    if (std::find(textured_.begin(), textured_.end(), s) == textured_.end()) textured_.push_back(s);
    s->texture = t;
    s->textureOwner = renderer_;
    s->textureDetail = detail;
    // The texture holds the pixels now; a picture from a file decodes again if another
    // renderer (a capture) needs it.
    if (!s->file.empty() && s->surface) {
        SDL_FreeSurface(s->surface);
        s->surface = nullptr;
    }
    return t;
}

void TextureCache::EndFrame(uint64_t frame, bool sweep, const std::vector<const Sprite*>* shown) {
    for (const Retired& r : retired_) Destroy(r.tex, r.slot);
    retired_.clear();
    if (!sweep && !shown) return;
    if (sweep) lastSweep_ = frame;
    compactDue_ = atlas_ != nullptr;   // pictures gone since leave holes in the atlas's pages
    std::vector<const Sprite*> unseen;
    for (const Sprite* s : textured_) {
        if (s->file.empty() || s->textureOwner != renderer_) continue;
        uint64_t age = frame - s->drawnFrame;
        if (sweep && age >= kEvictAfterFrames) unseen.push_back(s);
        else if (shown && age > 0 && Bytes(*s) > kSmallBytes &&
                 std::find(shown->begin(), shown->end(), s) == shown->end())
            unseen.push_back(s);
    }
    if (unseen.empty()) return;
    // Small pictures seen last stay up to a couple of megabytes: icons, emoji and a face's
    // expressions come back soon, and decoding them again costs more than they hold.
    std::sort(unseen.begin(), unseen.end(), [](const Sprite* a, const Sprite* b) { return a->drawnFrame > b->drawnFrame; });
    size_t kept = 0;
    bool freed = false;
    for (const Sprite* s : unseen) {
        size_t bytes = Bytes(*s);
        if (bytes <= kSmallBytes && kept + bytes <= kKeepSmallBytes) {
            kept += bytes;
            continue;
        }
        Drop(*s, true);
        textured_.erase(std::find(textured_.begin(), textured_.end(), s));
        freed = true;
    }
    if (freed) GiveBackFreedPages();
}

void TextureCache::CompactAtlas() {
    if (!std::exchange(compactDue_, false) || !atlas_) return;
    atlas_->Compact([this](const TextureAtlas::Slot& from, const TextureAtlas::Slot& to) {
        for (const Sprite* s : textured_)
            if (s->texture == from.page && s->texW > 0 && s->texX == from.rect.x && s->texY == from.rect.y) {
                s->texture = to.page;
                s->texX = to.rect.x;
                s->texY = to.rect.y;
                return;
            }
    });
}

void TextureCache::GiveBackFreedPages() {
    // The freed pixels go back to the system rather than waiting in the heap: without it the
    // window's resident memory grew battle by battle while the live textures stayed bounded.
    // Only glibc has it (the browser build's C library keeps freed pages for the next screen).
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void TextureCache::Release(const Sprite& sprite) {
    if (sprite.textureOwner == renderer_) Drop(sprite, true);
    textured_.erase(std::remove(textured_.begin(), textured_.end(), &sprite), textured_.end());
}

void TextureCache::Clear() {
    for (const Sprite* s : textured_) {
        if (s->textureOwner == renderer_) Drop(*s, true);
        s->texture = nullptr;
        s->textureOwner = nullptr;
    }
    textured_.clear();
    for (const Retired& r : retired_) Destroy(r.tex, r.slot);
    retired_.clear();
}

}  // namespace eng
