#include "WardrobeItems.h"

#include <cmath>
#include <cstring>
#include <sstream>

#include "WardrobeDraw.h"
#include "core/ItemCategory.h"

namespace contentgen::wardrobe {

namespace {

// ---- the body's landmarks in doll space
constexpr double kHeadX = 200, kHeadY = 160, kHeadRx = 92, kHeadRy = 88;
constexpr double kShoulderY = 278, kWaistY = 380, kHipY = 440, kAnkleY = 700;

const uint32_t kSkinTones[10] = {0xffe1cf, 0xf8d0b4, 0xf0c09c, 0xe4aa85, 0xd2946b,
                                 0xbb7c58, 0xa06646, 0x86523a, 0x6a402d, 0xfcdad0};
const uint32_t kFabric[] = {0xff9ec7, 0xa7d8ff, 0xb9f2d0, 0xfff1a8, 0xd6b8ff, 0xffb38a, 0xff6b8b,
                            0x7fc8a9, 0x6c8cff, 0xfdfdfd, 0x3d3a5c, 0x2d2b33, 0xc9a27e, 0xe85d75,
                            0x9ad0ec, 0xf7a6e0, 0x8fd694, 0xffd166, 0x9b5de5, 0xffc8dd};
constexpr int kFabricN = sizeof(kFabric) / sizeof(kFabric[0]);
const uint32_t kHair[] = {0x4a3026, 0x2a211d, 0x8a5a3b, 0xf2d27c, 0xe58a4e, 0xf7a8c8, 0x9ec3ff,
                          0xc9a8ff, 0xe9e6ef, 0x8fe0c0, 0xd94f4f, 0x6b4f9e, 0xb98a5e, 0xffe3a3};
constexpr int kHairN = sizeof(kHair) / sizeof(kHair[0]);
const uint32_t kIris[] = {0x7a4a2e, 0x3f7fd9, 0x3aa675, 0x9b59d0, 0xd9548a, 0x2f2a3a, 0xd99a2b,
                          0x46b3c9, 0xc23b3b, 0x6d8f3a};
constexpr int kIrisN = sizeof(kIris) / sizeof(kIris[0]);

// Neighbouring items step through the palette (7 is prime to its size), so a row never repeats.
Col FabricCol(int i, int salt) { return Hex(kFabric[(i * 7 + Hash(salt) % kFabricN) % kFabricN]); }
Col AccentFor(Col base, int i) {
    // A contrasting accent: white on dark or saturated, a deeper tone on pale colours.
    double lum = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
    if (lum < 0.55) return Hex(0xffffff, 0.85);
    return (i % 2) ? Hex(0xffffff, 0.9) : Dark(base, 0.35);
}
Pattern PatternFor(int i, int salt) {
    return static_cast<Pattern>(Hash(i, salt * 7 + 3) % static_cast<int>(Pattern::Count));
}
double Mirror(double x) { return 400 - x; }

// ---- body parts
void TorsoPath(cairo_t* cr, double yTop, double yBottom, double e) {
    // Outline of the torso between two heights, pushed out by e (clothes sit over the body).
    auto sideX = [&](double y) {
        if (y < 292) return 150.0 - e - (292 - y) * 0.15;
        if (y < kWaistY) return 150 - e + (y - 292) / (kWaistY - 292) * 16;
        return 166 - e - (y - kWaistY) / (kHipY - kWaistY) * 10;
    };
    cairo_new_sub_path(cr);
    cairo_move_to(cr, sideX(yTop), yTop);
    for (double y = yTop; y <= yBottom; y += 4) cairo_line_to(cr, sideX(y), y);
    cairo_line_to(cr, sideX(yBottom), yBottom);
    cairo_line_to(cr, Mirror(sideX(yBottom)), yBottom);
    for (double y = yBottom; y >= yTop; y -= 4) cairo_line_to(cr, Mirror(sideX(y)), y);
    cairo_close_path(cr);
}
void ArmPath(cairo_t* cr, bool right, double y0, double y1, double w0, double w1) {
    // The arm runs from the shoulder (150, 292) to the wrist (134, 452); a sleeve covers a span.
    auto at = [](double y) { return 150 - (y - 292) / 160 * 16; };
    double x0 = at(y0), x1 = at(y1);
    if (right) { x0 = Mirror(x0); x1 = Mirror(x1); }
    Limb(cr, x0, y0, w0, x1, y1, w1);
}
void LegPath(cairo_t* cr, bool right, double y0, double y1, double e) {
    auto at = [](double y) { return 180 - (y - 436) / 264 * 2; };
    auto w = [](double y) { return 46 - (y - 436) / 264 * 16; };
    double x0 = at(y0), x1 = at(y1);
    if (right) { x0 = Mirror(x0); x1 = Mirror(x1); }
    Limb(cr, x0, y0, w(y0) + e, x1, y1, w(y1) + e);
}

void DrawSkinPart(int index, const std::string& slot, cairo_t* cr) {
    Col skin = Hex(kSkinTones[index % 10]);
    Col ink = Dark(skin, 0.35);
    auto fill = [&] {
        Set(cr, skin);
        cairo_fill_preserve(cr);
        Set(cr, ink);
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    };
    if (slot == "head") {
        Ellipse(cr, 108, 172, 14, 18);
        Ellipse(cr, 292, 172, 14, 18);
        fill();
        Ellipse(cr, kHeadX, kHeadY, kHeadRx, kHeadRy);
        fill();
    } else if (slot == "body") {
        cairo_rectangle(cr, 188, 236, 24, 50);
        fill();
        TorsoPath(cr, kShoulderY, kHipY + 4, 0);
        fill();
    } else if (slot == "armL" || slot == "armR") {
        bool r = slot == "armR";
        ArmPath(cr, r, 292, 452, 30, 24);
        fill();
        Circle(cr, r ? Mirror(132) : 132, 466, 16);
        fill();
    } else if (slot == "legL" || slot == "legR") {
        bool r = slot == "legR";
        LegPath(cr, r, 436, kAnkleY, 0);
        fill();
        Ellipse(cr, r ? Mirror(175) : 175, 716, 23, 13);
        fill();
    }
}

void DrawFace(cairo_t* cr) {
    // Blush, nose and a small smile: the features every outfit shares.
    Ellipse(cr, 142, 206, 17, 9);
    Ellipse(cr, 258, 206, 17, 9);
    Set(cr, Hex(0xff8fa8, 0.45));
    cairo_fill(cr);
    Ellipse(cr, 200, 198, 3, 2);
    Set(cr, Hex(0xd98b7a, 0.8));
    cairo_fill(cr);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, 188, 216);
    cairo_curve_to(cr, 194, 226, 206, 226, 212, 216);
    Set(cr, Hex(0xb8475e));
    cairo_stroke(cr);
}

void DrawEyes(int index, cairo_t* cr) {
    Col iris = Hex(kIris[Hash(index, 11) % kIrisN]);
    if (index == 0) iris = Hex(kIris[0]);
    int shape = index % 6;   // round, tall, almond, sleepy, sparkle, cat
    double rx = 17, ry = 22;
    if (shape == 1) { rx = 15; ry = 25; }
    if (shape == 2) { rx = 19; ry = 17; }
    if (shape == 3) { rx = 18; ry = 14; }
    if (shape == 5) { rx = 18; ry = 19; }
    for (int side = 0; side < 2; ++side) {
        double cx = side ? 236 : 164, cy = 176;
        // White, iris, pupil, highlights.
        Ellipse(cr, cx, cy, rx, ry);
        Set(cr, Hex(0xffffff));
        cairo_fill(cr);
        Ellipse(cr, cx, cy + 2, rx * 0.78, ry * 0.86);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
        Col top = Dark(iris, 0.35), bot = Light(iris, 0.35);
        cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
        cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
        if (shape == 5) Ellipse(cr, cx, cy + 2, rx * 0.18, ry * 0.7);
        else Ellipse(cr, cx, cy + 3, rx * 0.36, ry * 0.4);
        Set(cr, Hex(0x1f1420));
        cairo_fill(cr);
        Circle(cr, cx + rx * 0.3, cy - ry * 0.35, rx * 0.28);
        Circle(cr, cx - rx * 0.3, cy + ry * 0.4, rx * 0.13);
        Set(cr, Hex(0xffffff));
        cairo_fill(cr);
        if (shape == 4) {
            Star(cr, cx - rx * 0.1, cy + ry * 0.1, rx * 0.32, rx * 0.12, 4);
            Set(cr, Hex(0xffffff, 0.9));
            cairo_fill(cr);
        }
        // Upper lid with lashes.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_width(cr, 5);
        Set(cr, Hex(0x2b1b24));
        cairo_new_path(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx * 1.08, ry * 1.02);
        cairo_arc(cr, 0, 0, 1, M_PI * 1.08, M_PI * 1.92);
        cairo_restore(cr);
        cairo_stroke(cr);
        double out = side ? 1 : -1;
        cairo_set_line_width(cr, 3.5);
        cairo_move_to(cr, cx + out * rx * 0.95, cy - ry * 0.45);
        cairo_line_to(cr, cx + out * (rx + 7), cy - ry * 0.75);
        if (shape == 2 || shape == 5 || index % 4 == 1) {
            cairo_move_to(cr, cx + out * rx * 0.7, cy - ry * 0.8);
            cairo_line_to(cr, cx + out * (rx + 2), cy - ry * 1.15);
        }
        cairo_stroke(cr);
        if (shape == 3) {   // sleepy: a lid over the top of the eye
            Ellipse(cr, cx, cy - ry * 0.95, rx * 1.15, ry * 0.55);
            Col shade = Light(iris, 0.55);
            shade.a = 0.55;
            Set(cr, shade);
            cairo_fill(cr);
        }
        // Brow.
        cairo_set_line_width(cr, 3.5);
        Col brow = Hex(kHair[Hash(index, 5) % kHairN]);
        if (index == 0) brow = Hex(kHair[0]);
        Set(cr, Dark(brow, 0.2));
        cairo_move_to(cr, cx - 12, cy - ry - 14);
        cairo_curve_to(cr, cx - 4, cy - ry - 19, cx + 4, cy - ry - 19, cx + 12, cy - ry - 14);
        cairo_stroke(cr);
    }
}

void DrawHair(int index, const std::string& slot, cairo_t* cr) {
    Col c = Hex(kHair[index == 0 ? 0 : Hash(index, 3) % kHairN]);
    int back = index % 7;      // bob, long, twintails, ponytail, wavy, buns, braids
    int fringe = (index / 7 + index) % 4;   // straight, side, parted, wispy
    auto hairFill = [&] {
        cairo_path_t* p = cairo_copy_path(cr);
        Set(cr, c);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        // A soft shine band.
        cairo_set_line_width(cr, 9);
        Set(cr, Light(c, 0.35));
        cairo_new_path(cr);
        cairo_arc(cr, kHeadX, kHeadY + 10, 80, M_PI * 1.15, M_PI * 1.45);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, p);
        cairo_path_destroy(p);
        Set(cr, Dark(c, 0.4));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    };
    if (slot == "hairBack") {
        switch (back) {
        case 0:   // chin bob
            RoundRect(cr, 100, 110, 200, 170, 60);
            break;
        case 1:   // long straight
            RoundRect(cr, 98, 100, 204, 330, 70);
            break;
        case 2:   // twin tails
            RoundRect(cr, 104, 110, 192, 150, 60);
            Limb(cr, 95, 150, 50, 70, 400, 34);
            Limb(cr, 305, 150, 50, 330, 400, 34);
            break;
        case 3:   // high ponytail
            RoundRect(cr, 104, 110, 192, 140, 60);
            Limb(cr, 270, 80, 46, 318, 330, 26);
            break;
        case 4: {  // long waves
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 110, 120);
            for (int k = 0; k <= 6; ++k) cairo_line_to(cr, 96 + (k % 2) * 14, 150 + k * 45);
            cairo_curve_to(cr, 150, 470, 250, 470, 290, 420);
            for (int k = 6; k >= 0; --k) cairo_line_to(cr, 304 - (k % 2) * 14, 150 + k * 45);
            cairo_line_to(cr, 290, 120);
            cairo_close_path(cr);
            break;
        }
        case 5:   // space buns (drawn behind) and short back
            RoundRect(cr, 106, 110, 188, 130, 60);
            Circle(cr, 120, 78, 36);
            Circle(cr, 280, 78, 36);
            break;
        default:  // braids
            RoundRect(cr, 104, 110, 192, 150, 60);
            for (int k = 0; k < 6; ++k) {
                Circle(cr, 112 - k * 2, 250 + k * 26, 16 - k);
                Circle(cr, 288 + k * 2, 250 + k * 26, 16 - k);
            }
            break;
        }
        hairFill();
        if (back == 2) {   // bobbles
            Circle(cr, 93, 160, 11);
            Circle(cr, 307, 160, 11);
            Solid(cr, FabricCol(index, 8));
        }
        return;
    }
    if (slot != "hairFront") return;
    // A cap over the skull, tapered locks framing the face and a fringe of soft clumps.
    double sideY = back == 0 ? 262 : 222;
    cairo_new_sub_path(cr);
    cairo_arc(cr, kHeadX, kHeadY + 4, 100, M_PI, 2 * M_PI);
    cairo_curve_to(cr, 306, 200, 302, sideY - 24, 292, sideY);
    cairo_curve_to(cr, 284, sideY - 16, 276, 196, 280, 150);
    switch (fringe) {
    case 0:   // rounded bangs
        for (int k = 0; k < 6; ++k) {
            double x0 = 280 - k * 26.7, x1 = x0 - 26.7;
            cairo_curve_to(cr, x0 - 4, 156, x1 + 6, 156, x1, 132);
        }
        break;
    case 1:   // swept to one side
        cairo_curve_to(cr, 262, 112, 222, 150, 168, 150);
        cairo_curve_to(cr, 146, 150, 128, 160, 120, 176);
        break;
    case 2:   // centre part with curtain bangs
        cairo_curve_to(cr, 262, 160, 226, 120, 200, 92);
        cairo_curve_to(cr, 174, 120, 138, 160, 120, 152);
        break;
    default:  // wispy points
        for (int k = 0; k < 8; ++k) {
            double x0 = 280 - k * 20, x1 = x0 - 20;
            cairo_line_to(cr, (x0 + x1) / 2, (k % 2) ? 158 : 148);
            cairo_line_to(cr, x1, 126);
        }
        break;
    }
    cairo_line_to(cr, 120, 150);
    cairo_curve_to(cr, 124, 196, 116, sideY - 16, 108, sideY);
    cairo_curve_to(cr, 98, sideY - 24, 94, 200, 100, 164);
    cairo_close_path(cr);
    hairFill();
    if (back == 3) {   // hair tie of the ponytail
        Circle(cr, 272, 86, 10);
        Solid(cr, FabricCol(index, 9));
    }
}

