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

// A limb through three joints as one smooth outline: widths at each joint, rounded at both ends.
void JointedLimb(cairo_t* cr, const double (&x)[3], const double (&y)[3], const double (&w)[3]) {
    auto side = [&](int k, double s, double& px, double& py) {
        int a = k == 0 ? 0 : k - 1, b = k == 0 ? 1 : k;
        double dx = x[b] - x[a], dy = y[b] - y[a], len = std::hypot(dx, dy);
        px = x[k] + (-dy / len) * s * w[k] / 2;
        py = y[k] + (dx / len) * s * w[k] / 2;
    };
    double p[3][2], q[3][2];
    for (int k = 0; k < 3; ++k) {
        side(k, 1, p[k][0], p[k][1]);
        side(k, -1, q[k][0], q[k][1]);
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0][0], p[0][1]);
    cairo_curve_to(cr, p[0][0], (p[0][1] + p[1][1]) / 2, p[1][0], p[1][1] - 20, p[1][0], p[1][1]);
    cairo_curve_to(cr, p[1][0], p[1][1] + 20, p[2][0], (p[1][1] + p[2][1]) / 2, p[2][0], p[2][1]);
    double a = std::atan2(y[2] - y[1], x[2] - x[1]);
    cairo_arc_negative(cr, x[2], y[2], w[2] / 2, a + M_PI / 2, a - M_PI / 2);
    cairo_curve_to(cr, q[2][0], (q[1][1] + q[2][1]) / 2, q[1][0], q[1][1] + 20, q[1][0], q[1][1]);
    cairo_curve_to(cr, q[1][0], q[1][1] - 20, q[0][0], (q[0][1] + q[1][1]) / 2, q[0][0], q[0][1]);
    double a0 = std::atan2(y[1] - y[0], x[1] - x[0]);
    cairo_arc_negative(cr, x[0], y[0], w[0] / 2, a0 - M_PI / 2, a0 + M_PI / 2);
    cairo_close_path(cr);
}

void DrawSkinPart(int index, const std::string& slot, cairo_t* cr) {
    Col skin = Hex(kSkinTones[index % 10]);
    Col ink = Dark(skin, 0.35);
    // Cel shading under one light from the upper left: the base tone, a shadow band on the side
    // away from the light, then one outline weight over both.
    // The shadow is the shape itself; the lit tone is the shape moved towards the light, so a
    // crescent of shadow stays on the far edge.
    auto fill = [&](double shift) {
        cairo_path_t* path = cairo_copy_path(cr);
        Set(cr, Dark(skin, 0.09));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_translate(cr, -shift, -shift * 0.6);
        cairo_append_path(cr, path);
        Set(cr, skin);
        cairo_fill(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
        cairo_path_destroy(path);
        Set(cr, ink);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    };
    if (slot == "head") {
        Ellipse(cr, 108, 172, 14, 18);
        Ellipse(cr, 292, 172, 14, 18);
        fill(4);
        Ellipse(cr, kHeadX, kHeadY, kHeadRx, kHeadRy);
        fill(9);
    } else if (slot == "body") {
        // A neck that widens into the shoulders, with the chin's shadow across its top.
        cairo_move_to(cr, 189, 236);
        cairo_line_to(cr, 211, 236);
        cairo_curve_to(cr, 211, 262, 214, 276, 232, 286);
        cairo_line_to(cr, 168, 286);
        cairo_curve_to(cr, 186, 276, 189, 262, 189, 236);
        cairo_close_path(cr);
        fill(4);
        TorsoPath(cr, kShoulderY, kHipY + 4, 0);
        fill(6);
        Ellipse(cr, 200, 250, 14, 7);
        Set(cr, Dark(skin, 0.16));
        cairo_fill(cr);
    } else if (slot == "armL" || slot == "armR") {
        bool r = slot == "armR";
        auto X = [&](double x) { return r ? Mirror(x) : x; };
        // Shoulder, elbow a little out, wrist; the forearm tapers to the wrist.
        const double ax[3] = {X(150), X(141), X(136)}, ay[3] = {292, 372, 446}, aw[3] = {29, 21, 16};
        JointedLimb(cr, ax, ay, aw);
        fill(4);
        // A hand: the palm and closed fingers, the thumb on the side towards the body.
        double hx = X(134), s = r ? -1 : 1;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, hx - 9 * s, 446);
        cairo_curve_to(cr, hx - 15 * s, 458, hx - 12 * s, 476, hx - 2 * s, 480);
        cairo_curve_to(cr, hx + 8 * s, 482, hx + 12 * s, 470, hx + 10 * s, 460);
        cairo_curve_to(cr, hx + 17 * s, 458, hx + 17 * s, 450, hx + 9 * s, 448);
        cairo_close_path(cr);
        fill(3);
        cairo_set_line_width(cr, 1.4);
        Set(cr, ink);
        cairo_move_to(cr, hx - 8 * s, 468);
        cairo_line_to(cr, hx + 4 * s, 470);
        cairo_stroke(cr);
    } else if (slot == "legL" || slot == "legR") {
        bool r = slot == "legR";
        auto X = [&](double x) { return r ? Mirror(x) : x; };
        // Hip, knee, ankle: a full thigh, a slim knee, the calf's curve, a fine ankle.
        const double lx[3] = {X(180), X(179), X(177)}, ly[3] = {436, 566, 694}, lw[3] = {46, 28, 19};
        JointedLimb(cr, lx, ly, lw);
        fill(5);
        // A foot seen from the front: narrow at the ankle, rounded at the toes.
        double fx = X(176);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, fx - 9, 694);
        cairo_curve_to(cr, fx - 18, 706, fx - 16, 724, fx, 726);
        cairo_curve_to(cr, fx + 16, 724, fx + 18, 706, fx + 9, 694);
        cairo_close_path(cr);
        fill(3);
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
    // Each of the six cuts comes wider or narrower, taller or rounder, set closer or wider apart.
    const double kW[6] = {1, 0.88, 1.12, 0.94, 1.06, 0.82}, kH[6] = {1, 1.12, 0.88, 0.84, 1.14, 0.96};
    const int v = (index / 6) % 6;
    rx *= kW[v];
    ry *= kH[v];
    const double apart = (v % 3 - 1) * 5.0;
    for (int side = 0; side < 2; ++side) {
        double cx = side ? 236 + apart : 164 - apart, cy = 176;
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
    // bob, long, twin tails, ponytail, waves, buns, braids, pixie, side tail, curls, half up,
    // low bun, hime cut; each in three lengths
    int back = index % 13, v = index / 13;
    int fringe = (index / 13 + index) % 4;   // straight, side, parted, wispy
    // The outline goes under the fill, so overlapping locks and curls read as one mass with one
    // edge; a shine band and a few strand lines on top.
    auto hairFill = [&] {
        cairo_path_t* p = cairo_copy_path(cr);
        Set(cr, Dark(c, 0.4));
        cairo_set_line_width(cr, 5);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        Set(cr, c);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_set_line_width(cr, 9);
        Set(cr, Light(c, 0.35));
        cairo_new_path(cr);
        cairo_arc(cr, kHeadX, kHeadY + 10, 80, M_PI * 1.15, M_PI * 1.45);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 1.6);
        Col strand = Dark(c, 0.18);
        strand.a = 0.7;
        Set(cr, strand);
        for (int k = 0; k < 5; ++k) {
            double x = 130 + k * 35;
            cairo_move_to(cr, x, 110);
            cairo_curve_to(cr, x - 10, 200, x + 8, 300, x - 4, 460);
        }
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_path_destroy(p);
    };
    if (slot == "hairBack") {
        // Each style comes in three lengths or volumes; v is 0, 1 or 2.
        const double L = v;
        switch (back) {
        case 0:   // bob, chin to shoulder
            RoundRect(cr, 100 - L * 4, 110, 200 + L * 8, 160 + L * 40, 60);
            break;
        case 1:   // long straight
            RoundRect(cr, 98, 100, 204, 290 + L * 70, 70);
            break;
        case 2:   // twin tails
            RoundRect(cr, 104, 110, 192, 150, 60);
            Limb(cr, 95, 150, 50, 70 - L * 16, 330 + L * 60, 34 + L * 6);
            Limb(cr, 305, 150, 50, 330 + L * 16, 330 + L * 60, 34 + L * 6);
            break;
        case 3:   // high ponytail
            RoundRect(cr, 104, 110, 192, 140, 60);
            Limb(cr, 270, 80, 46, 300 + L * 16, 250 + L * 70, 26 + L * 8);
            break;
        case 4: {  // long waves
            double n = 4 + L;
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 110, 120);
            for (int k = 0; k <= n; ++k) cairo_line_to(cr, 96 + (k % 2) * 16, 150 + k * 48);
            double bot = 150 + n * 48;
            cairo_curve_to(cr, 150, bot + 40, 250, bot + 40, 290, bot);
            for (int k = static_cast<int>(n); k >= 0; --k) cairo_line_to(cr, 304 - (k % 2) * 16, 150 + k * 48);
            cairo_line_to(cr, 290, 120);
            cairo_close_path(cr);
            break;
        }
        case 5: {  // space buns over a short back
            double r = 28 + L * 8;
            RoundRect(cr, 106, 110, 188, 130 + L * 30, 60);
            Circle(cr, 120, 80 - L * 4, r);
            Circle(cr, 280, 80 - L * 4, r);
            break;
        }
        case 6:   // two braids
            RoundRect(cr, 104, 110, 192, 150, 60);
            for (int k = 0; k < 4 + 2 * v; ++k) {
                Circle(cr, 112 - k * 2, 250 + k * 26, 16 - k * 0.8);
                Circle(cr, 288 + k * 2, 250 + k * 26, 16 - k * 0.8);
            }
            break;
        case 7:   // pixie: close to the head, a little volume at the crown
            Ellipse(cr, 200, 150 - L * 6, 104 + L * 4, 96 + L * 10);
            break;
        case 8:   // side ponytail over the left shoulder
            RoundRect(cr, 104, 110, 192, 140, 60);
            Limb(cr, 108, 170, 52, 86 - L * 10, 300 + L * 60, 30 + L * 6);
            Circle(cr, 108, 176, 24);
            break;
        case 9: {  // big curls
            double r = 112 + L * 12;
            for (int k = 0; k < 12; ++k) {
                double a = k * M_PI / 6;
                Circle(cr, 200 + std::cos(a) * r * 0.82, 170 + std::sin(a) * r * 0.78, 30 + L * 3);
            }
            Ellipse(cr, 200, 170, r * 0.86, r * 0.8);
            break;
        }
        case 10:   // half up: a top knot over long hair
            RoundRect(cr, 100, 104, 200, 250 + L * 60, 64);
            Circle(cr, 200, 54, 26 + L * 4);
            break;
        case 11:   // low bun at the nape, or two low pigtails
            RoundRect(cr, 104, 110, 192, 140, 60);
            if (v == 1) {
                Circle(cr, 112, 252, 26);
                Circle(cr, 288, 252, 26);
            } else {
                Circle(cr, 200, 262, 34 + L * 4);
            }
            break;
        default:   // hime cut: side locks at the chin, straight length behind
            RoundRect(cr, 98, 100, 204, 250 + L * 80, 24);
            cairo_rectangle(cr, 92, 150, 30, 120);
            cairo_rectangle(cr, 278, 150, 30, 120);
            break;
        }
        hairFill();
        if (back == 2) {   // bobbles
            Circle(cr, 93, 160, 11);
            Circle(cr, 307, 160, 11);
            Solid(cr, FabricCol(index, 8));
        }
        if (back == 10) {   // a scrunchie round the top knot
            Ellipse(cr, 200, 80, 20, 7);
            Solid(cr, FabricCol(index, 8));
        }
        return;
    }
    if (slot != "hairFront") return;
    // A cap over the skull, tapered locks framing the face and a fringe of soft clumps.
    double sideY = back == 0 || back == 12 ? 262 : back == 7 ? 200 : 222;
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

