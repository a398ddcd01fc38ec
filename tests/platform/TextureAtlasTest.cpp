#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/engine/display/TextureAtlas.h"

using eng::TextureAtlas;

namespace {

// A software renderer on a surface of its own, to draw pages into and read them back.
struct Target {
    Target() : surface(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888)),
               renderer(SDL_CreateSoftwareRenderer(surface)) {}
    ~Target() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    uint32_t At(int x, int y) const {
        return static_cast<const uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x];
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
};

SDL_Surface* Picture(int w, int h, uint32_t format = SDL_PIXELFORMAT_ARGB8888) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px[y * s->pitch / 4 + x] = SDL_MapRGBA(s->format, static_cast<Uint8>(10 + x), static_cast<Uint8>(100 + y), 7,
                                                   static_cast<Uint8>(200 + x + y));
    return s;
}

// Copies a slot's picture and its border pixel for pixel into the target's corner; the pixels
// that differ from Picture()'s with its edge pixels repeated round them.
int BorderedMismatches(Target& t, const TextureAtlas::Slot& s) {
    const int w = s.rect.w + 2, h = s.rect.h + 2;
    SDL_BlendMode mode{};
    SDL_GetTextureBlendMode(s.page, &mode);
    SDL_SetTextureBlendMode(s.page, SDL_BLENDMODE_NONE);
    SDL_Rect from{s.rect.x - 1, s.rect.y - 1, w, h}, to{0, 0, w, h};
    SDL_RenderCopy(t.renderer, s.page, &from, &to);
    SDL_SetTextureBlendMode(s.page, mode);
    int bad = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx = std::clamp(x - 1, 0, s.rect.w - 1), sy = std::clamp(y - 1, 0, s.rect.h - 1);
            bad += t.At(x, y) != SDL_MapRGBA(t.surface->format, static_cast<Uint8>(10 + sx), static_cast<Uint8>(100 + sy), 7,
                                             static_cast<Uint8>(200 + sx + sy));
        }
    return bad;
}

}  // namespace

TEST(TextureAtlasTest, APictureLiesInAPageWithItsEdgePixelsRepeatedRoundIt) {
    Target t;
    TextureAtlas atlas(t.renderer);
    SDL_Surface* pic = Picture(3, 2, SDL_PIXELFORMAT_RGBA32);   // converted into the page's format
    TextureAtlas::Slot s = atlas.Place(pic);
    ASSERT_NE(s.page, nullptr);
    EXPECT_EQ(s.rect.w, 3);
    EXPECT_EQ(s.rect.h, 2);
    EXPECT_EQ(BorderedMismatches(t, s), 0);
    SDL_FreeSurface(pic);
}

TEST(TextureAtlasTest, LargePicturesAndPicturesWithoutAlphaKeepTexturesOfTheirOwn) {
    Target t;
    TextureAtlas atlas(t.renderer);
    SDL_Surface* wide = Picture(TextureAtlas::kMaxSide + 1, 4);
    SDL_Surface* flat = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    EXPECT_EQ(atlas.Place(wide).page, nullptr);
    EXPECT_EQ(atlas.Place(flat).page, nullptr);
    EXPECT_EQ(atlas.Pages(), 0);
    SDL_FreeSurface(wide);
    SDL_FreeSurface(flat);
}

TEST(TextureAtlasTest, SlotsGivenBackAreReusedAndPagesStayUpToTheirBound) {
    Target t;
    TextureAtlas atlas(t.renderer, TextureAtlas::kPageSide, 2);
    SDL_Surface* icon = Picture(40, 40);
    TextureAtlas::Slot a = atlas.Place(icon), b = atlas.Place(icon);
    ASSERT_NE(a.page, nullptr);
    EXPECT_EQ(a.page, b.page);   // one page for both
    EXPECT_FALSE(SDL_HasIntersection(&a.rect, &b.rect));
    atlas.Free(a);
    TextureAtlas::Slot c = atlas.Place(icon);
    EXPECT_EQ(c.page, a.page);
    EXPECT_TRUE(SDL_RectEquals(&c.rect, &a.rect));   // a's cell again, not a new one
    // A page takes at most four of the largest pictures (two rows of two), three beside the icons:
    // the fourth to seventh go into a second page, and the eighth finds no room within the bound.
    SDL_Surface* big = Picture(TextureAtlas::kMaxSide, TextureAtlas::kMaxSide);
    TextureAtlas::Slot bigs[8];
    for (auto& s : bigs) s = atlas.Place(big);
    EXPECT_EQ(atlas.Pages(), 2);
    EXPECT_NE(bigs[6].page, nullptr);
    EXPECT_EQ(bigs[7].page, nullptr);
    // Emptied, the second page stays for the next pictures.
    SDL_Texture* second = bigs[3].page;
    for (int i = 3; i < 7; ++i) atlas.Free(bigs[i]);
    EXPECT_EQ(atlas.Pages(), 2);
    TextureAtlas::Slot again = atlas.Place(big);
    EXPECT_EQ(again.page, second);
    EXPECT_EQ(again.rect.x, 1);
    EXPECT_EQ(again.rect.y, 1);
    SDL_FreeSurface(icon);
    SDL_FreeSurface(big);
}