// ---- clothes
void Neckline(cairo_t* cr, int kind, Col skin) {
    // Cuts the neckline out by painting the skin back (the body slot lies beneath anyway).
    (void)skin;
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    switch (kind) {
    case 0: Ellipse(cr, 200, 276, 26, 16); break;                          // round
    case 1: cairo_move_to(cr, 176, 270); cairo_line_to(cr, 200, 318); cairo_line_to(cr, 224, 270); break;   // V
    case 2: cairo_rectangle(cr, 176, 266, 48, 22); break;                  // square
    default: Ellipse(cr, 200, 270, 20, 10); break;                         // high
    }
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

void DrawTop(int index, const std::string& slot, cairo_t* cr) {
    Col c = index == 0 ? Hex(0xfff7f0) : index == 1 ? Hex(0xff9ec7) : FabricCol(index, 21);
    Col acc = AccentFor(c, index);
    Pattern p = index <= 1 ? (index == 1 ? Pattern::Dots : Pattern::Plain) : PatternFor(index, 21);
    int sleeves = index == 0 ? 0 : index == 1 ? 1 : Hash(index, 22) % 4;   // none, short, puff, long
    double hem = index == 0 ? 420 : (index % 3 == 0 ? 372 : index % 3 == 1 ? 408 : 444);
    int neck = Hash(index, 23) % 4;
    if (slot == "top") {
        if (sleeves == 0) {
            // Tank: two straps and a body from the chest down.
            cairo_push_group(cr);
            TorsoPath(cr, 296, hem, 3);
            Fabric(cr, c, p, acc);
            cairo_rectangle(cr, 160, 276, 12, 24);
            cairo_rectangle(cr, 228, 276, 12, 24);
            Solid(cr, c, 2);
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            return;
        }
        cairo_push_group(cr);
        TorsoPath(cr, 274, hem, 4);
        Fabric(cr, c, p, acc);
        Neckline(cr, neck, c);
        if (neck == 3 || index % 5 == 4) {   // collar
            cairo_move_to(cr, 178, 270); cairo_line_to(cr, 200, 292); cairo_line_to(cr, 176, 296); cairo_close_path(cr);
            cairo_move_to(cr, 222, 270); cairo_line_to(cr, 200, 292); cairo_line_to(cr, 224, 296); cairo_close_path(cr);
            Solid(cr, Hex(0xffffff), 2);
        }
        if (index % 4 == 2) {   // buttons
            for (int k = 0; k < 3; ++k) Circle(cr, 200, 310 + k * 22, 4);
            Solid(cr, acc, 1.5);
        }
        if (index % 6 == 3) {   // a heart print on the chest
            Heart(cr, 200, 335, 16);
            Solid(cr, AccentFor(c, index + 1), 2);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    bool right = slot == "topSleeveR";
    if (slot != "topSleeveL" && !right) return;
    switch (sleeves) {
    case 1: ArmPath(cr, right, 288, 326, 40, 36); Fabric(cr, c, p, acc); break;
    case 2: {
        double x = right ? Mirror(146) : 146;
        Ellipse(cr, x, 304, 24, 22);
        Fabric(cr, c, p, acc);
        break;
    }
    case 3: ArmPath(cr, right, 288, 446, 38, 30); Fabric(cr, c, p, acc); break;
    default: break;
    }
}

void SkirtPath(cairo_t* cr, double top, double hem, double flare, bool scallop) {
    double wTop = 42, wHem = 48 + flare;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 200 - wTop, top);
    cairo_line_to(cr, 200 + wTop, top);
    cairo_curve_to(cr, 200 + wTop + flare * 0.3, top + (hem - top) * 0.4, 200 + wHem, hem - 30, 200 + wHem, hem);
    if (scallop) {
        int n = 6;
        for (int k = 0; k < n; ++k) {
            double x0 = 200 + wHem - (2 * wHem) * k / n, x1 = 200 + wHem - (2 * wHem) * (k + 1) / n;
            cairo_curve_to(cr, x0, hem + 12, x1, hem + 12, x1, hem);
        }
    } else {
        cairo_curve_to(cr, 200 + wHem * 0.5, hem + 8, 200 - wHem * 0.5, hem + 8, 200 - wHem, hem);
    }
    cairo_curve_to(cr, 200 - wHem, hem - 30, 200 - wTop - flare * 0.3, top + (hem - top) * 0.4, 200 - wTop, top);
    cairo_close_path(cr);
}

void DrawBottom(int index, const std::string& slot, cairo_t* cr) {
    if (slot != "bottom") return;
    Col c = index == 0 ? Hex(0x8fb6e8) : index == 1 ? Hex(0xa7d8ff) : FabricCol(index, 31);
    Col acc = AccentFor(c, index);
    Pattern p = index <= 1 ? Pattern::Plain : PatternFor(index, 31);
    int kind = index == 0 ? 0 : index == 1 ? 1 : Hash(index, 32) % 5;   // shorts, skirt, pleated, pants, tutu
    switch (kind) {
    case 0:
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 158, 378); cairo_line_to(cr, 242, 378);
        cairo_line_to(cr, 248, 478); cairo_line_to(cr, 204, 482); cairo_line_to(cr, 200, 440);
        cairo_line_to(cr, 196, 482); cairo_line_to(cr, 152, 478); cairo_close_path(cr);
        Fabric(cr, c, p, acc);
        break;
    case 1:
    case 2: {
        double hem = 470 + (index % 3) * 36;
        SkirtPath(cr, 376, hem, 26 + (index % 4) * 10, index % 5 == 3);
        Fabric(cr, c, p, acc);
        if (kind == 2) {
            cairo_set_line_width(cr, 2);
            Set(cr, Ink(c));
            for (int k = -3; k <= 3; ++k) {
                cairo_move_to(cr, 200 + k * 11, 384);
                cairo_line_to(cr, 200 + k * 18, hem);
            }
            cairo_stroke(cr);
        }
        break;
    }
    case 3: {
        double hem = index % 2 ? 690 : 610;
        double wide = index % 3 == 0 ? 10 : 0;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 158, 378); cairo_line_to(cr, 242, 378);
        cairo_line_to(cr, 244 + wide, hem); cairo_line_to(cr, 206, hem);
        cairo_line_to(cr, 200, 450); cairo_line_to(cr, 194, hem);
        cairo_line_to(cr, 156 - wide, hem); cairo_close_path(cr);
        Fabric(cr, c, p, acc);
        break;
    }
    default: {   // tutu: layered tulle
        for (int layer = 0; layer < 3; ++layer) {
            SkirtPath(cr, 376, 450 + layer * 10, 60 - layer * 12, true);
            Col lc = Light(c, 0.15 * layer);
            lc.a = 0.92;
            Fabric(cr, lc, layer == 2 ? p : Pattern::Plain, acc, 1.8);
        }
        break;
    }
    }
    // Waistband.
    cairo_rectangle(cr, 157, 374, 86, 12);
    Solid(cr, Dark(c, 0.12), 2);
}