void DrawTop(int index, const std::string& slot, cairo_t* cr) {
    Col c = index == 0 ? Hex(0xfff7f0) : index == 1 ? Hex(0xff9ec7) : FabricCol(index, 21);
    Col acc = AccentFor(c, index);
    Pattern p = index <= 1 ? (index == 1 ? Pattern::Dots : Pattern::Plain) : PatternFor(index, 21);
    // Sleeves: none, short, puff, long, off the shoulder, bell. Hems: crop, waist, hip, tunic.
    int sleeves = index % 6;
    const double kHems[4] = {352, 396, 430, 468};
    double hem = index == 0 ? 420 : kHems[(index / 6 + index / 12) % 4];
    bool peplum = index % 5 == 3 && hem < 440;
    int neck = Hash(index, 23) % 4;
    if (slot == "top") {
        if (peplum) {   // a flared frill below the waist
            SkirtPath(cr, hem - 24, hem + 26, 22, true);
            Fabric(cr, c, p, acc);
        }
        if (sleeves == 0 || sleeves == 4) {
            // Tank (two straps) or off the shoulder (a ruffled band): a body from the chest down.
            cairo_push_group(cr);
            TorsoPath(cr, 296, hem, 3);
            Fabric(cr, c, p, acc);
            if (sleeves == 0) {
                cairo_rectangle(cr, 160, 276, 12, 24);
                cairo_rectangle(cr, 228, 276, 12, 24);
                Solid(cr, c, 2);
            } else {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 126, 292);
                for (int k = 0; k < 8; ++k) {
                    double x0 = 126 + k * 18.5, x1 = x0 + 18.5;
                    cairo_curve_to(cr, x0 + 2, 322, x1 - 2, 322, x1, 310);
                }
                cairo_line_to(cr, 274, 292);
                cairo_curve_to(cr, 240, 284, 160, 284, 126, 292);
                cairo_close_path(cr);
                Fabric(cr, Light(c, 0.25), Pattern::Plain, acc, 2);
            }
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
    case 4: {   // off the shoulder: a puff below the band
        double x = right ? Mirror(140) : 140;
        Ellipse(cr, x, 322, 20, 17);
        Fabric(cr, Light(c, 0.25), Pattern::Plain, acc, 2);
        break;
    }
    case 5: {   // bell sleeve: narrow above the elbow, a wide flared cuff
        ArmPath(cr, right, 288, 410, 36, 30);
        Fabric(cr, c, p, acc);
        double x0 = right ? Mirror(140) : 140, x1 = right ? Mirror(133) : 133, s = right ? -1 : 1;
        cairo_move_to(cr, x0 - 15 * s, 404);
        cairo_line_to(cr, x0 + 15 * s, 404);
        cairo_line_to(cr, x1 + 28 * s, 452);
        cairo_curve_to(cr, x1 + 10 * s, 460, x1 - 10 * s, 460, x1 - 28 * s, 452);
        cairo_close_path(cr);
        Fabric(cr, Light(c, 0.15), Pattern::Plain, acc, 2);
        break;
    }
    default: break;
    }
}

