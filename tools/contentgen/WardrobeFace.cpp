// The face: the features every outfit shares (blush, nose, mouth) and the eyes items.
#include "WardrobeParts.h"

#include <cmath>

namespace contentgen::wardrobe {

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

}  // namespace contentgen::wardrobe
