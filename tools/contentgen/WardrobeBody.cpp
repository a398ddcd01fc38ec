// The doll itself: skin tones on every body part and the hair (the face is in WardrobeFace.cpp).
#include "WardrobeParts.h"

#include <algorithm>
#include <cmath>

namespace contentgen::wardrobe {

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

// Cel shading under one light from the upper left: the shadow tone is the whole shape, the base
// tone is the shape moved towards the light (a crescent of shadow stays on the far edge), the
// highlight a thin rim on the lit edge; then one outline over all three. The path is consumed.
static void CelFill(cairo_t* cr, Col skin, double shift, double outline) {
    cairo_path_t* path = cairo_copy_path(cr);
    Set(cr, Dark(skin, 0.1));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    cairo_save(cr);
    cairo_translate(cr, -shift, -shift * 0.6);
    cairo_append_path(cr, path);
    cairo_restore(cr);
    Set(cr, skin);
    cairo_fill(cr);
    // The rim: the shape less itself moved away from the light.
    cairo_push_group(cr);
    cairo_append_path(cr, path);
    Set(cr, Light(skin, 0.38));
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_translate(cr, shift * 0.45, shift * 0.3);
    cairo_append_path(cr, path);
    Set(cr, Hex(0));
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    if (outline <= 0) {
        cairo_new_path(cr);
        return;
    }
    Set(cr, Dark(skin, 0.35));
    cairo_set_line_width(cr, outline);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// A soft stroke in the shadow tone: creases, collarbones, knees.
static void Crease(cairo_t* cr, Col skin, double w = 1.6) {
    Col c = Dark(skin, 0.28);
    c.a = 0.75;
    Set(cr, c);
    cairo_set_line_width(cr, w);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// A smooth line through the points (Catmull-Rom as cubic curves), from the current point on.
static void Through(cairo_t* cr, const double (*p)[2], int n) {
    for (int i = 0; i + 1 < n; ++i) {
        const double* p0 = p[i > 0 ? i - 1 : 0];
        const double* p1 = p[i];
        const double* p2 = p[i + 1];
        const double* p3 = p[i + 2 < n ? i + 2 : n - 1];
        cairo_curve_to(cr, p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6,
                       p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6, p2[0], p2[1]);
    }
}

// A limb from its outer and inner profiles (top to bottom, n points each), with a round cap
// bulging to `top` above and a round end below.
static void ProfileLimb(cairo_t* cr, const double (*outer)[2], const double (*inner)[2], int n, double top,
                        bool mirror) {
    double o[8][2], in[8][2];   // n is at most 8
    for (int i = 0; i < n; ++i) {
        o[i][0] = mirror ? Mirror(outer[i][0]) : outer[i][0];
        o[i][1] = outer[i][1];
        in[n - 1 - i][0] = mirror ? Mirror(inner[i][0]) : inner[i][0];
        in[n - 1 - i][1] = inner[i][1];
    }
    cairo_new_sub_path(cr);
    cairo_move_to(cr, o[0][0], o[0][1]);
    Through(cr, o, n);
    const double by = std::max(o[n - 1][1], in[0][1]);
    cairo_curve_to(cr, o[n - 1][0], by + 9, in[0][0], by + 9, in[0][0], in[0][1]);
    Through(cr, in, n);
    cairo_curve_to(cr, in[n - 1][0], top, o[0][0], top, o[0][0], o[0][1]);
    cairo_close_path(cr);
}

void DrawSkinPart(int index, const std::string& slot, cairo_t* cr) {
    Col skin = Hex(kSkinTones[index % 10]);
    if (slot == "head") {
        // The head is scaled down on its bone; its outline is drawn thicker to match the body's.
        const double o = kOutline / kHeadScale;
        Ellipse(cr, 108, 172, 14, 18);
        Ellipse(cr, 292, 172, 14, 18);
        CelFill(cr, skin, 4, o);
        // A round skull and cheeks narrowing to a soft chin.
        cairo_new_sub_path(cr);
        cairo_arc(cr, kHeadX, kHeadY, kHeadRx, M_PI * 0.93, M_PI * 2.07);
        cairo_curve_to(cr, 290, 214, 256, 246, kHeadX, kHeadY + kHeadRy);
        cairo_curve_to(cr, 144, 246, 110, 214, kHeadX - kHeadRx * std::cos(M_PI * 0.07),
                       kHeadY + kHeadRx * std::sin(M_PI * 0.07));
        cairo_close_path(cr);
        CelFill(cr, skin, 9, o);
    } else if (slot == "body") {
        // Neck, shoulders and torso as one shape: the neck rises straight from sloping shoulders,
        // the chest narrows to the waist and widens again to the hips.
        auto sideX = [](double y) {
            if (y < kWaistY) return 150 + (y - 292) / (kWaistY - 292) * 16;
            return 166 - (y - kWaistY) / (kHipY - kWaistY) * 10;
        };
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 185, 228);
        cairo_curve_to(cr, 187, 246, 187, 260, 184, 268);
        cairo_curve_to(cr, 178, 278, 166, 280, 156, 283);
        cairo_curve_to(cr, 149, 285, 147, 288, 148, 294);
        for (double y = 300; y <= kHipY + 4; y += 4) cairo_line_to(cr, sideX(y), y);
        cairo_curve_to(cr, 170, 458, 190, 466, 200, 468);
        cairo_curve_to(cr, 210, 466, 230, 458, Mirror(sideX(kHipY + 4)), kHipY + 4);
        for (double y = kHipY + 4; y >= 300; y -= 4) cairo_line_to(cr, Mirror(sideX(y)), y);
        cairo_curve_to(cr, 253, 288, 251, 285, 244, 283);
        cairo_curve_to(cr, 234, 280, 222, 278, 216, 268);
        cairo_curve_to(cr, 213, 260, 213, 246, 215, 228);
        cairo_close_path(cr);
        CelFill(cr, skin, 6, kOutline);
        // The jaw's shadow across the top of the neck.
        Ellipse(cr, 200, 246, 16, 8);
        Col chin = Dark(skin, 0.16);
        chin.a = 0.8;
        Set(cr, chin);
        cairo_fill(cr);
        // Collarbones and the navel.
        cairo_move_to(cr, 172, 288); cairo_curve_to(cr, 180, 291, 188, 291, 194, 288);
        cairo_move_to(cr, 228, 288); cairo_curve_to(cr, 220, 291, 212, 291, 206, 288);
        Crease(cr, skin, 1.4);
        Ellipse(cr, 200, 404, 2, 3.5);
        Set(cr, Dark(skin, 0.25));
        cairo_fill(cr);
    } else if (slot == "armL" || slot == "armR") {
        bool r = slot == "armR";
        auto X = [&](double x) { return r ? Mirror(x) : x; };
        const double s = r ? -1 : 1;
        // A round shoulder flowing on from the slope of the torso, the upper arm slimming to the
        // elbow, the forearm full below it and tapering to a fine wrist.
        const double outer[5][2] = {{136, 298}, {136.5, 332}, {132, 372}, {130.5, 394}, {130, 446}};
        const double inner[5][2] = {{163, 302}, {158, 340}, {150.5, 372}, {150.5, 392}, {142.5, 446}};
        ProfileLimb(cr, outer, inner, 5, 278, r);
        CelFill(cr, skin, 4, kOutline);
        cairo_move_to(cr, X(138), 370); cairo_curve_to(cr, X(140), 374, X(143), 375, X(145), 373);
        Crease(cr, skin, 1.3);
        const double hx = X(134);
        if (!r) {
            // The open hand hangs by the thigh: a slim palm, the fingers together tapering to
            // their tips with the gaps between them showing, the thumb along the front.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, hx - 6.5 * s, 443);
            cairo_curve_to(cr, hx - 10 * s, 454, hx - 10 * s, 470, hx - 7 * s, 482);
            cairo_curve_to(cr, hx - 5 * s, 489, hx + 1 * s, 491, hx + 4 * s, 486);
            cairo_curve_to(cr, hx + 7 * s, 481, hx + 9 * s, 472, hx + 9 * s, 464);
            cairo_curve_to(cr, hx + 9 * s, 456, hx + 8 * s, 449, hx + 6.5 * s, 443);
            cairo_close_path(cr);
            CelFill(cr, skin, 3, kOutline);
            cairo_move_to(cr, hx - 3 * s, 488); cairo_line_to(cr, hx - 3.5 * s, 476);
            cairo_move_to(cr, hx + 1.5 * s, 488); cairo_line_to(cr, hx + 1.5 * s, 475);
            Crease(cr, skin, 1.1);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, hx + 7 * s, 454);
            cairo_curve_to(cr, hx + 12 * s, 460, hx + 12 * s, 470, hx + 9 * s, 475);
            cairo_curve_to(cr, hx + 7 * s, 477, hx + 5 * s, 474, hx + 5 * s, 470);
            cairo_curve_to(cr, hx + 5 * s, 465, hx + 6 * s, 460, hx + 7 * s, 454);
            cairo_close_path(cr);
            CelFill(cr, skin, 2, kOutline);
        } else {
            // A loose fist that closes round whatever the hand holds (it is drawn over the grip):
            // the back of the hand, the curled fingers stacked towards the body, the thumb over them.
            cairo_new_sub_path(cr);
            cairo_move_to(cr, hx - 7 * s, 444);
            cairo_curve_to(cr, hx - 14 * s, 454, hx - 15 * s, 472, hx - 9 * s, 480);
            cairo_curve_to(cr, hx - 4 * s, 485, hx + 6 * s, 484, hx + 9 * s, 480);
            cairo_curve_to(cr, hx + 14 * s, 478, hx + 15 * s, 472, hx + 12 * s, 469);
            cairo_curve_to(cr, hx + 16 * s, 466, hx + 16 * s, 460, hx + 12 * s, 457);
            cairo_curve_to(cr, hx + 14 * s, 452, hx + 11 * s, 447, hx + 7 * s, 446);
            cairo_close_path(cr);
            CelFill(cr, skin, 3, kOutline);
            cairo_move_to(cr, hx + 12 * s, 469); cairo_curve_to(cr, hx + 8 * s, 469, hx + 5 * s, 468, hx + 3 * s, 466);
            cairo_move_to(cr, hx + 11 * s, 457); cairo_curve_to(cr, hx + 7 * s, 457, hx + 5 * s, 458, hx + 3 * s, 459);
            Crease(cr, skin, 1.2);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, hx + 4 * s, 448);
            cairo_curve_to(cr, hx + 12 * s, 448, hx + 14 * s, 454, hx + 11 * s, 458);
            cairo_curve_to(cr, hx + 7 * s, 461, hx + 2 * s, 458, hx + 1 * s, 454);
            cairo_close_path(cr);
            CelFill(cr, skin, 2, kOutline);
        }
    } else if (slot == "legL" || slot == "legR") {
        bool r = slot == "legR";
        auto X = [&](double x) { return r ? Mirror(x) : x; };
        // A full thigh, a slim knee, the calf's curve on the outside, a fine ankle and a foot seen
        // from the front, on its toes as a doll stands: the instep widening from the ankle, then
        // narrowing to the toes. Leg and foot are one outline.
        const double outer[8][2] = {{156, 440}, {158, 500}, {166, 566}, {163.5, 612},
                                    {168, 660}, {171, 690}, {167, 708}, {170, 721}};
        const double inner[8][2] = {{203, 446}, {197, 500}, {192, 566}, {191, 598},
                                    {187, 650}, {183.5, 688}, {188, 706}, {185, 720}};
        ProfileLimb(cr, outer, inner, 8, 424, r);
        CelFill(cr, skin, 5, kOutline);
        cairo_move_to(cr, X(173), 560); cairo_curve_to(cr, X(176), 566, X(182), 566, X(185), 560);
        cairo_move_to(cr, X(183), 694); cairo_curve_to(cr, X(185.5), 696, X(185.5), 700, X(184), 702);
        Crease(cr, skin, 1.3);
    }
}

