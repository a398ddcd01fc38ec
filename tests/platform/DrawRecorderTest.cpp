#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <vector>

#include "platform/engine/display/DrawRecorder.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FW_LEAK_CHECKS 1
#endif
#endif
#ifdef FW_LEAK_CHECKS
#include <sanitizer/lsan_interface.h>
#endif

using namespace eng;
using Cmd = DrawRecorder::DrawCmd;

namespace {

Cmd FillAt(float x, float y, float w, float h, Uint8 alpha) {
    Cmd c{Cmd::Kind::Fill};
    c.col = {40, 90, 200, alpha};
    c.dst = {x, y, w, h};
    return c;
}

// A 200 x 100 frame: an opaque fill over everything, a translucent one over everything, a small
// one inside and one outside the 100 x 60 opaque fill that comes later, a translucent one under
// a clip across it, the opaque one, and a translucent one over it.
void RecordFrame(DrawRecorder& rec, bool clipTheHider) {
    rec.Begin(200, 100);
    rec.Record(FillAt(0, 0, 200, 100, 255), true);
    rec.Record(FillAt(0, 0, 200, 100, 100), true);
    rec.Record(FillAt(60, 30, 20, 20, 100), true);
    rec.Record(FillAt(0, 0, 20, 10, 100), true);
    SDL_Rect lower{0, 50, 200, 50};
    rec.RecordClip(&lower);
    rec.Record(FillAt(0, 0, 200, 100, 70), true);
    if (!clipTheHider) rec.RecordClip(nullptr);
    Cmd hider = FillAt(50, 20, 100, 60, 255);
    hider.col = {250, 10, 10, 255};
    rec.Record(hider, true);
    if (clipTheHider) rec.RecordClip(nullptr);
    rec.Record(FillAt(40, 10, 40, 40, 120), true);
}

std::vector<Uint8> Replayed(bool clipTheHider, bool occlude, DrawnArea& drawn) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 200, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    DrawRecorder rec;
    RecordFrame(rec, clipTheHider);
    rec.Replay(r, occlude);
    drawn = rec.Drawn();
    std::vector<Uint8> px(static_cast<size_t>(target->pitch) * target->h);
    std::memcpy(px.data(), target->pixels, px.size());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return px;
}

}  // namespace

TEST(DrawRecorderTest, WhatTheLargestOpaqueDrawHidesIsLeftOutAndThePixelsStayTheSame) {
    struct Case {
        const char* what;
        bool clipTheHider;
        double blendedLeft;   // screens blended once the hidden parts are left out
        double opaque, opaqueLeft;
    };
    // Unhidden: 1 + 0.02 + 0.01 + 0.5 (the clipped one) + 0.08 screens blended. The hider
    // (0.3 screens) takes 0.3 off the full ones, opaque and blended, the small one inside, and
    // 0.15 off the clipped one. Clipped, it draws 0.15 screens and hides nothing.
    const Case cases[] = {
        {"an opaque draw hides what lies under it", false, 0.7 + 0.01 + 0.35 + 0.08, 1.3, 1.0},
        {"a clipped one is not used", true, 1.61, 1.15, 1.15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawnArea plain, occluded;
        std::vector<Uint8> want = Replayed(c.clipTheHider, false, plain);
        std::vector<Uint8> got = Replayed(c.clipTheHider, true, occluded);
        EXPECT_TRUE(want == got);
        EXPECT_NEAR(plain.blended, 1.61, 1e-4);
        EXPECT_NEAR(occluded.blended, c.blendedLeft, 1e-4);
        EXPECT_NEAR(plain.opaque, c.opaque, 1e-4);
        EXPECT_NEAR(occluded.opaque, c.opaqueLeft, 1e-4);
    }
}

namespace {

// Replays what `record` records into a 120 x 80 software target, with or without batching: the
// pixels and the batches.
std::vector<Uint8> ReplayedWith(const std::function<void(DrawRecorder&, SDL_Texture* const*)>& record, bool batch,
                                int& batches) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 120, 80, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* tex[3];
    for (int t = 0; t < 3; ++t) {   // 8 x 8, a colour each, alpha across
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ABGR8888);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                static_cast<Uint32*>(s->pixels)[y * 8 + x] =
                    SDL_MapRGBA(s->format, t == 0 ? 250 : 30, t == 1 ? 240 : 20, t == 2 ? 230 : 40,
                                static_cast<Uint8>(60 + 24 * x + y));
        tex[t] = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    DrawRecorder rec;
    rec.Begin(120, 80);
    record(rec, tex);
    rec.Replay(r, false, batch);
    batches = rec.Batches();
    std::vector<Uint8> px(static_cast<size_t>(target->pitch) * target->h);
    std::memcpy(px.data(), target->pixels, px.size());
    for (SDL_Texture* t : tex) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    return px;
}

Cmd CopyOf(SDL_Texture* tex, float x, float y, float w, float h, Uint8 alpha = 255) {
    Cmd c{Cmd::Kind::Copy};
    c.tex = tex;
    c.col = {255, 255, 255, alpha};
    c.src = {0, 0, 8, 8};
    c.dst = {x, y, w, h};
    return c;
}

}  // namespace