void DrawBottom(int index, const std::string& slot, cairo_t* cr) {
    if (slot != "bottom") return;
    Col c = index == 0 ? Hex(0x8fb6e8) : index == 1 ? Hex(0xa7d8ff) : FabricCol(index, 31);
    Col acc = AccentFor(c, index);
    Pattern p = index <= 1 ? Pattern::Plain : PatternFor(index, 31);
    // shorts, skirt, pleated skirt, trousers, tutu, culottes, tiered skirt; v picks the length
    int kind = index % 7, v = index / 7;
    switch (kind) {
    case 0: {
        double hem = 470 + v * 30, out = v * 6;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 158, 378); cairo_line_to(cr, 242, 378);
        cairo_line_to(cr, 248 + out, hem); cairo_line_to(cr, 204, hem + 4); cairo_line_to(cr, 200, 440);
        cairo_line_to(cr, 196, hem + 4); cairo_line_to(cr, 152 - out, hem); cairo_close_path(cr);
        Fabric(cr, c, p, acc);
        if (v == 1) {   // rolled cuffs
            cairo_rectangle(cr, 151, hem - 12, 50, 12);
            cairo_rectangle(cr, 199, hem - 12, 50, 12);
            Solid(cr, Dark(c, 0.1), 2);
        }
        break;
    }
    case 1:
    case 2: {
        double hem = 460 + v * 50 + (kind == 2) * 24;
        double flare = 22 + v * 14 + (kind == 1) * 10;
        SkirtPath(cr, 376, hem, flare, kind == 1 && v % 2 == 1);
        Fabric(cr, c, p, acc);
        if (kind == 2) {
            cairo_set_line_width(cr, 2);
            Set(cr, Ink(c));
            for (int k = -3; k <= 3; ++k) {
                cairo_move_to(cr, 200 + k * 11, 384);
                cairo_line_to(cr, 200 + k * (48 + flare) / 3.3, hem);
            }
            cairo_stroke(cr);
        }
        break;
    }
    case 3: {
        const double hems[4] = {600, 690, 650, 690};
        double hem = hems[v], wide = v >= 2 ? 16 : v * 4;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 158, 378); cairo_line_to(cr, 242, 378);
        cairo_line_to(cr, 244 + wide, hem); cairo_line_to(cr, 206 - wide * 0.3, hem);
        cairo_line_to(cr, 200, 450); cairo_line_to(cr, 194 + wide * 0.3, hem);
        cairo_line_to(cr, 156 - wide, hem); cairo_close_path(cr);
        Fabric(cr, c, p, acc);
        // Seams down the legs.
        cairo_set_line_width(cr, 1.5);
        Set(cr, Ink(c));
        cairo_move_to(cr, 176, 392); cairo_line_to(cr, 176 - wide * 0.5, hem);
        cairo_move_to(cr, 224, 392); cairo_line_to(cr, 224 + wide * 0.5, hem);
        cairo_stroke(cr);
        break;
    }
    case 4: {   // tutu: layered tulle
        for (int layer = 0; layer < 2 + v % 2 + v / 2; ++layer) {
            SkirtPath(cr, 376, 440 + layer * 12 + v * 10, 70 - layer * 12 + v * 6, true);
            Col lc = Light(c, 0.15 * layer);
            lc.a = 0.92;
            Fabric(cr, lc, layer == 2 ? p : Pattern::Plain, acc, 1.8);
        }
        break;
    }
    case 5: {   // culottes: wide legs to mid calf
        double hem = 540 + v * 40, wide = 22 + v * 8;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 158, 378); cairo_line_to(cr, 242, 378);
        cairo_line_to(cr, 248 + wide, hem); cairo_line_to(cr, 204, hem + 4); cairo_line_to(cr, 200, 452);
        cairo_line_to(cr, 196, hem + 4); cairo_line_to(cr, 152 - wide, hem); cairo_close_path(cr);
        Fabric(cr, c, p, acc);
        break;
    }
    default: {   // tiered: each tier wider than the one above
        double tier = 34 + v * 10;
        for (int k = 2; k >= 0; --k) {
            double top = 376 + k * tier * 0.8;
            SkirtPath(cr, top, top + tier + 6, 10 + k * 16, false);
            Fabric(cr, k % 2 ? Light(c, 0.2) : c, k == 1 ? p : Pattern::Plain, acc, 2);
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
    int cut = index % 5, v = index / 5;   // long coat, bolero, hoodie, trench, cape; v: length
    double hem = cut == 1 ? 340 + v * 14 : cut == 2 ? 404 + v * 22 : 430 + v * 64;
    double flare = (hem - 440) * (cut == 3 ? 0.2 : 0.12);
    if (cut == 4) {   // cape: no sleeves, a round collar and a wide swing
        if (slot == "coatBack") {
            cairo_move_to(cr, 160, 272);
            cairo_line_to(cr, 240, 272);
            cairo_curve_to(cr, 280, 300, 300 + v * 10, hem - 60, 304 + v * 14, hem - 20);
            cairo_line_to(cr, 96 - v * 14, hem - 20);
            cairo_curve_to(cr, 100 - v * 10, hem - 60, 120, 300, 160, 272);
            cairo_close_path(cr);
            Fabric(cr, Dark(c, 0.15), p, acc);
        } else if (slot == "coat") {
            for (int side = 0; side < 2; ++side) {
                auto X = [&](double x) { return side ? Mirror(x) : x; };
                cairo_move_to(cr, X(196), 276);
                cairo_curve_to(cr, X(150), 280, X(112 - v * 10), hem - 80, X(98 - v * 14), hem - 20);
                cairo_line_to(cr, X(150), hem - 10);
                cairo_curve_to(cr, X(170), 380, X(186), 330, X(196), 276);
                cairo_close_path(cr);
                Fabric(cr, c, p, acc);
            }
            Ellipse(cr, 200, 284, 46, 16);
            Solid(cr, Light(c, 0.35), 2);
            Circle(cr, 200, 300, 6);
            Solid(cr, Hex(0xffd166), 1.5);
        }
        return;
    }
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
    // A bolero's sleeves run from puffs to three quarters; a hoodie's may be pushed up.
    double end = cut == 1 ? 330 + v * 24 : cut == 2 && v % 2 ? 404 : 446;
    double w0 = cut == 1 && v == 0 ? 50 : 42;
    ArmPath(cr, right, 286, end, w0, 36);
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
    // Ankle, crew, calf, knee and over the knee; each with a plain, ruffled, bowed or folded top.
    const double kTops[5] = {658, 610, 548, 478, 418};
    double top = kTops[index % 5];
    int cuff = (index / 5) % 4;
    Pattern p = index % 4 == 0 ? Pattern::Hstripes : index % 4 == 1 ? Pattern::Dots : index % 4 == 2 ? Pattern::Plain : Pattern::Hearts;
    double fx = right ? Mirror(175) : 175, out = right ? 1 : -1;
    auto legX = [&](double y) { double x = 180 - (y - 436) / 264 * 2; return right ? Mirror(x) : x; };
    auto legW = [](double y) { return 46 - (y - 436) / 264 * 16; };
    cairo_push_group(cr);
    // Slouchy warmers gather in rings down a wider leg.
    LegPath(cr, right, top, kAnkleY, cuff == 3 ? 16 : 3);
    Fabric(cr, c, p, acc);
    if (cuff == 3)
        for (double y = top + 30; y < kAnkleY - 10; y += 34) {
            LegPath(cr, right, y, y + 6, 20);
            Solid(cr, Dark(c, 0.08), 1.5);
        }
    Ellipse(cr, fx, 716, 25, 15);
    Fabric(cr, c, p == Pattern::Hstripes ? Pattern::Plain : p, acc);
    double x = legX(top), w = legW(top) / 2 + 2;
    switch (cuff) {
    case 1:   // lace ruffle standing out round the top
        for (int k = 0; k < 5; ++k) Circle(cr, x - w - 10 + k * (w + 10) / 2, top + 2, 12);
        Solid(cr, Hex(0xffffff), 1.5);
        break;
    case 2:   // a big bow on the outer side
        cairo_move_to(cr, x + out * w, top + 10);
        cairo_line_to(cr, x + out * (w + 34), top - 14);
        cairo_line_to(cr, x + out * (w + 34), top + 34);
        cairo_close_path(cr);
        Solid(cr, acc.a < 1 ? Dark(c, 0.3) : acc, 1.5);
        LegPath(cr, right, top, top + 8, 4);
        Solid(cr, Dark(c, 0.1), 1.5);
        break;
    case 3:   // a deep folded band
        LegPath(cr, right, top, top + 26, 22);
        Solid(cr, Light(c, 0.2), 1.5);
        break;
    default:
        LegPath(cr, right, top, top + 8, 4);
        Solid(cr, Dark(c, 0.1), 1.5);
        break;
    }
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
}

void DrawShoes(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;
    bool right = slot == "shoesR";
    if (slot != "shoesL" && !right) return;
    Col c = FabricCol(index, 71);
    // sneaker, mary jane, knee boot, pump, sandal, ankle boot, ballet flat, platform, rain boot,
    // over-knee boot, loafer, bunny slipper; v (0..2) raises a shaft, a heel or a sole
    int kind = (index - 1) % 12, v = (index - 1) / 12;
    double fx = right ? Mirror(175) : 175;
    double toe = right ? 6 : -6, s = right ? 1 : -1;
    cairo_translate(cr, fx, 714);
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -fx, -714);
    auto shaft = [&](double top, double e, Col col) {
        LegPath(cr, right, top, kAnkleY, e);
        Solid(cr, col);
    };
    switch (kind) {
    case 0:   // sneaker, low to high top
        if (v > 0) shaft(700 - v * 16, 6, c);
        Ellipse(cr, fx + toe, 714, 25, 16);
        Solid(cr, c);
        cairo_rectangle(cr, fx + toe - 25, 720, 50, 9);
        Solid(cr, Hex(0xffffff), 2);
        Circle(cr, fx, 706, 4);
        Solid(cr, Hex(0xffffff), 1);
        break;
    case 1:   // mary jane with a strap
        Ellipse(cr, fx + toe, 716, 24 - v * 2, 14);
        Solid(cr, c);
        cairo_rectangle(cr, fx - 16, 698 - v * 6, 32, 6);
        Solid(cr, Dark(c, 0.2), 1.5);
        Circle(cr, fx + 10, 701 - v * 6, 3.5 + v);
        Solid(cr, Hex(0xffd166), 1);
        if (v == 2) { Heart(cr, fx + toe * 2, 712, 9); Solid(cr, Light(c, 0.5), 1); }
        break;
    case 2:   // knee boot with a turned cuff
        shaft(630 - v * 24, 8, c);
        Ellipse(cr, fx + toe, 716, 25, 15);
        Solid(cr, c);
        LegPath(cr, right, 630 - v * 24, 642 - v * 24, 10 + v * 4);
        Solid(cr, Light(c, 0.3), 2);
        break;
    case 3:   // pump on a heel
        Ellipse(cr, fx + toe, 712, 22, 12);
        Solid(cr, c);
        cairo_rectangle(cr, fx - toe * 2.2 - 3, 716, 6, 12 + v * 6);
        Solid(cr, Dark(c, 0.2), 1.5);
        Heart(cr, fx + toe, 706, 6 + v * 3);
        Solid(cr, Light(c, 0.5), 1);
        break;
    case 4:   // sandal with crossed straps
        cairo_rectangle(cr, fx - 20 + toe, 722, 42, 7 + v * 4);
        Solid(cr, Dark(c, 0.15), 1.5);
        cairo_set_line_width(cr, 5);
        Set(cr, c);
        cairo_move_to(cr, fx - 16, 712); cairo_line_to(cr, fx + 16, 712);
        cairo_move_to(cr, fx - 12, 700); cairo_line_to(cr, fx + 12, 724);
        if (v > 0) { cairo_move_to(cr, fx - 12, 692 - v * 12); cairo_line_to(cr, fx + 12, 692 - v * 12); }
        cairo_stroke(cr);
        Flower(cr, fx + toe, 710, 9, Light(c, 0.4), Hex(0xffd166));
        break;
    case 5:   // ankle boot with laces
        shaft(674 - v * 10, 7, c);
        Ellipse(cr, fx + toe * 1.4, 716, 27, 15);
        Solid(cr, c);
        cairo_rectangle(cr, fx + toe * 1.4 - 27, 724, 54, 6 + v * 3);
        Solid(cr, Dark(c, 0.35), 1.5);
        for (int k = 0; k < 3; ++k) { cairo_move_to(cr, fx - 6, 684 + k * 8 - v * 4); cairo_line_to(cr, fx + 6, 684 + k * 8 - v * 4); }
        cairo_set_line_width(cr, 2);
        Set(cr, Hex(0xffffff));
        cairo_stroke(cr);
        break;
    case 6:   // ballet flat, ribbons tied up the ankle
        Ellipse(cr, fx + toe, 718, 23, 11);
        Solid(cr, c);
        cairo_set_line_width(cr, 3);
        Set(cr, Light(c, 0.2));
        for (int k = 0; k <= v + 1; ++k) {
            cairo_move_to(cr, fx - 11, 712 - k * 16);
            cairo_line_to(cr, fx + 11, 700 - k * 16);
        }
        cairo_stroke(cr);
        break;
    case 7:   // platform: a tall sole
        Ellipse(cr, fx + toe, 706, 23, 13);
        Solid(cr, c);
        RoundRect(cr, fx + toe - 25, 712, 50, 14 + v * 8, 5);
        Solid(cr, Hex(0xfdf6ee), 2);
        break;
    case 8:   // rain boot, rounded and shiny
        RoundRect(cr, fx - 21 - v * 3, 644 - v * 18, 42 + v * 6, 80 + v * 18, 12);
        Solid(cr, c);
        Ellipse(cr, fx + toe, 720, 27, 12);
        Solid(cr, c);
        Ellipse(cr, fx - 8, 672 - v * 10, 4, 14);
        Set(cr, Hex(0xffffff, 0.55));
        cairo_fill(cr);
        break;
    case 9:   // over-the-knee boot
        shaft(540 - v * 30, 6 + v * 2, c);
        Ellipse(cr, fx + toe, 716, 24, 14);
        Solid(cr, c);
        cairo_rectangle(cr, fx - toe * 2.2 - 3, 718, 6, 12);
        Solid(cr, Dark(c, 0.3), 1.5);
        break;
    case 10:   // loafer with a bow or a tassel
        Ellipse(cr, fx + toe, 716, 26, 13);
        Solid(cr, c);
        cairo_rectangle(cr, fx + toe - 26, 722, 52, 6);
        Solid(cr, Dark(c, 0.3), 1.5);
        cairo_move_to(cr, fx + toe, 704); cairo_line_to(cr, fx + toe - 14 - v * 5, 694 - v * 4); cairo_line_to(cr, fx + toe - 14 - v * 5, 714 + v * 4); cairo_close_path(cr);
        cairo_move_to(cr, fx + toe, 704); cairo_line_to(cr, fx + toe + 14 + v * 5, 694 - v * 4); cairo_line_to(cr, fx + toe + 14 + v * 5, 714 + v * 4); cairo_close_path(cr);
        Solid(cr, Hex(0xe85d75), 1.5);
        break;
    default:   // bunny slipper, ears up
        Ellipse(cr, fx + toe, 714, 27, 17);
        Solid(cr, Hex(0xfdf6ee));
        for (int e = -1; e <= 1; e += 2) {
            Ellipse(cr, fx + toe + e * 9 + s * 2, 690 - v * 6, 6, 16 + v * 5);
            Solid(cr, Hex(0xfdf6ee), 2);
        }
        Circle(cr, fx + toe * 2.5, 712, 4);
        Solid(cr, c, 1);
        break;
    }
}