void DrawHair(int index, const std::string& slot, cairo_t* cr) {
    Col c = Hex(kHair[index == 0 ? 0 : Hash(index, 3) % kHairN]);
    // bob, long, twin tails, ponytail, waves, buns, braids, pixie, side tail, curls, half up,
    // low bun, hime cut; each in three lengths
    int back = index % 13, v = index / 13;
    int fringe = (index / 13 + index) % 4;   // straight, side, parted, wispy
    // The outline goes under the fill, so overlapping locks and curls read as one mass with one
    // edge (twice the body's weight: half of it shows, and the head is scaled down). Then cel
    // tones under the light from the upper left: a shadow on the far side of the mass, and on
    // the front layer strands falling from the crown in a darker and a lighter tone and a ring of
    // shine broken into strand-shaped streaks. The back layer is a shade darker: it lies behind
    // (strands there too would cost more picture bytes than the content size allows).
    auto hairFill = [&](bool front) {
        const Col base = front ? c : Dark(c, 0.1);
        cairo_path_t* p = cairo_copy_path(cr);
        Set(cr, Dark(c, 0.45));
        cairo_set_line_width(cr, 2 * kOutline / kHeadScale);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(cr);
        Set(cr, Dark(base, 0.16));
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_clip(cr);
        cairo_save(cr);
        cairo_translate(cr, -9, -6);
        cairo_append_path(cr, p);
        cairo_restore(cr);
        Set(cr, base);
        cairo_fill(cr);
        // Strands: tapered locks from the crown, fanning out as they fall.
        for (int k = 0; front && k < 8; ++k) {
            const double t = (k + 0.5) / 8, spread = (t - 0.5) * 2;
            const double x0 = kHeadX + spread * 40, y0 = kHeadY - 86;
            const double x1 = kHeadX + spread * 150 + (static_cast<int>(Hash(index, k) % 21) - 10), y1 = 560;
            const double w = 3 + Hash(index, k + 40) % 4;
            const bool lit = k % 3 == 1;
            // Flat tones (no see-through), so the pictures stay small.
            Set(cr, lit ? Light(base, 0.16) : Dark(base, 0.13));
            cairo_move_to(cr, x0, y0);
            cairo_curve_to(cr, x0 + spread * 70, y0 + 90, x1 - spread * 20 - w, y1 - 200, x1, y1);
            cairo_curve_to(cr, x1 - spread * 20 + w, y1 - 200, x0 + spread * 70 + w, y0 + 90, x0 + 1.5, y0);
            cairo_close_path(cr);
            cairo_fill(cr);
        }
        if (front) {
            // The ring of shine round the crown: a band with jagged strand ends on both edges,
            // widest towards the light and thinning away from it.
            const int n = 22;
            const double rm = 80, h = 10;
            auto at = [&](int k, double r) {
                const double a = M_PI * (1.1 + 0.68 * k / n);
                cairo_line_to(cr, kHeadX + std::cos(a) * r, kHeadY + 6 + std::sin(a) * r * 0.9);
            };
            cairo_new_sub_path(cr);
            for (int k = 0; k <= n; ++k) {
                const double f = 1 - 0.7 * k / n, j = (Hash(index, k + 80) % 5) * 0.6;
                at(k, rm + h * f * (k % 2 ? 1.0 : 0.35) + j);
            }
            for (int k = n; k >= 0; --k) {
                const double f = 1 - 0.7 * k / n, j = (Hash(index, k + 120) % 5) * 0.9;
                at(k, rm - h * f * (k % 2 ? 0.3 : 1.3) - j);
            }
            cairo_close_path(cr);
            Set(cr, Light(c, 0.5));
            cairo_fill(cr);
        }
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
        hairFill(false);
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
    hairFill(true);
    if (back == 3) {   // hair tie of the ponytail
        Circle(cr, 272, 86, 10);
        Solid(cr, FabricCol(index, 9));
    }
}


}  // namespace contentgen::wardrobe
