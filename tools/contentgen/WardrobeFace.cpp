// The face: the features every outfit shares (blush, nose, mouth) and the eyes items, each in
// every expression the poses and the blink key (WardrobeParts.h).
#include "WardrobeParts.h"

#include <cmath>

namespace contentgen::wardrobe {

namespace {

constexpr double kMouthX = 200, kMouthY = 216;
const Col kLip = Hex(0xb8475e);

}  // namespace

void DrawFace(cairo_t* cr, Face face) {
    // Blush and nose; a happy face blushes a little more.
    Ellipse(cr, 142, 206, 17, 9);
    Ellipse(cr, 258, 206, 17, 9);
    Set(cr, Hex(0xff8fa8, face == Face::Grin ? 0.6 : 0.45));
    cairo_fill(cr);
    Ellipse(cr, 200, 198, 3, 2);
    Set(cr, Hex(0xd98b7a, 0.8));
    cairo_fill(cr);
    cairo_set_line_width(cr, 3.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    const double x = kMouthX, y = kMouthY;
    switch (face) {
    case Face::Smile:
        cairo_move_to(cr, x - 12, y);
        cairo_curve_to(cr, x - 6, y + 10, x + 6, y + 10, x + 12, y);
        Set(cr, kLip);
        cairo_stroke(cr);
        break;
    case Face::Grin: {
        // An open laugh: a wide flat top, a deep round bottom, the tongue showing.
        auto mouth = [&] {
            cairo_move_to(cr, x - 17, y - 2);
            cairo_curve_to(cr, x - 6, y + 1, x + 6, y + 1, x + 17, y - 2);
            cairo_curve_to(cr, x + 14, y + 18, x - 14, y + 18, x - 17, y - 2);
            cairo_close_path(cr);
        };
        mouth();
        Set(cr, Hex(0x8e2f47));
        cairo_fill(cr);
        cairo_save(cr);
        mouth();
        cairo_clip(cr);
        Ellipse(cr, x, y + 14, 10, 6);
        Set(cr, Hex(0xff8a9e));
        cairo_fill(cr);
        cairo_rectangle(cr, x - 17, y - 4, 34, 4.5);
        Set(cr, Hex(0xfffaf5));
        cairo_fill(cr);
        cairo_restore(cr);
        mouth();
        Set(cr, kLip);
        cairo_stroke(cr);
        break;
    }
    case Face::Surprised:
        Ellipse(cr, x, y + 4, 6.5, 8.5);
        Set(cr, Hex(0x8e2f47));
        cairo_fill_preserve(cr);
        Set(cr, kLip);
        cairo_stroke(cr);
        Ellipse(cr, x, y + 8.5, 3.5, 2.5);
        Set(cr, Hex(0xff8a9e));
        cairo_fill(cr);
        break;
    }
}

namespace {

// One eyes item's cut, colours and spacing; every expression draws from the same values.
struct EyeLook {
    int shape = 0;   // round, tall, almond, sleepy, sparkle, cat
    int index = 0;
    double rx = 17, ry = 22, apart = 0;
    Col iris, brow;
};

EyeLook LookOf(int index) {
    EyeLook l;
    l.index = index;
    l.iris = Hex(kIris[Hash(index, 11) % kIrisN]);
    if (index == 0) l.iris = Hex(kIris[0]);
    l.shape = index % 6;
    if (l.shape == 1) { l.rx = 15; l.ry = 25; }
    if (l.shape == 2) { l.rx = 19; l.ry = 17; }
    if (l.shape == 3) { l.rx = 18; l.ry = 14; }
    if (l.shape == 5) { l.rx = 18; l.ry = 19; }
    // Each of the six cuts comes wider or narrower, taller or rounder, set closer or wider apart.
    const double kW[6] = {1, 0.88, 1.12, 0.94, 1.06, 0.82}, kH[6] = {1, 1.12, 0.88, 0.84, 1.14, 0.96};
    const int v = (index / 6) % 6;
    l.rx *= kW[v];
    l.ry *= kH[v];
    l.apart = (v % 3 - 1) * 5.0;
    l.brow = Dark(Hex(index == 0 ? kHair[0] : kHair[Hash(index, 5) % kHairN]), 0.2);
    return l;
}

const Col kLash = Hex(0x2b1b24);

// The outer lashes: one flick, two for the almond and cat cuts (and every fourth item).
void Lashes(cairo_t* cr, const EyeLook& l, double cx, double cy, double rx, double ry, double out, double dir) {
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, cx + out * rx * 0.95, cy - dir * ry * 0.45);
    cairo_line_to(cr, cx + out * (rx + 7), cy - dir * ry * 0.75);
    if (l.shape == 2 || l.shape == 5 || l.index % 4 == 1) {
        cairo_move_to(cr, cx + out * rx * 0.7, cy - dir * ry * 0.8);
        cairo_line_to(cr, cx + out * (rx + 2), cy - dir * ry * 1.15);
    }
    Set(cr, kLash);
    cairo_stroke(cr);
}

void OpenEye(cairo_t* cr, const EyeLook& l, double cx, double cy, double out, bool surprised) {
    // Surprised: the eye opens wider and the iris shrinks inside more white.
    const double rx = l.rx * (surprised ? 1.1 : 1), ry = l.ry * (surprised ? 1.14 : 1);
    const double iris = surprised ? 0.62 : 0.78, pupil = surprised ? 0.7 : 1;
    Ellipse(cr, cx, cy, rx, ry);
    Set(cr, Hex(0xffffff));
    cairo_fill(cr);
    Ellipse(cr, cx, cy + 2, rx * iris, ry * iris * 1.1);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - ry, 0, cy + ry);
    Col top = Dark(l.iris, 0.35), bot = Light(l.iris, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bot.r, bot.g, bot.b);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    if (l.shape == 5) Ellipse(cr, cx, cy + 2, rx * 0.18 * pupil, ry * 0.7 * pupil);
    else Ellipse(cr, cx, cy + 3, rx * 0.36 * pupil, ry * 0.4 * pupil);
    Set(cr, Hex(0x1f1420));
    cairo_fill(cr);
    Circle(cr, cx + rx * 0.3 * iris / 0.78, cy - ry * 0.35 * iris / 0.78, rx * 0.28 * iris / 0.78);
    Circle(cr, cx - rx * 0.3 * iris / 0.78, cy + ry * 0.4 * iris / 0.78, rx * 0.13);
    Set(cr, Hex(0xffffff));
    cairo_fill(cr);
    if (l.shape == 4) {
        Star(cr, cx - rx * 0.1, cy + ry * 0.1, rx * 0.32 * iris / 0.78, rx * 0.12, 4);
        Set(cr, Hex(0xffffff, 0.9));
        cairo_fill(cr);
    }
    // Upper lid with lashes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    Set(cr, kLash);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx * 1.08, ry * 1.02);
    cairo_arc(cr, 0, 0, 1, M_PI * 1.08, M_PI * 1.92);
    cairo_restore(cr);
    cairo_stroke(cr);
    Lashes(cr, l, cx, cy, rx, ry, out, 1);
    if (l.shape == 3 && !surprised) {   // sleepy: a lid over the top of the eye
        Ellipse(cr, cx, cy - ry * 0.95, rx * 1.15, ry * 0.55);
        Col shade = Light(l.iris, 0.55);
        shade.a = 0.55;
        Set(cr, shade);
        cairo_fill(cr);
    }
}

// A lid shut in a blink keeps the item's colour as a soft shadow.
void LidShade(cairo_t* cr, const EyeLook& l, double cx, double y, double rx, double h) {
    Ellipse(cr, cx, y, rx * 0.95, h);
    Col shade = Light(l.iris, 0.5);
    shade.a = 0.3;
    Set(cr, shade);
    cairo_fill(cr);
}

// A happy closed eye: an upward arc as wide as the open eye, the lashes at its outer end.
void SmileEye(cairo_t* cr, const EyeLook& l, double cx, double cy, double out) {
    const double rx = l.rx * 1.02, h = std::max(7.0, l.ry * 0.42), y = cy + l.ry * 0.25;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, cx - rx, y);
    cairo_curve_to(cr, cx - rx * 0.5, y - h * 1.3, cx + rx * 0.5, y - h * 1.3, cx + rx, y);
    Set(cr, kLash);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_move_to(cr, cx + out * rx * 0.92, y - h * 0.35);
    cairo_line_to(cr, cx + out * (rx + 6), y - h * 0.9);
    cairo_stroke(cr);
}

