#include "AreaAverage.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace eng {

SDL_Surface* AreaAverage(const SDL_Surface* src, int w, int h) {
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) return nullptr;
    const int sw = src->w, sh = src->h;
    // The source span of each target column or row, with the cover of its first and last pixel.
    struct Span { int first, last; float headCover, tailCover; };
    auto spans = [](int from, int to) {
        std::vector<Span> out(static_cast<size_t>(to));
        double step = static_cast<double>(from) / to;
        for (int i = 0; i < to; ++i) {
            double a = i * step, b = (i + 1) * step;
            Span s{static_cast<int>(a), std::min(from - 1, static_cast<int>(std::ceil(b)) - 1), 0, 0};
            s.headCover = static_cast<float>(std::min(b, s.first + 1.0) - a);
            s.tailCover = s.last > s.first ? static_cast<float>(b - s.last) : s.headCover;
            out[static_cast<size_t>(i)] = s;
        }
        return out;
    };
    std::vector<Span> cols = spans(sw, w), rows = spans(sh, h);
    // Columns first, in premultiplied floats, one source row at a time; then rows. Only the
    // source rows of one target row are held (the whole picture's column pass was 16 bytes a
    // pixel: 16 MB for a full-screen picture, faulted in page by page on the drawing frame).
    // A row shared by two target rows is summed once.
    std::vector<float> mid(static_cast<size_t>(w) * 4), sum(static_cast<size_t>(w) * 4);
    int midRow = -1;
    auto columns = [&](int y) {
        if (y == midRow) return;
        midRow = y;
        const auto* row = static_cast<const Uint8*>(src->pixels) + static_cast<size_t>(y) * src->pitch;
        for (int x = 0; x < w; ++x) {
            const Span& c = cols[static_cast<size_t>(x)];
            float acc[4] = {0, 0, 0, 0};
            for (int sx = c.first; sx <= c.last; ++sx) {
                float wgt = sx == c.first ? c.headCover : sx == c.last ? c.tailCover : 1.f;
                const Uint8* p = row + sx * 4;
                float a = p[3] * wgt;
                acc[0] += p[0] * a; acc[1] += p[1] * a; acc[2] += p[2] * a; acc[3] += a;
            }
            std::copy(acc, acc + 4, mid.begin() + static_cast<size_t>(x) * 4);
        }
    };
    const float area = static_cast<float>(sw) / w * static_cast<float>(sh) / h;
    for (int y = 0; y < h; ++y) {
        const Span& r = rows[static_cast<size_t>(y)];
        std::fill(sum.begin(), sum.end(), 0.f);
        for (int sy = r.first; sy <= r.last; ++sy) {
            float wgt = sy == r.first ? r.headCover : sy == r.last ? r.tailCover : 1.f;
            columns(sy);
            for (size_t i = 0; i < sum.size(); ++i) sum[i] += mid[i] * wgt;
        }
        auto* dst = static_cast<Uint8*>(out->pixels) + static_cast<size_t>(y) * out->pitch;
        for (int x = 0; x < w; ++x) {
            const float* acc = sum.data() + static_cast<size_t>(x) * 4;
            Uint8* p = dst + x * 4;
            for (int k = 0; k < 3; ++k)
                p[k] = acc[3] > 0 ? static_cast<Uint8>(std::clamp(acc[k] / acc[3] + 0.5f, 0.f, 255.f)) : 0;
            p[3] = static_cast<Uint8>(std::clamp(acc[3] / area + 0.5f, 0.f, 255.f));
        }
    }
    return out;
}

}  // namespace eng