void DrawDress(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;   // dress00: no dress
    Col c = FabricCol(index, 41);
    Col acc = AccentFor(c, index);
    Pattern p = PatternFor(index, 41);
    int sleeves = Hash(index, 42) % 4;
    double hem = 470 + (Hash(index, 43) % 4) * 45;
    double flare = 30 + (Hash(index, 44) % 4) * 18;
    if (slot == "dress") {
        cairo_push_group(cr);
        SkirtPath(cr, 372, hem, flare, index % 4 == 1);
        Fabric(cr, c, p, acc);
        TorsoPath(cr, sleeves == 0 ? 292 : 274, 386, 4);
        Fabric(cr, c, index % 3 == 0 ? Pattern::Plain : p, acc);
        if (sleeves != 0) Neckline(cr, Hash(index, 45) % 4, c);
        if (sleeves == 0) {   // straps
            cairo_rectangle(cr, 162, 274, 10, 22);
            cairo_rectangle(cr, 228, 274, 10, 22);
            Solid(cr, c, 2);
        }
        // Sash with a bow at the waist.
        cairo_rectangle(cr, 164, 370, 72, 14);
        Solid(cr, AccentFor(c, index + 1), 2);
        if (index % 2 == 0) {
            Heart(cr, 188, 377, 10);
            Heart(cr, 212, 377, 10);
            Solid(cr, AccentFor(c, index + 1), 2);
        }
        if (index % 5 == 2) {   // frill at the hem
            SkirtPath(cr, hem - 16, hem + 6, flare + 6, true);
            Solid(cr, Hex(0xffffff, 0.9), 1.5);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    bool right = slot == "dressSleeveR";
    if (slot != "dressSleeveL" && !right) return;
    double x = right ? Mirror(146) : 146;
    switch (sleeves) {
    case 1: Ellipse(cr, x, 302, 24, 22); Fabric(cr, c, p, acc); break;
    case 2: ArmPath(cr, right, 288, 330, 40, 36); Fabric(cr, c, p, acc); break;
    case 3: ArmPath(cr, right, 288, 446, 36, 32); Fabric(cr, Light(c, 0.4), Pattern::Lace, acc, 1.5); break;
    default: break;
    }
}

void DrawCoat(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;
    Col c = FabricCol(index, 51);
    Col acc = AccentFor(c, index);
    Pattern p = index % 3 == 0 ? Pattern::Checks : index % 5 == 1 ? Pattern::Hstripes : Pattern::Plain;
    int cut = index % 4;   // long coat, bolero, hoodie, trench
    double hem = cut == 1 ? 356 : cut == 2 ? 428 : 440 + (Hash(index, 52) % 3) * 70;
    double flare = (hem - 440) * 0.12;
    if (slot == "coatBack") {
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 146, 282); cairo_line_to(cr, 254, 282);
        cairo_line_to(cr, 262 + flare, hem);
        cairo_line_to(cr, 138 - flare, hem);
        cairo_close_path(cr);
        Fabric(cr, Dark(c, 0.15), p, acc);
        if (cut == 2) {   // the hood lies behind the neck
            Ellipse(cr, 200, 262, 70, 30);
            Fabric(cr, Dark(c, 0.22), Pattern::Plain, acc);
        }
        return;
    }
    if (slot == "coat") {
        if (cut == 2) {   // hoodie: closed front, zip, drawstrings and a pouch pocket
            TorsoPath(cr, 274, hem, 7);
            Fabric(cr, c, p, acc);
            cairo_set_line_width(cr, 2.5);
            Set(cr, Dark(c, 0.3));
            cairo_move_to(cr, 200, 284); cairo_line_to(cr, 200, hem);
            cairo_stroke(cr);
            cairo_set_line_width(cr, 3);
            Set(cr, Hex(0xffffff));
            cairo_move_to(cr, 190, 284); cairo_line_to(cr, 188, 320);
            cairo_move_to(cr, 210, 284); cairo_line_to(cr, 212, 320);
            cairo_stroke(cr);
            cairo_move_to(cr, 168, 384); cairo_line_to(cr, 232, 384); cairo_line_to(cr, 242, 420); cairo_line_to(cr, 158, 420);
            cairo_close_path(cr);
            Solid(cr, Dark(c, 0.1), 2);
            cairo_rectangle(cr, 154, hem - 12, 92, 12);
            Solid(cr, Dark(c, 0.15), 2);
            return;
        }
        for (int side = 0; side < 2; ++side) {
            auto X = [&](double x) { return side ? Mirror(x) : x; };
            cairo_new_sub_path(cr);
            cairo_move_to(cr, X(144), 284);
            cairo_line_to(cr, X(182), 276);
            if (cut == 1) {   // bolero: short rounded fronts
                cairo_curve_to(cr, X(190), 316, X(186), 350, X(166), hem);
                cairo_line_to(cr, X(140), hem - 2);
            } else {
                cairo_line_to(cr, X(190), 360);
                cairo_line_to(cr, X(182), hem);
                cairo_line_to(cr, X(138 - flare), hem);
            }
            cairo_close_path(cr);
            Fabric(cr, c, p, acc);
            if (cut == 1) continue;
            // Lapel.
            cairo_move_to(cr, X(182), 276); cairo_line_to(cr, X(190), 330); cairo_line_to(cr, X(168), 300);
            cairo_close_path(cr);
            Solid(cr, Dark(c, 0.2), 2);
            // Pocket.
            RoundRect(cr, side ? Mirror(178) : 150, 400, 28, 20, 4);
            Solid(cr, Dark(c, 0.1), 2);
        }
        if (cut == 1) return;
        if (cut == 3) {   // trench: a belt and a double row of buttons
            cairo_rectangle(cr, 150, 372, 100, 12);
            Solid(cr, Dark(c, 0.25), 2);
            for (int k = 0; k < 3; ++k) {
                Circle(cr, 176, 320 + k * 24, 4);
                Circle(cr, 224, 320 + k * 24, 4);
            }
            Solid(cr, Dark(c, 0.4), 1);
            return;
        }
        for (int k = 0; k < 3; ++k) Circle(cr, 184, 330 + k * 30, 4.5);
        Solid(cr, Hex(0xffd166), 1.5);
        if (index % 8 == 4 || index % 8 == 5) {   // fur trim
            for (int k = 0; k < 14; ++k) Circle(cr, 140 - flare + k * (9.5 + flare / 7), hem, 7);
            Solid(cr, Hex(0xfdf6ee), 1.5);
        }
        return;
    }
    bool right = slot == "coatSleeveR";
    if (slot != "coatSleeveL" && !right) return;
    double end = cut == 1 ? 380 : 446;   // a bolero has three-quarter sleeves
    ArmPath(cr, right, 286, end, 42, 36);
    Fabric(cr, c, p, acc);
    ArmPath(cr, right, end - 10, end + 2, 38, 38);
    Solid(cr, cut == 2 ? Dark(c, 0.15) : Dark(c, 0.2), 2);
}

void DrawSocks(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;
    bool right = slot == "socksR";
    if (slot != "socksL" && !right) return;
    Col c = FabricCol(index, 61);
    Col acc = AccentFor(c, index);
    double top = index % 3 == 0 ? 470 : index % 3 == 1 ? 560 : 650;
    Pattern p = index % 4 == 0 ? Pattern::Hstripes : index % 4 == 1 ? Pattern::Dots : index % 4 == 2 ? Pattern::Plain : Pattern::Hearts;
    cairo_push_group(cr);
    LegPath(cr, right, top, kAnkleY, 3);
    Fabric(cr, c, p, acc);
    Ellipse(cr, right ? Mirror(175) : 175, 716, 25, 15);
    Fabric(cr, c, p == Pattern::Hstripes ? Pattern::Plain : p, acc);
    LegPath(cr, right, top, top + 8, 4);
    Solid(cr, Dark(c, 0.1), 1.5);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void DrawShoes(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;
    bool right = slot == "shoesR";
    if (slot != "shoesL" && !right) return;
    Col c = FabricCol(index, 71);
    int kind = (index - 1 + index / 10) % 5;   // sneaker, mary jane, boot, heel, sandal
    double fx = right ? Mirror(175) : 175;
    double toe = right ? 6 : -6;
    cairo_translate(cr, fx, 714);
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -fx, -714);
    switch (kind) {
    case 0:
        Ellipse(cr, fx + toe, 714, 25, 16);
        Solid(cr, c);
        cairo_rectangle(cr, fx + toe - 25, 720, 50, 9);
        Solid(cr, Hex(0xffffff), 2);
        Circle(cr, fx, 706, 4);
        Solid(cr, Hex(0xffffff), 1);
        break;
    case 1:
        Ellipse(cr, fx + toe, 716, 24, 14);
        Solid(cr, c);
        cairo_rectangle(cr, fx - 16, 698, 32, 6);
        Solid(cr, Dark(c, 0.2), 1.5);
        Circle(cr, fx + 10, 701, 3.5);
        Solid(cr, Hex(0xffd166), 1);
        break;
    case 2:
        LegPath(cr, right, 630, kAnkleY, 8);
        Solid(cr, c);
        Ellipse(cr, fx + toe, 716, 25, 15);
        Solid(cr, c);
        LegPath(cr, right, 630, 642, 10);
        Solid(cr, Light(c, 0.3), 2);
        break;
    case 3:
        Ellipse(cr, fx + toe, 712, 22, 12);
        Solid(cr, c);
        cairo_rectangle(cr, fx - toe * 2.2 - 3, 716, 6, 16);
        Solid(cr, Dark(c, 0.2), 1.5);
        Heart(cr, fx + toe, 706, 6);
        Solid(cr, Light(c, 0.5), 1);
        break;
    default:
        cairo_rectangle(cr, fx - 20 + toe, 722, 42, 7);
        Solid(cr, Dark(c, 0.15), 1.5);
        cairo_set_line_width(cr, 5);
        Set(cr, c);
        cairo_move_to(cr, fx - 16, 712); cairo_line_to(cr, fx + 16, 712);
        cairo_move_to(cr, fx - 12, 700); cairo_line_to(cr, fx + 12, 724);
        cairo_stroke(cr);
        Flower(cr, fx + toe, 710, 9, Light(c, 0.4), Hex(0xffd166));
        break;
    }
}

void DrawHeadAccessory(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "headAccessory") return;
    Col c = FabricCol(index, 81);
    int kind = (index - 1) % 8;   // bow, crown, beret, headband, flower crown, cat ears, tiara, sun hat
    switch (kind) {
    case 0:
        cairo_move_to(cr, 262, 82); cairo_line_to(cr, 300, 58); cairo_line_to(cr, 300, 106); cairo_close_path(cr);
        cairo_move_to(cr, 262, 82); cairo_line_to(cr, 224, 58); cairo_line_to(cr, 224, 106); cairo_close_path(cr);
        Fabric(cr, c, index % 2 ? Pattern::Dots : Pattern::Plain, AccentFor(c, index));
        Circle(cr, 262, 82, 9);
        Solid(cr, Dark(c, 0.15), 2);
        break;
    case 1:
        cairo_move_to(cr, 150, 90);
        cairo_line_to(cr, 146, 40); cairo_line_to(cr, 174, 64); cairo_line_to(cr, 200, 28);
        cairo_line_to(cr, 226, 64); cairo_line_to(cr, 254, 40); cairo_line_to(cr, 250, 90);
        cairo_close_path(cr);
        Solid(cr, Hex(0xffd166));
        for (int k = 0; k < 3; ++k) Circle(cr, 170 + k * 30, 76, 6);
        Solid(cr, c, 1.5);
        break;
    case 2:
        Ellipse(cr, 190, 76, 90, 30);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        Circle(cr, 190, 46, 7);
        Solid(cr, Dark(c, 0.2));
        break;
    case 3:
        cairo_set_line_width(cr, 14);
        cairo_arc(cr, kHeadX, kHeadY + 8, 98, M_PI * 1.12, M_PI * 1.88);
        Set(cr, c);
        cairo_stroke(cr);
        if (index % 2) { Heart(cr, 250, 82, 14); Solid(cr, AccentFor(c, 0)); }
        break;
    case 4:
        for (int k = 0; k < 7; ++k) {
            double a = M_PI * (1.12 + k * 0.76 / 6);
            Flower(cr, kHeadX + std::cos(a) * 96, kHeadY + 8 + std::sin(a) * 96, 16,
                   k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
        }
        break;
    case 5:
        for (int side = 0; side < 2; ++side) {
            double s = side ? 1 : -1;
            cairo_move_to(cr, 200 + s * 40, 78); cairo_line_to(cr, 200 + s * 78, 30); cairo_line_to(cr, 200 + s * 92, 98);
            cairo_close_path(cr);
            Solid(cr, c);
            cairo_move_to(cr, 200 + s * 52, 80); cairo_line_to(cr, 200 + s * 76, 46); cairo_line_to(cr, 200 + s * 84, 90);
            cairo_close_path(cr);
            Solid(cr, Hex(0xffc8dd), 0);
        }
        break;
    case 6:
        cairo_move_to(cr, 156, 86);
        cairo_curve_to(cr, 170, 60, 185, 52, 200, 40);
        cairo_curve_to(cr, 215, 52, 230, 60, 244, 86);
        cairo_close_path(cr);
        Solid(cr, Hex(0xe6e9f5));
        Circle(cr, 200, 62, 8);
        Solid(cr, c, 1.5);
        break;
    default:
        Ellipse(cr, 200, 84, 150, 28);
        Fabric(cr, Hex(0xf3dca4), Pattern::Plain, c);
        Ellipse(cr, 200, 62, 78, 40);
        Fabric(cr, Hex(0xf3dca4), Pattern::Plain, c);
        cairo_rectangle(cr, 122, 68, 156, 14);
        Solid(cr, c, 2);
        break;
    }
}

void DrawAccessory(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "accessory") return;
    Col c = FabricCol(index, 91);
    int kind = (index - 1) % 9;   // pearls, pendant, scarf, bow tie, bag, belt, choker, medal, satchel
    switch (kind) {
    case 0:
        for (int k = 0; k < 11; ++k) {
            double a = M_PI * (0.15 + k * 0.07);
            Circle(cr, 200 + std::cos(a) * 34, 270 + std::sin(a) * 26, 5);
        }
        Solid(cr, index % 2 ? Hex(0xfdfbf5) : Hex(0xffd166), 1.2);
        break;
    case 1:
        cairo_set_line_width(cr, 2.5);
        Set(cr, Hex(0xd8b04a));
        cairo_arc(cr, 200, 272, 30, M_PI * 0.15, M_PI * 0.85);
        cairo_stroke(cr);
        if (index % 2) Heart(cr, 200, 306, 10); else Star(cr, 200, 306, 11, 5);
        Solid(cr, c, 2);
        break;
    case 2:
        Ellipse(cr, 200, 286, 50, 18);
        Fabric(cr, c, Pattern::Stripes, AccentFor(c, index));
        cairo_move_to(cr, 222, 290); cairo_line_to(cr, 244, 360); cairo_line_to(cr, 224, 362); cairo_line_to(cr, 212, 294);
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Stripes, AccentFor(c, index));
        break;
    case 3:
        cairo_move_to(cr, 200, 290); cairo_line_to(cr, 176, 276); cairo_line_to(cr, 176, 304); cairo_close_path(cr);
        cairo_move_to(cr, 200, 290); cairo_line_to(cr, 224, 276); cairo_line_to(cr, 224, 304); cairo_close_path(cr);
        Solid(cr, c);
        Circle(cr, 200, 290, 6);
        Solid(cr, Dark(c, 0.2));
        break;
    case 4:
        cairo_set_line_width(cr, 5);
        Set(cr, Dark(c, 0.25));
        cairo_move_to(cr, 166, 284); cairo_line_to(cr, 246, 410);
        cairo_stroke(cr);
        RoundRect(cr, 222, 398, 62, 50, 12);
        Fabric(cr, c, index % 2 ? Pattern::Hearts : Pattern::Plain, AccentFor(c, index));
        cairo_move_to(cr, 222, 412); cairo_curve_to(cr, 240, 432, 266, 432, 284, 412);
        Solid(cr, Dark(c, 0.12), 2);
        Circle(cr, 253, 426, 5);
        Solid(cr, Hex(0xffd166), 1);
        break;
    case 5:
        cairo_rectangle(cr, 162, 372, 76, 14);
        Solid(cr, c);
        RoundRect(cr, 190, 369, 20, 20, 4);
        Solid(cr, Hex(0xffd166));
        break;
    case 6:   // ribbon choker with a charm
        cairo_rectangle(cr, 186, 262, 28, 9);
        Solid(cr, c, 1.5);
        Heart(cr, 200, 280, 8);
        Solid(cr, Hex(0xffd166), 1.5);
        break;
    case 7:   // a rosette medal on a ribbon
        cairo_move_to(cr, 176, 282); cairo_line_to(cr, 200, 330); cairo_line_to(cr, 224, 282);
        cairo_set_line_width(cr, 7);
        Set(cr, c);
        cairo_stroke(cr);
        for (int k = 0; k < 10; ++k) {
            double a = k * M_PI / 5;
            Circle(cr, 200 + std::cos(a) * 12, 338 + std::sin(a) * 12, 6);
        }
        Solid(cr, Light(c, 0.3), 1.2);
        Circle(cr, 200, 338, 10);
        Solid(cr, Hex(0xffd166), 1.5);
        Star(cr, 200, 338, 7, 3);
        Solid(cr, Hex(0xffffff), 0);
        break;
    default:  // satchel on the left hip with a flap
        cairo_set_line_width(cr, 5);
        Set(cr, Dark(c, 0.3));
        cairo_move_to(cr, 234, 284); cairo_line_to(cr, 150, 400);
        cairo_stroke(cr);
        RoundRect(cr, 118, 392, 58, 46, 8);
        Fabric(cr, c, Pattern::Checks, AccentFor(c, index));
        cairo_move_to(cr, 118, 398); cairo_line_to(cr, 176, 398); cairo_line_to(cr, 170, 420); cairo_line_to(cr, 124, 420);
        cairo_close_path(cr);
        Solid(cr, Dark(c, 0.15), 2);
        break;
    }
}