void DrawHeadAccessory(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "headAccessory") return;
    Col c = FabricCol(index, 81);
    // bow, crown, beret, headband, flower crown, cat ears, tiara, sun hat, witch hat, cap, beanie,
    // bunny ears; the second of each pair (v = 1) is another cut of it
    int kind = (index - 1) % 12, v = (index - 1) / 12;
    switch (kind) {
    case 0:
        if (v == 0) {   // a bow on the side of the head
            cairo_move_to(cr, 262, 82); cairo_line_to(cr, 300, 58); cairo_line_to(cr, 300, 106); cairo_close_path(cr);
            cairo_move_to(cr, 262, 82); cairo_line_to(cr, 224, 58); cairo_line_to(cr, 224, 106); cairo_close_path(cr);
        } else {        // a big bow on top with long tails
            cairo_move_to(cr, 200, 60); cairo_curve_to(cr, 160, 10, 120, 30, 130, 70); cairo_curve_to(cr, 140, 96, 180, 80, 200, 60);
            cairo_move_to(cr, 200, 60); cairo_curve_to(cr, 240, 10, 280, 30, 270, 70); cairo_curve_to(cr, 260, 96, 220, 80, 200, 60);
            cairo_move_to(cr, 194, 64); cairo_line_to(cr, 170, 130); cairo_line_to(cr, 184, 126); cairo_line_to(cr, 200, 66);
            cairo_move_to(cr, 206, 64); cairo_line_to(cr, 230, 130); cairo_line_to(cr, 216, 126); cairo_line_to(cr, 200, 66);
        }
        Fabric(cr, c, index % 2 ? Pattern::Dots : Pattern::Plain, AccentFor(c, index));
        Circle(cr, v ? 200 : 262, v ? 62 : 82, 9);
        Solid(cr, Dark(c, 0.15), 2);
        break;
    case 1: {   // crown: five tall points or three low ones
        int n = v ? 3 : 5;
        double hgt = v ? 26 : 56;
        cairo_move_to(cr, 150, 90);
        for (int k = 0; k <= 2 * n; ++k) {
            double x = 150 + k * 100.0 / (2 * n);
            cairo_line_to(cr, x, k % 2 ? 90 - hgt * 0.45 : 90 - hgt);
        }
        cairo_line_to(cr, 250, 90);
        cairo_close_path(cr);
        Solid(cr, Hex(0xffd166));
        for (int k = 0; k < 3; ++k) Circle(cr, 170 + k * 30, 78, 6);
        Solid(cr, c, 1.5);
        break;
    }
    case 2:   // beret, flat or tilted and full
        if (v == 0) Ellipse(cr, 190, 76, 90, 30);
        else {
            cairo_save(cr);
            cairo_translate(cr, 226, 70);
            cairo_rotate(cr, 0.3);
            Ellipse(cr, 0, 0, 84, 40);
            cairo_restore(cr);
        }
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        Circle(cr, v ? 240 : 190, v ? 30 : 46, 7);
        Solid(cr, Dark(c, 0.2));
        break;
    case 3:   // headband, with a heart or a big side bow
        cairo_set_line_width(cr, 14);
        cairo_arc(cr, kHeadX, kHeadY + 8, 98, M_PI * 1.12, M_PI * 1.88);
        Set(cr, c);
        cairo_stroke(cr);
        if (v == 0) { Heart(cr, 250, 82, 14); Solid(cr, AccentFor(c, 0)); }
        else {
            cairo_move_to(cr, 130, 96); cairo_line_to(cr, 96, 60); cairo_line_to(cr, 92, 118); cairo_close_path(cr);
            cairo_move_to(cr, 130, 96); cairo_line_to(cr, 150, 52); cairo_line_to(cr, 166, 96); cairo_close_path(cr);
            Solid(cr, AccentFor(c, 0));
        }
        break;
    case 4:   // flower crown: a ring of small flowers, or three big blooms on one side
        if (v == 0)
            for (int k = 0; k < 7; ++k) {
                double a = M_PI * (1.12 + k * 0.76 / 6);
                Flower(cr, kHeadX + std::cos(a) * 96, kHeadY + 8 + std::sin(a) * 96, 16,
                       k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
            }
        else
            for (int k = 0; k < 3; ++k)
                Flower(cr, 250 + k * 18, 70 + k * 34, 26 - k * 4, k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
        break;
    case 5:   // cat ears, pointed or round (bear)
        for (int side = 0; side < 2; ++side) {
            double sx = side ? 1 : -1;
            if (v == 0) {
                cairo_move_to(cr, 200 + sx * 40, 78); cairo_line_to(cr, 200 + sx * 78, 30); cairo_line_to(cr, 200 + sx * 92, 98);
                cairo_close_path(cr);
                Solid(cr, c);
                cairo_move_to(cr, 200 + sx * 52, 80); cairo_line_to(cr, 200 + sx * 76, 46); cairo_line_to(cr, 200 + sx * 84, 90);
                cairo_close_path(cr);
            } else {
                Circle(cr, 200 + sx * 70, 62, 30);
                Solid(cr, c);
                Circle(cr, 200 + sx * 70, 64, 16);
            }
            Solid(cr, Hex(0xffc8dd), 0);
        }
        break;
    case 6:   // tiara, a low arch or a tall spire
        cairo_move_to(cr, 156, 86);
        cairo_curve_to(cr, 170, 60, 185, v ? 20 : 52, 200, v ? 4 : 40);
        cairo_curve_to(cr, 215, v ? 20 : 52, 230, 60, 244, 86);
        cairo_close_path(cr);
        Solid(cr, Hex(0xe6e9f5));
        Circle(cr, 200, v ? 44 : 62, 8);
        Solid(cr, c, 1.5);
        break;
    case 7:   // sun hat, wide brim; the second with ribbon tails
        Ellipse(cr, 200, 84, 150, 28);
        Fabric(cr, Hex(0xf3dca4), Pattern::Plain, c);
        Ellipse(cr, 200, 62, 78, 40);
        Fabric(cr, Hex(0xf3dca4), Pattern::Plain, c);
        cairo_rectangle(cr, 122, 68, 156, 14);
        Solid(cr, c, 2);
        if (v) {
            cairo_move_to(cr, 270, 74); cairo_line_to(cr, 330, 170); cairo_line_to(cr, 312, 176); cairo_line_to(cr, 262, 82);
            cairo_close_path(cr);
            Solid(cr, c, 2);
        }
        break;
    case 8:   // witch hat, straight or bent point
        Ellipse(cr, 200, 88, 128, 22);
        Solid(cr, c);
        cairo_move_to(cr, 140, 84);
        if (v) cairo_curve_to(cr, 170, 30, 230, 4, 292, 30);
        else cairo_line_to(cr, 206, 4);
        cairo_line_to(cr, 260, 84);
        cairo_close_path(cr);
        Solid(cr, c);
        cairo_rectangle(cr, 146, 68, 110, 12);
        Solid(cr, Hex(0xffd166), 1.5);
        break;
    case 9:   // cap with a peak, forwards or backwards
        Ellipse(cr, 200, 78, 92, 44);
        cairo_rectangle(cr, 100, 78, 200, 20);
        Solid(cr, c);
        if (v == 0) Ellipse(cr, 250, 96, 70, 14);
        else Ellipse(cr, 120, 96, 40, 12);
        Solid(cr, Dark(c, 0.15));
        break;
    case 10:   // beanie with a pompom, or a slouchy one
        if (v == 0) {
            Ellipse(cr, 200, 70, 100, 56);
            Fabric(cr, c, Pattern::Stripes, AccentFor(c, index));
            Circle(cr, 200, 12, 22);
            Solid(cr, Hex(0xfdf6ee));
        } else {
            cairo_move_to(cr, 104, 100); cairo_curve_to(cr, 100, 20, 240, -20, 300, 40);
            cairo_curve_to(cr, 320, 60, 310, 90, 296, 100);
            cairo_close_path(cr);
            Fabric(cr, c, Pattern::Stripes, AccentFor(c, index));
        }
        cairo_rectangle(cr, 104, 90, 192, 18);
        Solid(cr, Dark(c, 0.1), 2);
        break;
    default:   // bunny ears, upright or one flopped
        for (int side = 0; side < 2; ++side) {
            double sx = side ? 1 : -1;
            cairo_save(cr);
            cairo_translate(cr, 200 + sx * 36, 60);
            cairo_rotate(cr, sx * (v && side ? 1.1 : 0.15));
            Ellipse(cr, 0, -40, 16, 52);
            Solid(cr, Hex(0xfdf6ee));
            Ellipse(cr, 0, -40, 8, 40);
            Solid(cr, Hex(0xffc8dd), 0);
            cairo_restore(cr);
        }
        cairo_set_line_width(cr, 10);
        cairo_arc(cr, kHeadX, kHeadY + 8, 98, M_PI * 1.15, M_PI * 1.85);
        Set(cr, c);
        cairo_stroke(cr);
        break;
    }
}

// A chain or cord with a dark edge, so it shows on a top of any colour.
void Cord(cairo_t* cr, double w, Col c) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w + 2.5);
    Set(cr, Hex(0x4a3340, 0.85));
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_set_line_width(cr, w);
    Set(cr, c);
    cairo_stroke(cr);
}

