#include "TextureCache.h"

#include <SDL.h>

#include <malloc.h>

#include <algorithm>

#include "../Log.h"
#include "../PictureDecoder.h"
#include "../Sprite.h"

namespace eng {

namespace {

constexpr uint64_t kEvictAfterFrames = 600;    // ten seconds at 60 frames a second
constexpr size_t kSmallBytes = 256u << 10;       // a texture this small may outstay the ten seconds
constexpr size_t kKeepSmallBytes = 2u << 20;     // how much of them

size_t Bytes(SDL_Texture* t) {
    int w = 0, h = 0;
    SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
}

}  // namespace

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
        retired_.push_back(s->texture);
        s->texture = nullptr;
        s->textureOwner = nullptr;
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
    if (ours) {
        retired_.push_back(s->texture);   // this frame's commands may still name it
        s->texture = nullptr;
        s->textureOwner = nullptr;
    }
    SDL_Surface* small = decoder ? decoder->TakeAveraged(s, detail) : nullptr;
    SDL_Surface* pixels = small ? nullptr : s->Surface();
    if (!small && !pixels) return nullptr;
    if (!small) small = PictureDecoder::Averaged(pixels, detail);
    if (!small) detail = 1.f;
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, small ? small : pixels);
    if (small) SDL_FreeSurface(small);
    if (!t) {
        Log::Warn("draw: cannot make a texture for " + s->path + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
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
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
    if (!sweep && !shown) return;
    if (sweep) lastSweep_ = frame;
    std::vector<const Sprite*> unseen;
    for (const Sprite* s : textured_) {
        if (s->file.empty() || s->textureOwner != renderer_) continue;
        uint64_t age = frame - s->drawnFrame;
        if (sweep && age >= kEvictAfterFrames) unseen.push_back(s);
        else if (shown && age > 0 && Bytes(s->texture) > kSmallBytes &&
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
        size_t bytes = Bytes(s->texture);
        if (bytes <= kSmallBytes && kept + bytes <= kKeepSmallBytes) {
            kept += bytes;
            continue;
        }
        SDL_DestroyTexture(s->texture);
        s->texture = nullptr;
        s->textureOwner = nullptr;
        textured_.erase(std::find(textured_.begin(), textured_.end(), s));
        freed = true;
    }
    if (freed) GiveBackFreedPages();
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
    if (sprite.texture && sprite.textureOwner == renderer_) SDL_DestroyTexture(sprite.texture);
    if (sprite.textureOwner == renderer_) {
        sprite.texture = nullptr;
        sprite.textureOwner = nullptr;
    }
    textured_.erase(std::remove(textured_.begin(), textured_.end(), &sprite), textured_.end());
}

void TextureCache::Clear() {
    for (const Sprite* s : textured_) {
        if (s->textureOwner == renderer_ && s->texture) SDL_DestroyTexture(s->texture);
        s->texture = nullptr;
        s->textureOwner = nullptr;
    }
    textured_.clear();
    for (SDL_Texture* t : retired_) SDL_DestroyTexture(t);
    retired_.clear();
}

}  // namespace eng