void DrawHand(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "hand") return;
    Col c = FabricCol(index, 101);
    const double hx = Mirror(132), hy = 466;
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, 1.45, 1.45);
    cairo_translate(cr, -hx, -hy);
    int kind = (index - 1) % 8;   // bouquet, ice cream, wand, purse, balloon, lollipop, teddy, fan
    switch (kind) {
    case 0:
        cairo_move_to(cr, hx - 8, hy); cairo_line_to(cr, hx + 8, hy); cairo_line_to(cr, hx + 2, hy + 40); cairo_line_to(cr, hx - 2, hy + 40);
        cairo_close_path(cr);
        Solid(cr, Hex(0x6fbf73));
        for (int k = 0; k < 5; ++k) Flower(cr, hx - 20 + (k % 3) * 20, hy - 26 - (k / 3) * 16, 12, k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
        break;
    case 1:
        cairo_move_to(cr, hx - 14, hy - 12); cairo_line_to(cr, hx + 14, hy - 12); cairo_line_to(cr, hx, hy + 24); cairo_close_path(cr);
        Solid(cr, Hex(0xe0a86a));
        Circle(cr, hx, hy - 22, 16);
        Solid(cr, c);
        Circle(cr, hx, hy - 42, 13);
        Solid(cr, Light(c, 0.4));
        break;
    case 2:
        cairo_set_line_width(cr, 5);
        Set(cr, Hex(0xfdfdfd));
        cairo_move_to(cr, hx, hy + 20); cairo_line_to(cr, hx + 16, hy - 60);
        cairo_stroke(cr);
        Star(cr, hx + 18, hy - 70, 20, 9);
        Solid(cr, Hex(0xffd166));
        break;
    case 3:
        cairo_set_line_width(cr, 3);
        Set(cr, Dark(c, 0.3));
        cairo_arc(cr, hx, hy + 12, 14, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        RoundRect(cr, hx - 24, hy + 10, 48, 36, 10);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        break;
    case 4:
        cairo_set_line_width(cr, 1.5);
        Set(cr, Hex(0x888888));
        cairo_move_to(cr, hx, hy); cairo_curve_to(cr, hx + 10, hy - 60, hx - 10, hy - 100, hx + 6, hy - 150);
        cairo_stroke(cr);
        if (index % 2) Heart(cr, hx + 6, hy - 180, 30); else Ellipse(cr, hx + 6, hy - 182, 26, 32);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        break;
    case 5:
        cairo_set_line_width(cr, 4);
        Set(cr, Hex(0xffffff));
        cairo_move_to(cr, hx, hy + 16); cairo_line_to(cr, hx, hy - 30);
        cairo_stroke(cr);
        Circle(cr, hx, hy - 48, 22);
        Fabric(cr, c, Pattern::Stripes, Hex(0xffffff, 0.9));
        break;
    case 6:
        Circle(cr, hx + 4, hy + 14, 22);
        Circle(cr, hx + 4, hy - 18, 17);
        Circle(cr, hx - 9, hy - 32, 7);
        Circle(cr, hx + 17, hy - 32, 7);
        Solid(cr, Hex(0xc9956a));
        Circle(cr, hx + 4, hy - 14, 6);
        Solid(cr, Hex(0xe8c4a0), 1);
        cairo_move_to(cr, hx - 6, hy + 2); cairo_line_to(cr, hx + 14, hy + 2); cairo_line_to(cr, hx + 4, hy + 10); cairo_close_path(cr);
        Solid(cr, c, 1);
        break;
    default:
        cairo_move_to(cr, hx, hy + 6);
        cairo_arc(cr, hx, hy + 6, 46, M_PI * 1.15, M_PI * 1.85);
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Hstripes, AccentFor(c, index));
        break;
    }
}

}  // namespace