void DrawAccessory(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "accessory") return;
    Col c = FabricCol(index, 91);
    // pearls, pendant, scarf, bow tie, bag, belt, choker, medal, satchel, braces, tie, collar, lei;
    // the second of each pair (v = 1) is another cut of it
    int kind = (index - 1) % 13, v = (index - 1) / 13;
    const Col gold = Hex(0xd8b04a), dark = Hex(0x4a3340);
    switch (kind) {
    case 0:   // pearls: one strand at the collar, or a long double strand
        for (int strand = 0; strand <= v; ++strand) {
            double ry = 26 + strand * 34 + v * 10, rx = 34 + strand * 8;
            for (int k = 0; k < 11 + strand * 4; ++k) {
                double a = M_PI * (0.12 + k * 0.76 / (10 + strand * 4));
                Circle(cr, 200 + std::cos(a) * rx, 270 + std::sin(a) * ry, 5);
            }
            Set(cr, index % 2 ? Hex(0xfdfbf5) : Hex(0xffd166));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.8);
            Set(cr, dark);
            cairo_stroke(cr);
        }
        break;
    case 1:   // pendant: a short chain and a charm, or a long chain and a locket
        cairo_arc(cr, 200, 272, 30, M_PI * 0.15, M_PI * 0.85);
        if (v) { cairo_new_path(cr); cairo_move_to(cr, 172, 268); cairo_curve_to(cr, 176, 330, 224, 330, 228, 268); }
        Cord(cr, 2.5, gold);
        if (v) { Heart(cr, 200, 340, 20); Solid(cr, gold, 2); Heart(cr, 200, 340, 11); Solid(cr, c, 1.5); }
        else if (index % 2) { Heart(cr, 200, 306, 10); Solid(cr, c, 2); }
        else { Star(cr, 200, 306, 11, 5); Solid(cr, c, 2); }
        break;
    case 2:   // scarf: one tail, or both long tails hanging down
        Ellipse(cr, 200, 286, 50, 18);
        Fabric(cr, c, Pattern::Stripes, AccentFor(c, index));
        cairo_move_to(cr, 222, 290); cairo_line_to(cr, 244, 360 + v * 40); cairo_line_to(cr, 224, 362 + v * 40); cairo_line_to(cr, 212, 294);
        cairo_close_path(cr);
        if (v) { cairo_move_to(cr, 178, 290); cairo_line_to(cr, 166, 400); cairo_line_to(cr, 186, 402); cairo_line_to(cr, 190, 294); cairo_close_path(cr); }
        Fabric(cr, c, Pattern::Stripes, AccentFor(c, index));
        break;
    case 3: {   // bow tie, or a big ribbon bow with tails
        double w = v ? 40 : 24, h = v ? 22 : 14;
        cairo_move_to(cr, 200, 290); cairo_line_to(cr, 200 - w, 290 - h); cairo_line_to(cr, 200 - w, 290 + h); cairo_close_path(cr);
        cairo_move_to(cr, 200, 290); cairo_line_to(cr, 200 + w, 290 - h); cairo_line_to(cr, 200 + w, 290 + h); cairo_close_path(cr);
        if (v) {
            cairo_move_to(cr, 196, 292); cairo_line_to(cr, 180, 350); cairo_line_to(cr, 192, 346); cairo_close_path(cr);
            cairo_move_to(cr, 204, 292); cairo_line_to(cr, 220, 350); cairo_line_to(cr, 208, 346); cairo_close_path(cr);
        }
        Solid(cr, c);
        Circle(cr, 200, 290, 6);
        Solid(cr, Dark(c, 0.2));
        break;
    }
    case 4:   // shoulder bag on a strap, or a round bag
        cairo_move_to(cr, 166, 284); cairo_line_to(cr, 246, 410);
        Cord(cr, 4, Dark(c, 0.25));
        if (v) {
            Circle(cr, 254, 426, 30);
            Fabric(cr, c, Pattern::Flowers, AccentFor(c, index));
        } else {
            RoundRect(cr, 222, 398, 62, 50, 12);
            Fabric(cr, c, index % 2 ? Pattern::Hearts : Pattern::Plain, AccentFor(c, index));
            cairo_move_to(cr, 222, 412); cairo_curve_to(cr, 240, 432, 266, 432, 284, 412);
            Solid(cr, Dark(c, 0.12), 2);
        }
        Circle(cr, 253, 426, 5);
        Solid(cr, Hex(0xffd166), 1);
        break;
    case 5:   // belt with a buckle, or a sash with a big bow
        cairo_rectangle(cr, 162, 372, 76, 14);
        Solid(cr, c);
        if (v) {
            cairo_move_to(cr, 220, 379); cairo_line_to(cr, 250, 356); cairo_line_to(cr, 254, 402); cairo_close_path(cr);
            cairo_move_to(cr, 220, 379); cairo_line_to(cr, 236, 430); cairo_line_to(cr, 246, 424); cairo_close_path(cr);
            Solid(cr, Light(c, 0.2));
        } else {
            RoundRect(cr, 190, 369, 20, 20, 4);
            Solid(cr, Hex(0xffd166));
        }
        break;
    case 6:   // ribbon choker with a charm, or a wide lace choker
        if (v) {
            cairo_rectangle(cr, 182, 258, 36, 16);
            Fabric(cr, Hex(0x2d2b33), Pattern::Lace, Hex(0xffffff, 0.5), 1.5);
            for (int k = 0; k < 5; ++k) Circle(cr, 184 + k * 8, 276, 4);
            Solid(cr, Hex(0x2d2b33), 1);
        } else {
            cairo_rectangle(cr, 186, 262, 28, 9);
            Solid(cr, c, 1.5);
            Heart(cr, 200, 280, 8);
            Solid(cr, Hex(0xffd166), 1.5);
        }
        break;
    case 7:   // a rosette medal on a ribbon, or a star brooch
        if (v) {
            Star(cr, 226, 314, 18, 8);
            Solid(cr, Hex(0xffd166), 2);
            Circle(cr, 226, 314, 4);
            Solid(cr, c, 1);
            break;
        }
        cairo_move_to(cr, 176, 282); cairo_line_to(cr, 200, 330); cairo_line_to(cr, 224, 282);
        Cord(cr, 7, c);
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
    case 8:   // satchel on the left hip with a flap, or a small heart purse
        cairo_move_to(cr, 234, 284); cairo_line_to(cr, 150, 400);
        Cord(cr, 4, Dark(c, 0.3));
        if (v) {
            Heart(cr, 146, 414, 30);
            Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
            break;
        }
        RoundRect(cr, 118, 392, 58, 46, 8);
        Fabric(cr, c, Pattern::Checks, AccentFor(c, index));
        cairo_move_to(cr, 118, 398); cairo_line_to(cr, 176, 398); cairo_line_to(cr, 170, 420); cairo_line_to(cr, 124, 420);
        cairo_close_path(cr);
        Solid(cr, Dark(c, 0.15), 2);
        break;
    case 9:   // braces over the shoulders, or a camera on a strap
        if (v) {
            cairo_move_to(cr, 166, 282); cairo_line_to(cr, 228, 360);
            Cord(cr, 4, Dark(c, 0.3));
            RoundRect(cr, 206, 350, 50, 34, 6);
            Solid(cr, Hex(0x3d3a5c));
            Circle(cr, 231, 367, 11);
            Solid(cr, Hex(0xc9c6d6), 2);
            cairo_rectangle(cr, 212, 344, 12, 8);
            Solid(cr, Hex(0x3d3a5c), 1.5);
        } else {
            for (int side = 0; side < 2; ++side) {
                double x = side ? 226 : 174;
                cairo_rectangle(cr, x - 5, 280, 10, 100);
                Solid(cr, c, 1.5);
                Circle(cr, x, 370, 5);
                Solid(cr, Hex(0xffd166), 1.2);
            }
        }
        break;
    case 10:   // necktie, long and narrow or short and wide
        cairo_move_to(cr, 192, 276); cairo_line_to(cr, 208, 276); cairo_line_to(cr, 204, 290); cairo_line_to(cr, 196, 290);
        cairo_close_path(cr);
        cairo_move_to(cr, 196, 290); cairo_line_to(cr, 204, 290);
        cairo_line_to(cr, 212 + v * 8, 370 - v * 40); cairo_line_to(cr, 200, 384 - v * 40); cairo_line_to(cr, 188 - v * 8, 370 - v * 40);
        cairo_close_path(cr);
        Fabric(cr, c, v ? Pattern::Dots : Pattern::Stripes, AccentFor(c, index));
        break;
    case 11:   // sailor collar with a knot, or a round collar
        if (v) {
            Ellipse(cr, 180, 286, 26, 16);
            Ellipse(cr, 220, 286, 26, 16);
            Solid(cr, Hex(0xffffff), 2);
        } else {
            cairo_move_to(cr, 152, 276); cairo_line_to(cr, 248, 276); cairo_line_to(cr, 252, 318); cairo_line_to(cr, 200, 330);
            cairo_line_to(cr, 148, 318);
            cairo_close_path(cr);
            Fabric(cr, Hex(0x3d5a9c), Pattern::Plain, Hex(0xffffff));
            cairo_move_to(cr, 186, 322); cairo_line_to(cr, 214, 322); cairo_line_to(cr, 200, 352); cairo_close_path(cr);
            Solid(cr, c, 2);
        }
        break;
    default:   // flower lei round the neck, or one corsage at the chest
        if (v) {
            Flower(cr, 168, 318, 20, c, Hex(0xffd166));
            Ellipse(cr, 150, 334, 10, 6);
            Solid(cr, Hex(0x6fbf73), 1.5);
        } else {
            for (int k = 0; k < 9; ++k) {
                double a = M_PI * (0.05 + k * 0.9 / 8);
                Flower(cr, 200 + std::cos(a) * 46, 276 + std::sin(a) * 40, 12, k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
            }
        }
        break;
    }
}

