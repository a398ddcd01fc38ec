#include "platform/engine/display/AreaAverage.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

using eng::AreaAverage;

namespace {

// Every output pixel against the exact box average of the source area it covers, in doubles:
// colour weighted by alpha and coverage, alpha by coverage.
void ExpectBoxAverage(const SDL_Surface* src, const SDL_Surface* got) {
    const double sx = static_cast<double>(src->w) / got->w, sy = static_cast<double>(src->h) / got->h;
    for (int y = 0; y < got->h; ++y)
        for (int x = 0; x < got->w; ++x) {
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int v = static_cast<int>(y * sy); v < std::ceil((y + 1) * sy) && v < src->h; ++v)
                for (int u = static_cast<int>(x * sx); u < std::ceil((x + 1) * sx) && u < src->w; ++u) {
                    double cover = (std::min(x + 1.0, (u + 1) / sx) - std::max(x * 1.0, u / sx)) *
                                   (std::min(y + 1.0, (v + 1) / sy) - std::max(y * 1.0, v / sy));
                    if (cover <= 0) continue;
                    const auto* p = static_cast<const uint8_t*>(src->pixels) + v * src->pitch + u * 4;
                    double a = p[3] * cover;
                    for (int k = 0; k < 3; ++k) acc[k] += p[k] * a;
                    acc[3] += a;
                    area += cover;
                }
            const auto* q = static_cast<const uint8_t*>(got->pixels) + y * got->pitch + x * 4;
            if (acc[3] > 0) {
                for (int k = 0; k < 3; ++k) EXPECT_NEAR(q[k], acc[k] / acc[3], 1.0) << x << "," << y << " channel " << k;
            }
            EXPECT_NEAR(q[3], acc[3] / area, 1.0) << x << "," << y;
        }
}

}  // namespace

TEST(AreaAverageTest, EachPixelIsTheAlphaWeightedAverageOfTheAreaItCovers) {
    // A noisy picture with transparent patches, averaged at the quarter, half and three-quarter
    // steps and at uneven ratios (target rows sharing a source row with the row before).
    const int w = 37, h = 29;
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(src, nullptr);
    uint32_t seed = 7;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<uint8_t*>(src->pixels) + y * src->pitch + x * 4;
            for (int k = 0; k < 4; ++k) {
                seed = seed * 1664525u + 1013904223u;
                p[k] = static_cast<uint8_t>(seed >> 24);
            }
            if ((x / 5 + y / 4) % 3 == 0) p[3] = 0;
        }
    struct Case { int w, h; };
    for (Case c : {Case{9, 7}, Case{18, 14}, Case{28, 22}, Case{37, 10}, Case{5, 29}, Case{1, 1}, Case{36, 28}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        SDL_Surface* got = AreaAverage(src, c.w, c.h);
        ASSERT_NE(got, nullptr);
        ASSERT_EQ(got->w, c.w);
        ASSERT_EQ(got->h, c.h);
        ExpectBoxAverage(src, got);
        SDL_FreeSurface(got);
    }
    SDL_FreeSurface(src);
}
