// TextureAtlas: small pictures share a few large textures (pages), so a frame that draws many of
// them hands the renderer the same texture again and again. A software rasteriser pays for every
// change of texture or blending, tens of microseconds on the main thread, and a dress-up screen
// draws dozens of small pictures a frame. Each picture keeps a one-pixel border copied from its
// edge pixels, so a filtered copy of it reads what it reads from a texture of its own.
// The pages are made as pictures need them, up to a bound (two screens of pixels for the window),
// and are kept, emptied, for later pictures: a page given back and made again is fresh memory, and
// the process's peak grows with every such turn. Past the bound a picture keeps a texture of its own.
// Pictures come and go with the screens, and a page is used while one picture in it lives, so the
// pages are compacted: when the others have room for the pictures of the emptiest, they are copied
// over on the renderer and that page is empty again.
//
//   TextureAtlas atlas(renderer);
//   TextureAtlas::Slot s = atlas.Place(surface);   // s.page null: too large, or no page could be made
//   ... draw s.page's s.rect ...
//   atlas.Free(s);                                 // once no queued draw names it
//   atlas.Compact([](const Slot& from, const Slot& to) { ... });   // between frames
#pragma once
#include <SDL.h>

#include <functional>
#include <vector>

namespace eng {

class TextureAtlas {
public:
    // Small pages: their free room, which the window holds beside the pictures, stays near a
    // megabyte. The largest picture, with its border, takes a quarter of one.
    static constexpr int kPageSide = 512;
    static constexpr int kMaxSide = kPageSide / 2 - 2;   // larger pictures keep a texture of their own

    struct Slot {
        SDL_Texture* page = nullptr;
        SDL_Rect rect{};   // the picture's pixels inside the page
    };

    using Moved = std::function<void(const Slot& from, const Slot& to)>;

    explicit TextureAtlas(SDL_Renderer* renderer, int pageSide = kPageSide, int maxPages = 64)
        : renderer_(renderer), side_(pageSide), maxPages_(maxPages) {}
    // The pages that hold two screens of the renderer's output.
    static int PagesFor(SDL_Renderer* renderer, int pageSide = kPageSide);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies a picture with an alpha channel into a page; an empty slot for one without, for one
    // larger than kMaxSide, or when no page has room and no more can be made.
    Slot Place(SDL_Surface* pixels);
    // Gives a slot back for a later picture; a page left with none is empty again.
    void Free(const Slot& slot);
    // Empties pages into the other used ones while they hold the pictures with a quarter of their
    // room to spare; `moved` learns each picture's new slot. Between frames into the default target
    // only (it draws into the pages): no queued draw may name a page. Returns the pages emptied.
    int Compact(const Moved& moved);
    int Pages() const { return static_cast<int>(pages_.size()); }   // made, used or empty

private:
    struct Span {
        int x, y, w;   // the page is taken up to y above [x, x + w)
    };
    struct Page {
        SDL_Texture* tex = nullptr;
        std::vector<Span> skyline;   // left to right, covering the page's width
        std::vector<SDL_Rect> freed;   // cells given back (border included), for pictures that fit
        int used = 0;
    };

    struct Live {
        SDL_Texture* page;
        SDL_Rect rect;  // its picture's pixels, as Slot::rect gives them
        SDL_Rect cell;  // border included
    };

    bool Reserve(Page& p, int w, int h, SDL_Rect& cell);
    bool Empty(size_t page, const Moved& moved);   // moves every picture of the page into others
    static void Clear(Page& p);

    SDL_Renderer* renderer_;
    int side_;
    int maxPages_;
    std::vector<Page> pages_;
    std::vector<Live> cells_;
};

}  // namespace eng
