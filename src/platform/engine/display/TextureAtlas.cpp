/*
 * Packs small pictures into shared page textures and keeps the bookkeeping that lets them be freed
 * and moved. Place takes a bordered cell from a page through Reserve, uploads the pixels and
 * records the picture in cells_; Free finds that record, returns the cell and empties the page
 * once its last picture goes. Compact repeatedly picks the page with the least live area and has
 * Empty copy its pictures into other used pages, reporting the new slots to the caller. These
 * steps must keep a page's used count equal to its records in cells_, since a count of zero wipes
 * the page's layout.
 */
#include "TextureAtlas.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace eng {

TextureAtlas::~TextureAtlas() {
    for (Page& p : pages_)
        if (p.tex) SDL_DestroyTexture(p.tex);
}

// Takes the cell out of the page's free room but leaves used alone: the caller counts it once the
// pixels are in, or pushes the cell onto freed if that fails.
bool TextureAtlas::Reserve(Page& p, int w, int h, SDL_Rect& cell) {
    // A cell given back that holds the picture without wasting more than it needs.
    for (size_t i = 0; i < p.freed.size(); ++i) {
        const SDL_Rect& r = p.freed[i];
        // The whole freed cell is handed over, spare pixels included, so its full size comes back
        // later. A 20x20 request (400 pixels) may take a 20x40 cell (800) but not a 30x30 one
        // (900).
        if (r.w >= w && r.h >= h && r.w * r.h <= 2 * w * h) {
            cell = r;
            p.freed.erase(p.freed.begin() + static_cast<long>(i));
            return true;
        }
    }
    // Bottom-left on the page's skyline: the spot whose top stays lowest, leftmost among equals.
    std::vector<Span>& sky = p.skyline;
    // An empty skyline stands for a wholly free page, which is how both a new page and a cleared
    // one start.
    if (sky.empty()) sky.push_back({0, 0, side_});
    size_t best = sky.size();
    int bestX = 0, bestY = 0;
    for (size_t i = 0; i < sky.size() && sky[i].x + w <= side_; ++i) {
        int y = 0;
        // The cell must rest on the highest span beneath its width. With spans {0,30,100} and
        // {100,10,412}, a 50x20 cell would sit at y 30 on the first and y 10 on the second, so it
        // goes to x 100.
        for (size_t j = i; j < sky.size() && sky[j].x < sky[i].x + w; ++j) y = std::max(y, sky[j].y);
        if (y + h <= side_ && (best == sky.size() || y < bestY)) {
            best = i;
            bestX = sky[i].x;
            bestY = y;
        }
    }
    if (best == sky.size()) return false;
    cell = {bestX, bestY, w, h};
    // The spans under the cell give way to its top.
    size_t j = best;
    while (j < sky.size() && sky[j].x + sky[j].w <= bestX + w) ++j;
    // A span reaching past the cell's right edge keeps its remainder. In the example above
    // {100,10,412} becomes {150,10,362}, and the new top {100,30,50} goes in before it.
    if (j < sky.size() && sky[j].x < bestX + w) {
        sky[j].w -= bestX + w - sky[j].x;
        sky[j].x = bestX + w;
    }
    sky.erase(sky.begin() + static_cast<long>(best), sky.begin() + static_cast<long>(j));
    sky.insert(sky.begin() + static_cast<long>(best), Span{bestX, bestY + h, w});
    // Neighbours of equal height merge, here into {0,30,150}; k stays put after a merge because
    // the widened span may match the next one too.
    for (size_t k = 0; k + 1 < sky.size();) {
        if (sky[k].y == sky[k + 1].y) {
            sky[k].w += sky[k + 1].w;
            sky.erase(sky.begin() + static_cast<long>(k) + 1);
        } else {
            ++k;
        }
    }
    return true;
}

TextureAtlas::Slot TextureAtlas::Place(SDL_Surface* pixels) {
    if (!renderer_ || !pixels || !pixels->format || !SDL_ISPIXELFORMAT_ALPHA(pixels->format->format)) return {};
    const int w = pixels->w, h = pixels->h;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return {};
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return {};
    Page* page = nullptr;
    SDL_Rect cell{};
    for (Page& p : pages_)
        if (Reserve(p, w + 2, h + 2, cell)) {
            page = &p;
            break;
        }
    if (!page && static_cast<int>(pages_.size()) >= maxPages_) {
        SDL_FreeSurface(argb);
        return {};
    }
    if (!page) {
        Page fresh;
        fresh.tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, side_, side_);
        if (fresh.tex) SDL_SetTextureBlendMode(fresh.tex, SDL_BLENDMODE_BLEND);
        // Reserve can fail even on a new page when side_ is smaller than the bordered picture, as
        // kMaxSide doesn't follow side_. The texture isn't in pages_ yet, so it is destroyed here.
        if (!fresh.tex || !Reserve(fresh, w + 2, h + 2, cell)) {
            if (fresh.tex) SDL_DestroyTexture(fresh.tex);
            SDL_FreeSurface(argb);
            return {};
        }
        pages_.push_back(std::move(fresh));
        page = &pages_.back();
    }
    // The picture with its edge pixels repeated round it.
    const int bw = w + 2, bh = h + 2;
    std::vector<uint32_t> out(static_cast<size_t>(bw) * static_cast<size_t>(bh));
    SDL_LockSurface(argb);
    for (int y = 0; y < bh; ++y) {
        // For a picture 3 rows high, the 5 output rows read source rows 0, 0, 1, 2, 2.
        int sy = std::clamp(y - 1, 0, h - 1);
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) + sy * argb->pitch);
        uint32_t* dst = out.data() + static_cast<size_t>(y) * bw;
        dst[0] = row[0];
        std::memcpy(dst + 1, row, static_cast<size_t>(w) * 4);
        dst[bw - 1] = row[w - 1];
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    SDL_Rect at{cell.x, cell.y, bw, bh};
    if (SDL_UpdateTexture(page->tex, &at, out.data(), bw * 4) != 0) {
        page->freed.push_back(cell);
        return {};
    }
    ++page->used;
    Slot s{page->tex, {cell.x + 1, cell.y + 1, w, h}};
    cells_.push_back({s.page, s.rect, cell});
    return s;
}