const std::vector<Category>& Categories() {
    static const std::vector<Category> cats = [] {
        std::vector<Category> out;
        for (const fw::ItemCategory& c : fw::kItemCategories) {
            Category cat{c.folder, c.stem, static_cast<int>(std::strlen(c.defaultState)), {}};
            std::istringstream slots(c.slots);
            for (std::string s; slots >> s;) cat.slots.push_back(s);
            out.push_back(std::move(cat));
        }
        return out;
    }();
    return cats;
}

const std::vector<std::string>& DefaultSlots() {
    static const std::vector<std::string> s = {"face"};
    return s;
}

bool IsEmptyItem(int cat, int index) {
    return index == 0 && fw::Configs::IsItemType(cat) && fw::ItemCategoryOf(cat).noneFirst;
}

void DrawDefault(const std::string& slot, cairo_t* cr) {
    if (slot == "face") DrawFace(cr);
}

void DrawItem(int cat, int index, const std::string& slot, cairo_t* cr) {
    cairo_save(cr);
    switch (cat) {
    case 0: DrawSkinPart(index, slot, cr); break;
    case 1: DrawHair(index, slot, cr); break;
    case 2: if (slot == "eyes") DrawEyes(index, cr); break;
    case 3: DrawDress(index, slot, cr); break;
    case 4: DrawTop(index, slot, cr); break;
    case 5: DrawCoat(index, slot, cr); break;
    case 6: DrawBottom(index, slot, cr); break;
    case 7: DrawSocks(index, slot, cr); break;
    case 8: DrawShoes(index, slot, cr); break;
    case 9: DrawHeadAccessory(index, slot, cr); break;
    case 10: DrawAccessory(index, slot, cr); break;
    case 11: DrawHand(index, slot, cr); break;
    default: break;
    }
    cairo_restore(cr);
}

}  // namespace contentgen::wardrobe
