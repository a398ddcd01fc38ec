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
// In a window, pictures from files of at most TextureAtlas::kMaxSide a side share the pages of an
// atlas, so a frame changes texture less often; the pages are compacted when pictures go.
// A sprite must outlive the cache, or be released first (game-made pictures whose pixels change).
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "MakeBudget.h"
#include "TextureAtlas.h"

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
    // From now on small pictures from files share pages of one atlas (for a renderer that pays for
    // each change of texture); the sprite's texX.. then say where in the texture its pixels lie.
    void ShareSmallPictures();
    // After a frame is replayed: frees textures replaced during it; with `sweep`, the unseen ones;
    // with `shown` (the first frame of a screen that replaced another: the pictures of its active
    // images, drawn or still transparent), the large pictures the frame did not draw and `shown`
    // does not hold, rather than ten seconds later, so the new screen's textures are not made
    // beside the old screen's. Small ones stay as at a sweep. Either makes the atlas due to compact.
    void EndFrame(uint64_t frame, bool sweep, const std::vector<const Sprite*>* shown = nullptr);
    // Compacts the atlas when due: before a frame is drawn, while the renderer has nothing queued
    // (drawing into a page right after a replay makes the software GL finish that frame first).
    void CompactAtlas();
    // Drops a sprite's texture; it is made again on its next draw.
    void Release(const Sprite& s);
    void Clear();
    // Gives the heap's free pages back to the system, after textures went in bulk.
    static void GiveBackFreedPages();

private:
    void Drop(const Sprite& s, bool now);   // gives its texture or slot back, now or after the frame
    void Destroy(SDL_Texture* t, const TextureAtlas::Slot& slot);

    SDL_Renderer* renderer_;
    std::vector<const Sprite*> textured_;
    struct Retired {
        SDL_Texture* tex;
        TextureAtlas::Slot slot;   // page set: a slot of the atlas rather than a texture of its own
    };
    std::vector<Retired> retired_;   // replaced during the frame; given back after it
    std::unique_ptr<TextureAtlas> atlas_;
    MakeBudget& budget_;   // the renderer's, shared with its labels
    uint64_t lastSweep_ = 0;   // the last frame that looked for unseen textures
    bool compactDue_ = false;
};

}  // namespace eng