TEST(DrawRecorderTest, BatchingGroupsDrawsOfOneTextureAndKeepsEveryPixelsOrder) {
    struct Case {
        const char* what;
        std::function<void(DrawRecorder&, SDL_Texture* const*)> record;
        int plain, batched;   // batches; -1: only fewer
    };
    const Case cases[] = {
        {"a grid of buttons: panel, picture, an opaque label, each",
         [](DrawRecorder& rec, SDL_Texture* const* tex) {
             for (int row = 0; row < 3; ++row)
                 for (int col = 0; col < 4; ++col) {
                     float x = 4.f + 29.f * col, y = 4.f + 25.f * row;
                     rec.Record(CopyOf(tex[0], x, y, 24, 20), false);
                     rec.Record(CopyOf(tex[1], x + 4, y + 2, 16, 12), false);
                     rec.Record(FillAt(x + 2, y + 15, 20, 4, 255), true);
                 }
         },
         36, 3},
        {"buttons that overlap, touching edges, a clip between, unblended copies",
         [](DrawRecorder& rec, SDL_Texture* const* tex) {
             for (int k = 0; k < 6; ++k) {
                 float x = 12.f * k;
                 rec.Record(CopyOf(tex[0], x, 10, 16, 16), false);   // reaches under the next
                 rec.Record(CopyOf(tex[1], x + 2, 12, 8, 8, 180), false);
                 rec.Record(CopyOf(tex[2], x + 10, 12, 2, 8), true);   // touches the next panel's edge
             }
             SDL_Rect lower{0, 40, 120, 40};
             rec.RecordClip(&lower);
             rec.Record(CopyOf(tex[0], 0, 30, 60, 30, 128), false);
             rec.Record(CopyOf(tex[1], 60, 30, 60, 30, 128), false);
             rec.Record(CopyOf(tex[0], 60, 30, 60, 30, 128), false);
             rec.RecordClip(nullptr);
             rec.Record(CopyOf(tex[1], 0, 70, 10, 10), false);
         },
         -1, -1},
        {"random draws of three textures and fills, mostly overlapping",
         [](DrawRecorder& rec, SDL_Texture* const* tex) {
             std::mt19937 rng(7);
             auto n = [&](int lo, int hi) { return static_cast<float>(std::uniform_int_distribution<int>(lo, hi)(rng)); };
             for (int k = 0; k < 200; ++k) {
                 int what = static_cast<int>(n(0, 3));
                 float x = n(-10, 115), y = n(-10, 75), w = n(1, 30), h = n(1, 30);
                 if (what == 3)
                     rec.Record(FillAt(x, y, w, h, static_cast<Uint8>(n(40, 255))), true);
                 else
                     rec.Record(CopyOf(tex[what], x, y, w, h, static_cast<Uint8>(n(40, 255))), n(0, 4) == 0);
             }
         },
         -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int plain = 0, batched = 0;
        std::vector<Uint8> want = ReplayedWith(c.record, false, plain);
        std::vector<Uint8> got = ReplayedWith(c.record, true, batched);
        EXPECT_TRUE(want == got);
        if (c.plain >= 0) {
            EXPECT_EQ(plain, c.plain);
            EXPECT_EQ(batched, c.batched);
        } else {
            EXPECT_LT(batched, plain);
        }
    }
}

TEST(DrawRecorderTest, OnAGlRendererARunOfCopiesDrawsAsOneSetOfTrianglesWithTheCopiesPixels) {
    // SDL's OpenGL renderer without a display (its offscreen driver); the software renderer keeps
    // its copies. Upright copies scaled, tinted and faded, and copies turned, mirrored and at
    // quarter turns, of one texture with a gradient of colour and alpha, two runs of them between
    // another texture's: replayed as runs of triangles they draw what their copies draw.
#ifdef FW_LEAK_CHECKS
    // Mesa's driver keeps allocations for the process and is unloaded at exit, where the leak
    // checker can no longer name it; what this test allocates itself is freed before it ends.
    struct MesaKeeps {
        MesaKeeps() { __lsan_disable(); }
        ~MesaKeeps() { __lsan_enable(); }
    } keeps;
#endif
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no offscreen video: " << SDL_GetError();
    }
    SDL_Window* win = SDL_CreateWindow("gl", 0, 0, 160, 120, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = win ? SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::strcmp(info.name, "opengl") != 0) {
        if (r) SDL_DestroyRenderer(r);
        if (win) SDL_DestroyWindow(win);
        GTEST_SKIP() << "no OpenGL renderer";
    }
    SDL_Texture* tex[2];
    for (int t = 0; t < 2; ++t) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 12, 32, SDL_PIXELFORMAT_ARGB8888);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x)
                static_cast<Uint32*>(s->pixels)[y * s->pitch / 4 + x] =
                    SDL_MapRGBA(s->format, static_cast<Uint8>(t ? 40 : 15 * x), static_cast<Uint8>(20 * y),
                                static_cast<Uint8>(t ? 200 : 90), static_cast<Uint8>(t ? 255 : 80 + 10 * x + 5 * y));
        tex[t] = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
    }
    auto copy = [&](int t, float x, float y, float w, float h, SDL_Color col, bool opaque) {
        Cmd c{Cmd::Kind::Copy};
        c.tex = tex[t];
        c.col = col;
        c.src = {t ? 0 : 2, t ? 0 : 1, t ? 16 : 12, t ? 12 : 10};
        c.dst = {x, y, w, h};
        c.opaque = opaque;
        return c;
    };
    auto turned = [&](float x, float y, float w, float h, double angle, bool flipped) {
        Cmd c = copy(0, x, y, w, h, {255, 200, 160, 230}, false);
        c.kind = Cmd::Kind::CopyTurned;
        c.angle = angle;
        c.flipped = flipped;
        return c;
    };
    auto replay = [&](bool batch) {
        SDL_Texture* target = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 160, 120);
        SDL_SetRenderTarget(r, target);
        DrawRecorder rec;
        rec.Begin(160, 120);
        rec.Record(copy(1, 0, 0, 160, 120, {255, 255, 255, 255}, true), true);
        rec.Record(copy(0, 4, 4, 48, 30, {255, 255, 255, 255}, false), false);
        rec.Record(copy(0, 60, 4, 24, 18, {250, 120, 60, 255}, false), false);
        rec.Record(copy(0, 90, 6, 40, 40, {255, 255, 255, 140}, false), false);
        rec.Record(turned(20, 50, 40, 24, 30, false), false);
        rec.Record(turned(70, 50, 36, 20, 90, true), false);
        rec.Record(turned(110, 60, 30, 30, 180, false), false);
        rec.Record(copy(1, 10, 90, 60, 20, {255, 255, 255, 255}, true), true);
        rec.Record(copy(1, 80, 90, 60, 20, {120, 255, 120, 255}, true), true);
        rec.Replay(r, false, batch);
        std::vector<Uint32> px(160 * 120);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), 160 * 4);
        SDL_SetRenderTarget(r, nullptr);
        SDL_DestroyTexture(target);
        return px;
    };
    std::vector<Uint32> copies = replay(false), runs = replay(true);
    int most = 0, inked = 0;
    for (size_t i = 0; i < copies.size(); ++i) {
        inked += copies[i] != copies[0];
        for (int shift : {0, 8, 16})
            most = std::max(most, std::abs(static_cast<int>((copies[i] >> shift) & 0xff) -
                                           static_cast<int>((runs[i] >> shift) & 0xff)));
    }
    EXPECT_GT(inked, 5000);
    // The rasteriser's rounding differs by one between a copy and a triangle; a wrong turn, mirror,
    // texture coordinate or colour differs by tens.
    EXPECT_LE(most, 2);
    for (SDL_Texture* t : tex) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(win);
}