// A slot is matched by page and top-left corner; one with no record, such as an empty slot, is
// ignored.
void TextureAtlas::Free(const Slot& slot) {
    auto it = std::find_if(cells_.begin(), cells_.end(), [&](const Live& c) {
        return c.page == slot.page && c.rect.x == slot.rect.x && c.rect.y == slot.rect.y;
    });
    if (it == cells_.end()) return;
    SDL_Rect cell = it->cell;
    cells_.erase(it);
    for (size_t i = 0; i < pages_.size(); ++i) {
        Page& p = pages_[i];
        if (p.tex != slot.page) continue;
        p.freed.push_back(cell);
        if (--p.used == 0) Clear(p);
        return;
    }
}

int TextureAtlas::PagesFor(SDL_Renderer* renderer, int pageSide) {
    int w = 0, h = 0;
    if (!renderer || SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return 1;
    const long page = static_cast<long>(pageSide) * pageSide;
    // Rounds up: 1280x720 output with 512 pages needs 1843200 / 262144, just over 7, so 8 pages.
    return static_cast<int>(std::max(1L, (2L * w * h + page - 1) / page));
}

void TextureAtlas::Clear(Page& p) {
    p.skyline.clear();
    p.freed.clear();
    p.used = 0;
}

int TextureAtlas::Compact(const Moved& moved) {
    if (!renderer_ || SDL_GetRenderTarget(renderer_)) return 0;
    int emptied = 0;
    for (;;) {
        std::vector<long> live(pages_.size(), 0);
        long total = 0;
        for (const Live& c : cells_)
            for (size_t i = 0; i < pages_.size(); ++i)
                if (pages_[i].tex == c.page) {
                    live[i] += static_cast<long>(c.cell.w) * c.cell.h;
                    total += static_cast<long>(c.cell.w) * c.cell.h;
                }
        size_t inUse = 0, emptiest = pages_.size();
        for (size_t i = 0; i < pages_.size(); ++i) {
            if (pages_[i].used == 0) continue;
            ++inUse;
            if (emptiest == pages_.size() || live[i] < live[emptiest]) emptiest = i;
        }
        const long room = static_cast<long>(inUse) * side_ * side_ - static_cast<long>(side_) * side_;
        // With three 512 pages in use, the other two offer 524288 pixels, so Empty is tried while
        // live cells total at most 393216. Each success leaves one page fewer in use, which ends
        // the loop; a failure stops it, as free area may still be too broken up.
        if (inUse < 2 || total * 4 > room * 3 || !Empty(emptiest, moved)) break;
        ++emptied;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    return emptied;
}

// The pointers in leaving point into cells_, so moved must not call Place or Free. On failure the
// pictures already moved stay where they went, and moved has been told of them.
bool TextureAtlas::Empty(size_t from, const Moved& moved) {
    SDL_Texture* src = pages_[from].tex;
    std::vector<Live*> leaving;
    for (Live& c : cells_)
        if (c.page == src) leaving.push_back(&c);
    // Tall pictures first, while the pages have room for them.
    std::sort(leaving.begin(), leaving.end(), [](const Live* a, const Live* b) { return a->cell.h > b->cell.h; });
    // The pixels as they are, alpha and all: untinted and unfaded, whatever the last draw left.
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(src, 255, 255, 255);
    SDL_SetTextureAlphaMod(src, 255);
    bool all = true;
    for (Live* c : leaving) {
        const int w = c->cell.w, h = c->cell.h;
        SDL_Rect cell{};
        Page* to = nullptr;
        // Unused pages are passed over: filling one to empty another would gain nothing and could
        // keep Compact looping.
        for (size_t i = 0; i < pages_.size() && !to; ++i)
            if (i != from && pages_[i].used > 0 && Reserve(pages_[i], w, h, cell)) to = &pages_[i];
        if (!to) {
            all = false;
            break;
        }
        SDL_Rect at{cell.x, cell.y, w, h};
        if (SDL_SetRenderTarget(renderer_, to->tex) != 0 || SDL_RenderCopy(renderer_, src, &c->cell, &at) != 0) {
            to->freed.push_back(cell);
            all = false;
            break;
        }
        Slot was{src, c->rect}, now{to->tex, {cell.x + 1, cell.y + 1, c->rect.w, c->rect.h}};
        ++to->used;
        --pages_[from].used;
        pages_[from].freed.push_back(c->cell);   // room again should the page not empty whole
        c->page = to->tex;
        c->rect = now.rect;
        c->cell = cell;
        moved(was, now);
    }
    SDL_SetTextureBlendMode(src, SDL_BLENDMODE_BLEND);
    if (!all) return false;
    Clear(pages_[from]);
    return true;
}

}  // namespace eng
