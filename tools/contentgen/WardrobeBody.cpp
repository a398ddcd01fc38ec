// The doll itself: skin tones on every body part and the hair (the face is in WardrobeFace.cpp).
#include "WardrobeParts.h"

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


}  // namespace contentgen::wardrobe
