// TextCache: the textures of the labels a renderer draws, keyed by text, pixel size, wrap width,
// outline, weight and alignment (and, for shrink-to-fit, the box, unless the text fits it).
// Entries not drawn for two seconds go at the next look for unseen textures, but for the latest up
// to a megabyte; a counter's figures (texts their node moved on from within a few frames of their
// making) go as soon as a frame leaves them out. Labels made ahead stay until dropped. A text
// whose size changes frame by frame (a label in a growing popup) draws its last texture scaled
// instead of being laid out at every size, and is laid out again once its size settles. A window
// frame makes labels while its budget for textures lasts (MakeBudget); the rest show from a later
// frame, meanwhile drawing the texture they drew last, if any. A texture is drawn at the scale of
// the frame that draws it, so what a label shows once settled does not depend on the frame that
// made its texture.
#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "../Math.h"
#include "MakeBudget.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class Text;

class TextCache {
public:
    struct Entry {
        SDL_Texture* fill = nullptr;
        SDL_Texture* outline = nullptr;
        int w = 0, h = 0, pad = 0;           // texture size in pixels (padded by the outline)
        int layoutW = 0, layoutH = 0;
        float scale = 1;                     // target pixels per canvas unit it was made for
        uint64_t used = 0;
        uint64_t made = 0;                   // the frame that made it
        bool ahead = false;                  // made ahead of its showing and not drawn since
    };

    TextCache(SDL_Renderer* renderer, MakeBudget& budget) : renderer_(renderer), budget_(budget) {}
    ~TextCache() { Clear(); }
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    // What to draw: a texture and the target pixels per canvas unit to draw it at.
    struct Found {
        Entry* entry = nullptr;
        float scale = 1;
    };
    // The texture of `t` drawn at `scale` target pixels per canvas unit in a box of `size` canvas
    // units, in frame `frame`; none for an empty text, one too small to draw, or one whose texture
    // waits for a later frame. `ahead`: made for a later frame (Renderer::Prepare), not drawn now.
    Found Get(const Text& t, float scale, Vec2 size, uint64_t frame, bool ahead = false);
    // After a frame: a counter's passing figures go; with `sweep`, the sizes of texts and the
    // labels not drawn lately.
    void EndFrame(uint64_t frame, bool sweep);
    void Clear();
    size_t Held() const { return texts_.size(); }
    void DropAhead();   // the textures made ahead that no frame drew

private:
    // What a text node drew last: its text, and the keys of its texture and of the size it wanted.
    struct Sizing {
        std::string text, made, wanted;
        uint64_t frame = 0;
    };

    static void Destroy(Entry& e);
    static size_t Bytes(const Entry& e);

    SDL_Renderer* renderer_;
    MakeBudget& budget_;   // the renderer's: labels use up what pictures may spend
    std::unordered_map<std::string, Entry> texts_;
    std::unordered_map<const Text*, Sizing> sizing_;
    std::vector<std::string> passing_;   // keys of a counter's figures, gone once a frame leaves them out
    // A shrink-to-fit text's laid-out size at its own pixel size (its key without the box).
    struct Extent {
        int w = 0, h = 0;
    };
    std::unordered_map<std::string, Extent> natural_;
};

}  // namespace eng
