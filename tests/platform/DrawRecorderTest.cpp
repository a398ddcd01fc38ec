#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/engine/display/DrawRecorder.h"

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
