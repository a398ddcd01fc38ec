#include "TextCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "../Text.h"
#include "../TextLayout.h"

namespace eng {

namespace {

constexpr uint64_t kTextKeepFrames = 120;
constexpr size_t kKeepOldBytes = 1u << 20;   // labels not drawn lately kept, the latest first
constexpr uint64_t kPassingFrames = 10;   // a text replaced this soon after its making is a counter's figure
constexpr size_t kNaturalSizesHeld = 1024;   // shrink-to-fit texts' sizes remembered, at most

}  // namespace

TextCache::Found TextCache::Get(const Text& t, float scale, Vec2 size, uint64_t frame, bool ahead) {
    int px = static_cast<int>(std::lround(static_cast<float>(t.FontSize()) * scale));
    if (px < 1 || t.GetText().empty()) return {};
    int wrapPx = t.Wrap() ? std::max(1, static_cast<int>(std::floor(size.x * scale))) : 0;
    int boxW = static_cast<int>(std::floor(size.x * scale)), boxH = static_cast<int>(std::floor(size.y * scale));
    int outlinePx = t.OutlineWidth() > 0 ? std::max(1, static_cast<int>(std::lround(t.OutlineWidth() * scale))) : 0;
    auto keyWith = [&](const std::string& wrap) {
        return t.GetText() + '\x1f' + std::to_string(px) + ',' + wrap + ',' + std::to_string(outlinePx) + ',' +
               (t.Bold() ? 'b' : 'r') + static_cast<char>('0' + static_cast<int>(t.GetHAlign()));
    };
    std::string key = keyWith(std::to_string(wrapPx));
    // A shrink-to-fit text that fits its box on its lines at its size draws the same in any box it
    // fits (wrapping at any width from its own on gives the same lines): one key for all of them,
    // so a label in a pulsing button is not made again for each pixel of its box.
    std::string fitting;
    auto fitsIn = [&](int w, int h) { return w <= boxW && h <= boxH; };
    if (t.ShrinkToFit()) {
        fitting = keyWith("fits");
        auto n = natural_.find(fitting);
        if (n != natural_.end() && fitsIn(n->second.w, n->second.h)) key = fitting;
        else key += ',' + std::to_string(boxW) + 'x' + std::to_string(boxH);
    }
    Sizing& st = sizing_[&t];
    bool settled = st.wanted == key;
    st.wanted = key;
    bool drewLast = st.frame + 1 == frame, sameText = st.text == t.GetText();
    st.frame = frame;
    auto it = texts_.find(key);
    // The node moves on from the text it drew: one made a moment ago is a counter's passing
    // figure, which nothing is likely to draw again.
    auto movingOn = [&] {
        if (sameText || st.made == key) return;
        auto old = texts_.find(st.made);
        if (old != texts_.end() && frame - old->second.made <= kPassingFrames) passing_.push_back(st.made);
    };
    // Drawn at this frame's scale: a texture of this key is the same whichever frame made it.
    auto reuse = [&](Entry& e) -> Found {
        e.used = frame;
        if (!ahead) e.ahead = false;
        movingOn();
        st.made = key;
        if (!sameText) st.text = t.GetText();
        return {&e, scale};
    };
    if (it != texts_.end()) return reuse(it->second);
    // While its size changes, or until its texture is made, a text draws the one it drew last
    // (a counter shows its last figure a frame longer rather than nothing).
    auto last = drewLast ? texts_.find(st.made) : texts_.end();
    float ratio = last == texts_.end() ? 0.f : scale / last->second.scale;
    Found standIn = ratio >= 0.5f && ratio <= 2.f ? Found{&last->second, last->second.scale} : Found{};
    if (standIn.entry) standIn.entry->used = frame;
    if (standIn.entry && sameText && !settled) return standIn;
    if (budget_.Spent()) return standIn;
    MakeBudget::Timer timer(budget_);
    textlayout::Layout lay;
    if (t.ShrinkToFit()) {
        lay = textlayout::Shape(t.GetText(), px, t.Bold(), 0);
        natural_[fitting] = {lay.width, lay.height};
        if (fitsIn(lay.width, lay.height)) {
            key = fitting;
            st.wanted = key;
            if (auto made = texts_.find(key); made != texts_.end()) return reuse(made->second);
        }
    }
    if (key != fitting) lay = textlayout::Shape(t.GetText(), px, t.Bold(), wrapPx);
    movingOn();
    st.made = key;
    st.text = t.GetText();
    if (t.ShrinkToFit()) {
        int fitted = px;
        while (fitted > 6 && (lay.width > boxW || lay.height > boxH)) {
            fitted = std::max(6, static_cast<int>(fitted * 0.92f));
            lay = textlayout::Shape(t.GetText(), fitted, t.Bold(), wrapPx);
            if (fitted == 6) break;
        }
    }
    Entry e;
    e.used = e.made = frame;
    e.ahead = ahead;
    e.scale = scale;
    e.layoutW = lay.width;
    e.layoutH = lay.height;
    e.pad = outlinePx;
    SDL_Surface* fill = textlayout::Render(lay, t.Bold(), 0, t.GetHAlign(), outlinePx);
    if (fill) {
        e.w = fill->w;
        e.h = fill->h;
        e.fill = renderer_ ? SDL_CreateTextureFromSurface(renderer_, fill) : nullptr;
        SDL_FreeSurface(fill);
    }
    if (outlinePx > 0) {
        SDL_Surface* ol = textlayout::Render(lay, t.Bold(), outlinePx, t.GetHAlign());
        if (ol) {
            e.outline = renderer_ ? SDL_CreateTextureFromSurface(renderer_, ol) : nullptr;
            SDL_FreeSurface(ol);
        }
    }
    for (SDL_Texture* tx : {e.fill, e.outline})
        if (tx) SDL_SetTextureBlendMode(tx, SDL_BLENDMODE_BLEND);
    return {&texts_.emplace(key, e).first->second, scale};
}

void TextCache::EndFrame(uint64_t frame, bool sweep) {
    // A passing figure another label drew this frame stays while it is drawn.
    std::vector<std::string> still;
    for (std::string& key : passing_) {
        auto it = texts_.find(key);
        if (it == texts_.end()) continue;
        if (it->second.used == frame) {
            still.push_back(std::move(key));
            continue;
        }
        Destroy(it->second);
        texts_.erase(it);
    }
    passing_.swap(still);
    if (!sweep) return;
    for (auto it = sizing_.begin(); it != sizing_.end();)
        it = frame - it->second.frame > kTextKeepFrames ? sizing_.erase(it) : std::next(it);
    if (natural_.size() > kNaturalSizesHeld) natural_.clear();
    // Labels not drawn for two seconds go at each look, but for the latest up to a megabyte (a
    // screen's labels come back soon): bounded in bytes at every look, what they hold stays steady
    // from one screen to the next.
    using Iter = decltype(texts_)::iterator;
    std::vector<Iter> old;
    for (auto it = texts_.begin(); it != texts_.end(); ++it)
        if (!it->second.ahead && frame - it->second.used > kTextKeepFrames) old.push_back(it);
    std::sort(old.begin(), old.end(), [](Iter a, Iter b) { return a->second.used > b->second.used; });
    size_t kept = 0;
    for (Iter it : old) {
        size_t bytes = Bytes(it->second);
        if (kept + bytes <= kKeepOldBytes) {
            kept += bytes;
            continue;
        }
        Destroy(it->second);
        texts_.erase(it);
    }
}

size_t TextCache::Bytes(const Entry& e) {
    size_t one = static_cast<size_t>(e.w) * static_cast<size_t>(e.h) * 4;
    return (e.fill ? one : 0) + (e.outline ? one : 0);
}

void TextCache::DropAhead() {
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (it->second.ahead) {
            Destroy(it->second);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextCache::Destroy(Entry& e) {
    if (e.fill) SDL_DestroyTexture(e.fill);
    if (e.outline) SDL_DestroyTexture(e.outline);
}

void TextCache::Clear() {
    for (auto& [k, e] : texts_) Destroy(e);
    texts_.clear();
    sizing_.clear();
    passing_.clear();
    natural_.clear();
}

}  // namespace eng