TEST(TextureAtlasTest, CompactingMovesTheEmptiestPagesPicturesPixelForPixelAndEmptiesIt) {
    Target t;
    TextureAtlas atlas(t.renderer, 64);
    // Two 20x20 pictures (22 with their borders) to a shelf, two shelves to a page.
    SDL_Surface* pic = Picture(20, 20);
    std::vector<TextureAtlas::Slot> slots;
    for (int i = 0; i < 6; ++i) slots.push_back(atlas.Place(pic));
    ASSERT_EQ(atlas.Pages(), 2);
    auto noMoves = [](const TextureAtlas::Slot&, const TextureAtlas::Slot&) { ADD_FAILURE() << "moved"; };
    EXPECT_EQ(atlas.Compact(noMoves), 0);   // the full page has no room for the other's two
    // Three of the first page's four go: the other page has room for the one left.
    SDL_Texture* first = slots[0].page;
    atlas.Free(slots[0]);
    atlas.Free(slots[1]);
    atlas.Free(slots[2]);
    // The last frame drew from the page tinted and faded: the copy must not keep either.
    SDL_SetTextureColorMod(first, 90, 40, 200);
    SDL_SetTextureAlphaMod(first, 128);
    std::vector<std::pair<TextureAtlas::Slot, TextureAtlas::Slot>> moves;
    EXPECT_EQ(atlas.Compact([&](const TextureAtlas::Slot& from, const TextureAtlas::Slot& to) { moves.push_back({from, to}); }), 1);
    EXPECT_EQ(atlas.Compact(noMoves), 0);   // one page used: nothing left to gain
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].first.page, first);
    EXPECT_TRUE(SDL_RectEquals(&moves[0].first.rect, &slots[3].rect));
    TextureAtlas::Slot moved = moves[0].second;
    EXPECT_EQ(moved.page, slots[4].page);
    EXPECT_FALSE(SDL_HasIntersection(&moved.rect, &slots[4].rect));
    EXPECT_FALSE(SDL_HasIntersection(&moved.rect, &slots[5].rect));
    // The moved picture reads as placed, border and all, and stays blended.
    SDL_SetTextureColorMod(moved.page, 255, 255, 255);
    SDL_SetTextureAlphaMod(moved.page, 255);
    SDL_BlendMode mode{};
    SDL_GetTextureBlendMode(moved.page, &mode);
    EXPECT_EQ(mode, SDL_BLENDMODE_BLEND);
    EXPECT_EQ(BorderedMismatches(t, moved), 0);
    // The emptied page takes the next picture from its corner.
    TextureAtlas::Slot next = atlas.Place(pic);
    EXPECT_EQ(next.page, first);
    EXPECT_EQ(next.rect.x, 1);
    EXPECT_EQ(next.rect.y, 1);
    EXPECT_EQ(atlas.Pages(), 2);
    SDL_FreeSurface(pic);
}

TEST(TextureAtlasTest, PicturesOfMixedSizesNeverOverlapAndStayInsideTheirPages) {
    Target t;
    TextureAtlas atlas(t.renderer, 128);
    std::vector<TextureAtlas::Slot> slots;
    uint32_t seed = 12345;
    auto next = [&](int most) { return static_cast<int>((seed = seed * 1103515245u + 12345u) >> 16) % most + 1; };
    for (int i = 0; i < 300; ++i) {
        SDL_Surface* pic = Picture(next(60), next(60));
        slots.push_back(atlas.Place(pic));
        SDL_FreeSurface(pic);
        if (i % 3 == 2) {   // some go, so later pictures land in the cells they leave
            auto gone = slots.begin() + next(static_cast<int>(slots.size())) - 1;
            atlas.Free(*gone);
            slots.erase(gone);
        }
    }
    long area = 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        const SDL_Rect& r = slots[i].rect;
        ASSERT_NE(slots[i].page, nullptr);
        EXPECT_TRUE(r.x >= 1 && r.y >= 1 && r.x + r.w <= 127 && r.y + r.h <= 127) << i;
        SDL_Rect a{r.x - 1, r.y - 1, r.w + 2, r.h + 2};
        area += static_cast<long>(a.w) * a.h;
        for (size_t j = 0; j < i; ++j) {
            if (slots[j].page != slots[i].page) continue;
            SDL_Rect b{slots[j].rect.x - 1, slots[j].rect.y - 1, slots[j].rect.w + 2, slots[j].rect.h + 2};
            EXPECT_FALSE(SDL_HasIntersection(&a, &b)) << i << " and " << j;
        }
    }
    EXPECT_GT(atlas.Pages(), 1);
    EXPECT_LE(atlas.Pages(), static_cast<int>(area / (128 * 128) * 2 + 2));   // packed, not a page a few
}