void Stick(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Col c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, w + 3);
    Set(cr, Ink(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    Set(cr, c);
    cairo_stroke(cr);
}

// A balloon floats up and out beside the head, clear of the hair, on a string from the hand.
void Balloon(cairo_t* cr, double hx, double hy, int shape, Col c) {
    const double bx = hx + 72, by = hy - 268;
    cairo_set_line_width(cr, 2.2);
    Set(cr, Hex(0x6b5b73));
    cairo_move_to(cr, hx, hy);
    cairo_curve_to(cr, hx + 30, hy - 80, hx + 50, hy - 160, bx, by + 40);
    cairo_stroke(cr);
    switch (shape) {
    case 0: Ellipse(cr, bx, by, 34, 40); break;
    case 1: Heart(cr, bx, by + 4, 42); break;
    case 2: Star(cr, bx, by, 44, 22, 5); break;
    default:   // a bunch of three
        cairo_set_line_width(cr, 2.2);
        Set(cr, Hex(0x6b5b73));
        cairo_move_to(cr, bx, by + 40); cairo_line_to(cr, bx - 34, by - 10);
        cairo_move_to(cr, bx, by + 40); cairo_line_to(cr, bx + 30, by - 26);
        cairo_stroke(cr);
        Ellipse(cr, bx - 34, by - 30, 26, 31);
        Fabric(cr, Light(c, 0.3), Pattern::Plain, c);
        Ellipse(cr, bx + 30, by - 50, 24, 29);
        Fabric(cr, Hex(0xffd166), Pattern::Plain, c);
        Ellipse(cr, bx, by + 4, 27, 32);
        break;
    }
    Fabric(cr, c, Pattern::Plain, AccentFor(c, 0));
    Ellipse(cr, bx - 12, by - 14, 6, 10);
    Set(cr, Hex(0xffffff, 0.6));
    cairo_fill(cr);
}

void DrawHand(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "hand") return;
    Col c = FabricCol(index, 101);
    const double hx = Mirror(132), hy = 466;
    int kind = index - 1;
    // Balloons float on a string; everything else is gripped in the fist (the arm is drawn over it).
    if (kind == 4 || kind == 8 || kind == 15 || kind == 21) {
        Balloon(cr, hx, hy, kind == 4 ? 0 : kind == 8 ? 1 : kind == 15 ? 3 : 2, c);
        return;
    }
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, 1.45, 1.45);
    // Upright things lean out, away from the forearm; bags hang straight down.
    if (kind != 3 && kind != 18) cairo_rotate(cr, 0.55);
    cairo_translate(cr, -hx, -hy);
    switch (kind) {
    case 0:   // bouquet in paper
        cairo_move_to(cr, hx - 22, hy - 24); cairo_line_to(cr, hx + 22, hy - 24); cairo_line_to(cr, hx + 3, hy + 26); cairo_line_to(cr, hx - 3, hy + 26);
        cairo_close_path(cr);
        Fabric(cr, Hex(0xfdf3e1), Pattern::Plain, c, 2);
        for (int k = 0; k < 5; ++k) Flower(cr, hx - 20 + (k % 3) * 20, hy - 34 - (k / 3) * 16, 12, k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
        break;
    case 1:   // ice cream: the cone's tip in the fist, two scoops above
        cairo_move_to(cr, hx - 13, hy - 16); cairo_line_to(cr, hx + 13, hy - 16); cairo_line_to(cr, hx, hy + 10); cairo_close_path(cr);
        Fabric(cr, Hex(0xe0a86a), Pattern::Checks, Hex(0xb87a3e), 2);
        Circle(cr, hx, hy - 24, 15);
        Solid(cr, c);
        Circle(cr, hx, hy - 44, 12);
        Solid(cr, Light(c, 0.4));
        Circle(cr, hx + 3, hy - 58, 4);
        Solid(cr, Hex(0xe85d75), 1);
        break;
    case 2:   // star wand
        Stick(cr, hx, hy + 14, hx + 12, hy - 56, 4, Hex(0xfdfdfd));
        Star(cr, hx + 14, hy - 68, 20, 9);
        Solid(cr, Hex(0xffd166));
        break;
    case 3:   // purse hanging from the hand
        cairo_set_line_width(cr, 3);
        Set(cr, Dark(c, 0.3));
        cairo_arc(cr, hx, hy + 12, 13, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        RoundRect(cr, hx - 22, hy + 10, 44, 32, 10);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        break;
    case 5:   // swirl lollipop on a long stick
        Stick(cr, hx, hy + 12, hx, hy - 30, 3.5, Hex(0xffffff));
        Circle(cr, hx, hy - 50, 21);
        Fabric(cr, c, Pattern::Stripes, Hex(0xffffff, 0.9));
        break;
    case 6:   // teddy held by its paw
        Circle(cr, hx + 4, hy + 22, 20);
        Circle(cr, hx + 4, hy - 8, 16);
        Circle(cr, hx - 8, hy - 22, 7);
        Circle(cr, hx + 16, hy - 22, 7);
        Solid(cr, Hex(0xc9956a));
        Circle(cr, hx + 4, hy - 4, 6);
        Solid(cr, Hex(0xe8c4a0), 1);
        cairo_move_to(cr, hx - 6, hy + 8); cairo_line_to(cr, hx + 14, hy + 8); cairo_line_to(cr, hx + 4, hy + 16); cairo_close_path(cr);
        Solid(cr, c, 1);
        break;
    case 7:   // folding fan
        cairo_move_to(cr, hx, hy + 6);
        cairo_arc(cr, hx, hy + 6, 46, M_PI * 1.15, M_PI * 1.85);
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Hstripes, AccentFor(c, index));
        break;
    case 9:   // parasol with a frill
        Stick(cr, hx, hy + 14, hx - 6, hy - 70, 3, Hex(0x8a5a3b));
        cairo_move_to(cr, hx - 56, hy - 60);
        cairo_curve_to(cr, hx - 50, hy - 118, hx + 38, hy - 118, hx + 44, hy - 60);
        for (int k = 0; k < 5; ++k) {
            double x0 = hx + 44 - k * 20, x1 = x0 - 20;
            cairo_curve_to(cr, x0 - 4, hy - 50, x1 + 4, hy - 50, x1, hy - 60);
        }
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Lace, Hex(0xffffff, 0.8));
        break;
    case 10:   // hand mirror
        Stick(cr, hx, hy + 14, hx, hy - 14, 7, Hex(0xffd166));
        Ellipse(cr, hx, hy - 40, 20, 26);
        Solid(cr, Hex(0xffd166));
        Ellipse(cr, hx, hy - 40, 14, 20);
        Solid(cr, Hex(0xd6ecff), 1.5);
        break;
    case 11:   // one long-stemmed rose
        Stick(cr, hx, hy + 18, hx + 8, hy - 66, 3, Hex(0x4f9d5a));
        Ellipse(cr, hx + 18, hy - 30, 9, 5);
        Solid(cr, Hex(0x6fbf73), 1.5);
        Circle(cr, hx + 9, hy - 78, 14);
        Solid(cr, Hex(0xe85d75));
        cairo_arc(cr, hx + 9, hy - 78, 7, 0, 5);
        cairo_set_line_width(cr, 2);
        Set(cr, Dark(Hex(0xe85d75), 0.3));
        cairo_stroke(cr);
        break;
    case 12:   // cupcake on the palm
        cairo_move_to(cr, hx - 18, hy - 20); cairo_line_to(cr, hx + 18, hy - 20); cairo_line_to(cr, hx + 12, hy + 4); cairo_line_to(cr, hx - 12, hy + 4);
        cairo_close_path(cr);
        Fabric(cr, Hex(0xf7a6e0), Pattern::Stripes, Hex(0xffffff, 0.8), 2);
        Ellipse(cr, hx, hy - 26, 22, 12);
        Ellipse(cr, hx, hy - 36, 15, 10);
        Solid(cr, Hex(0xfff1f5));
        Circle(cr, hx, hy - 48, 6);
        Solid(cr, Hex(0xe85d75), 1.5);
        break;
    case 13:   // microphone
        Stick(cr, hx, hy + 20, hx, hy - 20, 9, Hex(0x3d3a5c));
        Circle(cr, hx, hy - 32, 14);
        Fabric(cr, Hex(0xc9c6d6), Pattern::Checks, Hex(0x8a87a0), 2);
        break;
    case 14:   // cotton candy cloud
        Stick(cr, hx, hy + 14, hx, hy - 26, 3, Hex(0xfdfdfd));
        for (int k = 0; k < 6; ++k) Circle(cr, hx + std::cos(k * 1.05) * 18, hy - 56 + std::sin(k * 1.05) * 16, 16);
        Solid(cr, Light(c, 0.45), 0);
        Circle(cr, hx, hy - 56, 30);
        Set(cr, Light(c, 0.45));
        cairo_fill(cr);
        break;
    case 16:   // heart wand with ribbons
        Stick(cr, hx, hy + 14, hx - 8, hy - 50, 4, Hex(0xfdfdfd));
        Heart(cr, hx - 10, hy - 64, 22);
        Solid(cr, c);
        cairo_set_line_width(cr, 3);
        Set(cr, Light(c, 0.4));
        cairo_move_to(cr, hx - 8, hy - 50); cairo_curve_to(cr, hx + 18, hy - 40, hx + 4, hy - 20, hx + 24, hy - 8);
        cairo_stroke(cr);
        break;
    case 17:   // ice lolly
        Stick(cr, hx, hy + 10, hx, hy - 14, 6, Hex(0xe0b27a));
        RoundRect(cr, hx - 14, hy - 62, 28, 48, 13);
        Fabric(cr, c, Pattern::Hstripes, Light(c, 0.5));
        break;
    case 18:   // shopping bag
        cairo_set_line_width(cr, 3);
        Set(cr, Dark(c, 0.35));
        cairo_move_to(cr, hx - 12, hy + 18); cairo_curve_to(cr, hx - 12, hy - 6, hx + 12, hy - 6, hx + 12, hy + 18);
        cairo_stroke(cr);
        cairo_move_to(cr, hx - 26, hy + 14); cairo_line_to(cr, hx + 26, hy + 14); cairo_line_to(cr, hx + 30, hy + 66); cairo_line_to(cr, hx - 30, hy + 66);
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        Heart(cr, hx, hy + 40, 12);
        Solid(cr, Hex(0xffffff), 1);
        break;
    case 19:   // bunny plush with long ears
        Ellipse(cr, hx - 7, hy - 40, 6, 18);
        Ellipse(cr, hx + 9, hy - 42, 6, 18);
        Circle(cr, hx + 1, hy - 14, 15);
        Ellipse(cr, hx + 1, hy + 18, 16, 19);
        Solid(cr, Hex(0xfdf6ee));
        Ellipse(cr, hx - 7, hy - 40, 3, 12);
        Ellipse(cr, hx + 9, hy - 42, 3, 12);
        Solid(cr, Hex(0xffc8dd), 0);
        break;
    case 20:   // a book held at its spine
        cairo_save(cr);
        cairo_translate(cr, hx, hy - 10);
        cairo_rotate(cr, -0.25);
        RoundRect(cr, -24, -34, 48, 60, 4);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        cairo_rectangle(cr, -24, -34, 8, 60);
        Solid(cr, Dark(c, 0.25), 1.5);
        Star(cr, 6, -6, 10, 4);
        Solid(cr, Hex(0xffd166), 1);
        cairo_restore(cr);
        break;
    default:   // teacup on a saucer
        Ellipse(cr, hx, hy - 4, 28, 7);
        Solid(cr, Hex(0xfdfdfd));
        cairo_move_to(cr, hx - 20, hy - 34); cairo_line_to(cr, hx + 20, hy - 34);
        cairo_curve_to(cr, hx + 20, hy - 10, hx + 10, hy - 8, hx, hy - 8);
        cairo_curve_to(cr, hx - 10, hy - 8, hx - 20, hy - 10, hx - 20, hy - 34);
        cairo_close_path(cr);
        Fabric(cr, Hex(0xfdfdfd), Pattern::Flowers, c);
        cairo_arc(cr, hx + 22, hy - 24, 8, -M_PI / 2, M_PI / 2);
        cairo_set_line_width(cr, 4);
        Set(cr, Hex(0xfdfdfd));
        cairo_stroke(cr);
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