// A closed lid mid-blink: a soft downward curve low in the eye, the lashes hanging from it.
void ShutEye(cairo_t* cr, const EyeLook& l, double cx, double cy, double out) {
    const double rx = l.rx * 1.04, y = cy + l.ry * 0.3, h = std::max(4.0, l.ry * 0.25);
    LidShade(cr, l, cx, y - l.ry * 0.45, rx, l.ry * 0.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    cairo_move_to(cr, cx - rx, y - h * 0.4);
    cairo_curve_to(cr, cx - rx * 0.5, y + h, cx + rx * 0.5, y + h, cx + rx, y - h * 0.4);
    Set(cr, kLash);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3);
    for (double f : {0.3, 0.65}) {
        double px = cx + out * rx * f, py = y + h * 0.55;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + out * 3, py + 6);
    }
    cairo_move_to(cr, cx + out * rx * 0.95, y - h * 0.3);
    cairo_line_to(cr, cx + out * (rx + 6), y + 2);
    cairo_stroke(cr);
}

void Brow(cairo_t* cr, const EyeLook& l, double cx, double cy, double lift, double arch) {
    const double y = cy - l.ry - 14 - lift;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 3.5);
    Set(cr, l.brow);
    cairo_move_to(cr, cx - 12, y);
    cairo_curve_to(cr, cx - 4, y - 5 - arch, cx + 4, y - 5 - arch, cx + 12, y);
    cairo_stroke(cr);
}

}  // namespace

void DrawEyes(int index, cairo_t* cr, Eyes eyes) {
    const EyeLook l = LookOf(index);
    for (int side = 0; side < 2; ++side) {
        const double cx = side ? 236 + l.apart : 164 - l.apart, cy = 176, out = side ? 1 : -1;
        // The wink closes the eye on the doll's left (the right of the picture).
        const bool shut = eyes == Eyes::Smile || (eyes == Eyes::Wink && side == 1);
        if (eyes == Eyes::Blink) ShutEye(cr, l, cx, cy, out);
        else if (shut) SmileEye(cr, l, cx, cy, out);
        else OpenEye(cr, l, cx, cy, out, eyes == Eyes::Surprised);
        double lift = 0, arch = 0;
        if (eyes == Eyes::Surprised) { lift = 9; arch = 3; }
        else if (shut) lift = eyes == Eyes::Wink ? -2 : 3;
        Brow(cr, l, cx, cy, lift, arch);
    }
}

}  // namespace contentgen::wardrobe
