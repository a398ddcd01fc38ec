// TextureCache: the textures of the sprites a renderer draws, cached on the sprites themselves.
// A picture from a file that is drawn smaller than it is keeps a quarter, a half or three quarters
// of its pixels, averaged down once (the window at half the canvas size holds and fills a quarter
// of the pixels); drawn larger later, it is made again. Textures of pictures from files that were
// not drawn for ten seconds (a screen left behind) go, but for the small ones seen last, kept up to
// a couple of megabytes (icons, emoji and a face's expressions come back soon); a picture that
// comes back decodes again. When the game replaces a screen, the large pictures the next frame
// neither draws nor shows go with that frame.
// Under a limited budget (a window's frame) a picture does not wait: one whose pixels are still
// decoding (PictureDecoder, which also averages them down) shows from a later frame, and so do the
// ones met after the frame's budget went into making textures. Screenshots make every one at once.
// A sprite must outlive the cache, or be released first (game-made pictures whose pixels change).
#pragma once
#include <cstdint>
#include <vector>

#include "MakeBudget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

struct Sprite;

class TextureCache {
public:
    TextureCache(SDL_Renderer* renderer, MakeBudget& budget) : renderer_(renderer), budget_(budget) {}
    ~TextureCache() { Clear(); }
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    // The texture of a picture drawn at `want` target pixels per picture pixel in frame `frame`;
    // null for no sprite, when none can be made, or when it is left for a later frame (a texture
    // with fewer pixels than wanted stands in meanwhile).
    SDL_Texture* Get(const Sprite* s, float want, uint64_t frame);
    // After a frame is replayed: frees textures replaced during it; with `sweep`, the unseen ones;
    // with `shown` (the first frame of a screen that replaced another: the pictures of its active
    // images, drawn or still transparent), the large pictures the frame did not draw and `shown`
    // does not hold, rather than ten seconds later, so the new screen's textures are not made
    // beside the old screen's. Small ones stay as at a sweep.
    void EndFrame(uint64_t frame, bool sweep, const std::vector<const Sprite*>* shown = nullptr);
    // Drops a sprite's texture; it is made again on its next draw.
    void Release(const Sprite& s);
    void Clear();
    // Gives the heap's free pages back to the system, after textures went in bulk.
    static void GiveBackFreedPages();

private:
    SDL_Renderer* renderer_;
    std::vector<const Sprite*> textured_;
    std::vector<SDL_Texture*> retired_;   // replaced during the frame; destroyed after it
    MakeBudget& budget_;   // the renderer's, shared with its labels
    uint64_t lastSweep_ = 0;   // the last frame that looked for unseen textures
};

}  // namespace eng
