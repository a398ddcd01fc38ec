/*
 * Paints garment pieces on a cairo context. Shape helpers such as Limb or Heart only append an
 * outline to the current path; painters such as Fabric, Solid and RibBand then treat that path as
 * the piece, fill it, decorate it and use it up. That path is the shared state, and cairo_save
 * does not cover it, so code that must clip or fill and still needs the outline copies the path
 * first and appends it again. Fabric and Solid finish through Shade, which keeps the path, and
 * Outline, which clears it for the next shape.
 */
#include "WardrobeDraw.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace contentgen::wardrobe {

// Takes 0xRRGGBB; the top byte is masked off, so opacity comes only from a.
Col Hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
// Blends alpha along with the colour and does not clamp t.
Col Mix(Col a, Col b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// The target carries c's own alpha, so lightening or darkening leaves opacity unchanged.
Col Light(Col c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Col Dark(Col c, double t) { return Mix(c, {0.18, 0.1, 0.16, c.a}, t); }
void Set(cairo_t* cr, Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
Col Ink(Col c) { return Dark(c, 0.45); }

// The scale is undone before any stroke, so the curve is stretched but the pen is not. Both radii
// must be nonzero, because cairo rejects a singular matrix.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}
void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius to half the shorter side so that opposite corners cannot overlap.
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}
// Tapered capsule: two straight sides, offset by half the width along the normal, joined by round
// caps. From (0,0) to (10,0) with both widths 4, it runs (0,2), (10,2), round through (12,0) to
// (10,-2), then back round through (-2,0).
void Limb(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    // Coincident ends have no direction to divide by, so nothing is added to the path.
    if (len < 1e-6) return;
    double nx = -dy / len, ny = dx / len, a = std::atan2(dy, dx);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + nx * w0 / 2, y0 + ny * w0 / 2);
    cairo_line_to(cr, x1 + nx * w1 / 2, y1 + ny * w1 / 2);
    cairo_arc_negative(cr, x1, y1, w1 / 2, a + M_PI / 2, a - M_PI / 2);
    cairo_line_to(cr, x0 - nx * w0 / 2, y0 - ny * w0 / 2);
    cairo_arc_negative(cr, x0, y0, w0 / 2, a - M_PI / 2, a + M_PI / 2);
    cairo_close_path(cr);
}
void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}
// Alternates outer and inner radius over 2 * points vertices. With rot 0 the first tip is straight
// up; 5 points gives a vertex every 36 degrees.
void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? ri : ro;
        double a = rot - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}
// Unlike the other shape helpers this one paints, and its first fill takes in whatever path is
// pending. The petals share one fill, so a translucent petal colour does not darken where they
// overlap.
void Flower(cairo_t* cr, double cx, double cy, double r, Col petal, Col centre) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        Circle(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.48);
    }
    Set(cr, petal);
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.32);
    Set(cr, centre);
    cairo_fill(cr);
}

// Deterministic integer mixing that relies on unsigned wraparound. The arguments are treated
// differently, so swapping them generally changes the result.
uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15; h *= 0x2C1B3C6Du; h ^= h >> 12; h *= 0x297A2D39u; h ^= h >> 15;
    return h;
}

// Tiles the box from its top-left corner and expects an empty path and a clip set by the caller,
// since motifs overrun the box.
static void PatternOver(cairo_t* cr, Pattern p, Col accent, double x0, double y0, double x1, double y1) {
    Set(cr, accent);
    switch (p) {
    case Pattern::Plain:
    case Pattern::Count:
        break;
    case Pattern::Dots:
        // Odd rows shift by half the pitch: row 0 starts at x0, row 1 at x0 + 8, row 2 at x0
        // again. The other staggered motifs work the same way.
        for (double y = y0; y < y1; y += 16)
            for (double x = x0 + (static_cast<int>((y - y0) / 16) % 2) * 8; x < x1; x += 16) Circle(cr, x, y, 3.2);
        cairo_fill(cr);
        break;
    case Pattern::Stripes:
        cairo_set_line_width(cr, 5);
        // Starts one box height to the left so the slanted lines also cover the lower-left corner:
        // at height 100 the first runs from x0 - 100 at the top to x0 at the bottom.
        for (double x = x0 - (y1 - y0); x < x1; x += 16) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x + (y1 - y0), y1);
        }
        cairo_stroke(cr);
        break;
    case Pattern::Hstripes:
        for (double y = y0; y < y1; y += 18) cairo_rectangle(cr, x0, y, x1 - x0, 8);
        cairo_fill(cr);
        break;
    case Pattern::Checks: {
        Col a = accent; a.a *= 0.45;
        Set(cr, a);
        for (double x = x0; x < x1; x += 24) cairo_rectangle(cr, x, y0, 12, y1 - y0);
        for (double y = y0; y < y1; y += 24) cairo_rectangle(cr, x0, y, x1 - x0, 12);
        // Both directions go into one fill, so crossings get the same tone as the bands.
        cairo_fill(cr);
        break;
    }
    case Pattern::Flowers:
        for (double y = y0; y < y1; y += 30)
            for (double x = x0 + (static_cast<int>((y - y0) / 30) % 2) * 15; x < x1; x += 30)
                Flower(cr, x, y, 8, accent, Hex(0xfff3a0));
        break;
    case Pattern::Hearts:
        for (double y = y0; y < y1; y += 26)
            for (double x = x0 + (static_cast<int>((y - y0) / 26) % 2) * 13; x < x1; x += 26) Heart(cr, x, y, 5);
        cairo_fill(cr);
        break;
    case Pattern::Stars:
        for (double y = y0; y < y1; y += 28)
            for (double x = x0 + (static_cast<int>((y - y0) / 28) % 2) * 14; x < x1; x += 28) Star(cr, x, y, 6, 2.6);
        cairo_fill(cr);
        break;
    case Pattern::Plaid: {   // tartan: wide translucent bands both ways, fine lines across them
        Col band = accent; band.a *= 0.32;
        Set(cr, band);
        for (double x = x0; x < x1; x += 34) cairo_rectangle(cr, x, y0, 14, y1 - y0);
        for (double y = y0; y < y1; y += 34) cairo_rectangle(cr, x0, y, x1 - x0, 14);
        cairo_fill(cr);
        Col line = Dark(accent, 0.5); line.a = 0.55;
        Set(cr, line);
        cairo_set_line_width(cr, 1.4);
        // Bands cover 0 to 14 of each 34-unit repeat, so an offset of 24 centres the line in the
        // gap.
        for (double x = x0 + 24; x < x1; x += 34) { cairo_move_to(cr, x, y0); cairo_line_to(cr, x, y1); }
        for (double y = y0 + 24; y < y1; y += 34) { cairo_move_to(cr, x0, y); cairo_line_to(cr, x1, y); }
        cairo_stroke(cr);
        break;
    }
    case Pattern::Denim: {   // twill: fine diagonal ribs, light and dark
        cairo_set_line_width(cr, 1);
        for (int tone = 0; tone < 2; ++tone) {
            // Ribs use fixed tones, so the accent has no effect here. The light set is shifted
            // 1.5, half the 3-unit pitch, to fall between the dark ones.
            Set(cr, tone ? Col{1, 1, 1, 0.09} : Col{0.05, 0.08, 0.2, 0.09});
            for (double x = x0 - (y1 - y0) + tone * 1.5; x < x1; x += 3) {
                cairo_move_to(cr, x, y1);
                cairo_line_to(cr, x + (y1 - y0) * 0.6, y0);
            }
            cairo_stroke(cr);
        }
        break;
    }
    case Pattern::Knit: {   // columns of stitches, each a small V
        Col st = accent; st.a *= 0.45;
        Set(cr, st);
        cairo_set_line_width(cr, 1.3);
        for (double y = y0; y < y1; y += 7)
            for (double x = x0 + 4; x < x1; x += 9) {
                cairo_move_to(cr, x - 3.5, y);
                cairo_line_to(cr, x, y + 4.5);
                cairo_line_to(cr, x + 3.5, y);
            }
        cairo_stroke(cr);
        break;
    }
    case Pattern::Lace:
        cairo_set_line_width(cr, 1.6);
        for (double y = y0; y < y1; y += 14)
            for (double x = x0 + (static_cast<int>((y - y0) / 14) % 2) * 7; x < x1; x += 14) Circle(cr, x, y, 4);
        cairo_stroke(cr);
        break;
    }
}

// Per thread: a scale set on one thread does not reach others, and it stays in force until set
// again.
static thread_local double gOutlineScale = 1;
void SetOutlineScale(double s) { gOutlineScale = s; }

// The argument picks a class of line rather than a width: 0 or less gives none, below 2 gives
// kDetailLine, 2 and up gives kOutline.
static double Weight(double outline) {
    return (outline <= 0 ? 0 : outline < 2 ? kDetailLine : kOutline) * gOutlineScale;
}

static void Outline(cairo_t* cr, Col base, double outline) {
    double w = Weight(outline);
    if (w > 0) {
        Set(cr, Ink(base));
        cairo_set_line_width(cr, w);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    // Clears the path even when nothing was stroked; otherwise this shape would be merged into the
    // next fill.
    cairo_new_path(cr);
}

// Adds a dark crescent at the lower right and a light one at the upper left, then puts the path
// back for the outline.
void Shade(cairo_t* cr) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    double size = std::min(x1 - x0, y1 - y0);
    if (size < 9) return;   // buttons and studs stay flat
    // Crescent offsets grow with the shorter side within limits: size 50 gives s 5.5 and h 3,
    // while size 100 is capped at 10 and 4.5.
    double s = std::clamp(size * 0.11, 2.0, 10.0), h = std::clamp(size * 0.06, 1.5, 4.5);
    cairo_path_t* path = cairo_copy_path(cr);
    // A tone over the shape minus the shape moved by (dx, dy): a crescent on the far side.
    auto crescent = [&](double dx, double dy, Col tone) {
        cairo_save(cr);
        cairo_new_path(cr);
        cairo_rectangle(cr, x0 - 1, y0 - 1, x1 - x0 + 2, y1 - y0 + 2);
        cairo_clip(cr);
        // The group keeps the CLEAR operator from erasing the artwork underneath; only the
        // temporary layer is cut. Popping it also undoes the operator and the translation.
        cairo_push_group(cr);
        cairo_append_path(cr, path);
        Set(cr, tone);
        cairo_fill(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_translate(cr, dx, dy);
        cairo_append_path(cr, path);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        cairo_restore(cr);
    };
    crescent(-s, -s * 0.4, Col{0.3, 0.12, 0.34, 0.2});
    crescent(h, h * 0.7, Col{1, 1, 1, 0.32});
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
}

// Order matters: base fill, clipped pattern, shading, then the outline on top to cover the
// pattern's cut edge.
void Fabric(cairo_t* cr, Col base, Pattern p, Col accent, double outline) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_path_t* path = cairo_copy_path(cr);
    Set(cr, base);
    cairo_fill_preserve(cr);
    if (p != Pattern::Plain) {
        cairo_save(cr);
        cairo_clip(cr);
        // cairo_clip has consumed the path, so motifs start from an empty one. The extra 16 lets
        // motifs centred just past the right and bottom edges still show inside.
        PatternOver(cr, p, accent, x0, y0, x1 + 16, y1 + 16);
        cairo_restore(cr);
        cairo_new_path(cr);
        cairo_append_path(cr, path);
    }
    cairo_path_destroy(path);
    Shade(cr);
    Outline(cr, base, outline);
}

void Solid(cairo_t* cr, Col base, double outline) {
    Set(cr, base);
    cairo_fill_preserve(cr);
    Shade(cr);
    Outline(cr, base, outline);
}

// Strokes and consumes the current path. Round caps lengthen each dash by w, so w = 1 shows about
// 5 on and 2 off, and w of 3 or more closes the gaps.
void Seam(cairo_t* cr, Col c, double w) {
    const double dash[2] = {4, 3};
    cairo_save(cr);
    cairo_set_dash(cr, dash, 2, 0);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w);
    Set(cr, c);
    cairo_stroke(cr);
    cairo_restore(cr);
}

void Button(cairo_t* cr, double x, double y, double r, Col c) {
    Circle(cr, x, y, r);
    Solid(cr, c, kDetailLine);
    Circle(cr, x - r * 0.36, y, r * 0.2);
    Circle(cr, x + r * 0.36, y, r * 0.2);
    Set(cr, Dark(c, 0.55));
    cairo_fill(cr);
}

// Drawn back to front around the origin: tails, loops, then the knot hiding where they meet. Side
// -1 and 1 mirror the same coordinates. The path should be empty on entry, or it joins the first
// tail.
void Bow(cairo_t* cr, double x, double y, double s, Col c, double angle, Pattern p, Col accent) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    for (int side = -1; side <= 1; side += 2) {   // tails with a notched end
        cairo_move_to(cr, side * 0.12 * s, 0.1 * s);
        cairo_line_to(cr, side * 0.62 * s, 1.05 * s);
        cairo_line_to(cr, side * 0.42 * s, 0.95 * s);
        cairo_line_to(cr, side * 0.3 * s, 1.12 * s);
        cairo_line_to(cr, -side * 0.08 * s, 0.2 * s);
        cairo_close_path(cr);
        Solid(cr, Dark(c, 0.08));
    }
    for (int side = -1; side <= 1; side += 2) {   // loops
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, side * 0.35 * s, -0.75 * s, side * 1.1 * s, -0.7 * s, side * 1.0 * s, -0.05 * s);
        cairo_curve_to(cr, side * 1.05 * s, 0.55 * s, side * 0.4 * s, 0.6 * s, 0, 0);
        cairo_close_path(cr);
        Fabric(cr, c, p, accent);
        cairo_move_to(cr, side * 0.3 * s, -0.1 * s);
        cairo_curve_to(cr, side * 0.5 * s, -0.3 * s, side * 0.7 * s, -0.3 * s, side * 0.8 * s, -0.2 * s);
        Set(cr, Dark(c, 0.35));
        cairo_set_line_width(cr, kDetailLine);
        cairo_stroke(cr);
    }
    RoundRect(cr, -0.22 * s, -0.26 * s, 0.44 * s, 0.52 * s, 0.16 * s);
    Solid(cr, Dark(c, 0.12));
    cairo_restore(cr);
}

void LaceEdge(cairo_t* cr, double x0, double x1, const std::function<double(double)>& y, double depth, Col c) {
    // Rounds to whole scallops about 1.7 depths wide, at least 3: width 100 at depth 8 gives 7.35,
    // so 7 scallops of about 14.3. Depth must not be zero.
    int n = std::max(3, static_cast<int>(std::lround((x1 - x0) / (depth * 1.7))));
    double step = (x1 - x0) / n;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0, y(x0) - 3);
    for (double x = x0; x <= x1; x += 4) cairo_line_to(cr, x, y(x) - 3);
    // Sampling in steps of 4 can stop short of x1, so the end point is added explicitly.
    cairo_line_to(cr, x1, y(x1) - 3);
    // Runs right to left to continue the outline from the top edge's end. On a level edge, control
    // points 1.3 depths down make each scallop hang 0.975 of depth.
    for (int k = n - 1; k >= 0; --k) {
        double a = x0 + (k + 1) * step, b = x0 + k * step;
        cairo_line_to(cr, a, y(a));
        cairo_curve_to(cr, a, y(a) + depth * 1.3, b, y(b) + depth * 1.3, b, y(b));
    }
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill_preserve(cr);
    Outline(cr, Mix(c, Hex(0x9a7f96), 0.5), kDetailLine);
    Col hole = Dark(Mix(c, Hex(0xb89ab0), 0.5), 0.2);
    Set(cr, hole);
    for (int k = 0; k < n; ++k) {
        double m = x0 + (k + 0.5) * step;
        Circle(cr, m, y(m) + depth * 0.42, std::max(1.2, depth * 0.2));
    }
    cairo_fill(cr);
}

// Fills the current path flat, without Shade, and clips the vertical ribs to it. The saved copy is
// needed because the clip consumes the path before the outline.
void RibBand(cairo_t* cr, Col c) {
    cairo_path_t* path = cairo_copy_path(cr);
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    Set(cr, c);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip(cr);
    Col rib = Dark(c, 0.3);
    rib.a = 0.6;
    Set(cr, rib);
    cairo_set_line_width(cr, 1.2);
    for (double x = x0 + 2; x < x1; x += 4.5) {
        cairo_move_to(cr, x, y0);
        cairo_line_to(cr, x, y1);
    }
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    Outline(cr, c, kDetailLine);
}

// Draws n creases fanning from the x0..x1 span at yTop to h0..h1 at yHem, which must differ from
// yTop. The round line cap stays set on the context.
void Folds(cairo_t* cr, Col base, int n, double x0, double x1, double yTop, double h0, double h1, double yHem) {
    Col ink = Dark(base, 0.4);
    ink.a = 0.6;
    Set(cr, ink);
    cairo_set_line_width(cr, kDetailLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 1; i <= n; ++i) {
        // Dividing by n + 1 keeps creases off the side edges: n = 3 gives 0.25, 0.5 and 0.75.
        double t = static_cast<double>(i) / (n + 1);
        double xt = x0 + (x1 - x0) * t, xh = h0 + (h1 - h0) * t;
        double start = yTop + (yHem - yTop) * (i % 2 ? 0.3 : 0.15);
        // Places the start on the straight line from waist to hem. With yTop 0 and yHem 100, an
        // odd crease starts at 30, so it has moved 30% of the way from xt to xh.
        double sx = xt + (xh - xt) * (start - yTop) / (yHem - yTop);
        cairo_move_to(cr, sx, start);
        cairo_curve_to(cr, sx + (xh - sx) * 0.3 + 3, start + (yHem - start) * 0.4, xh - 2, yHem - (yHem - start) * 0.3, xh,
                       yHem - 3);
        cairo_move_to(cr, xh - 4, yHem - 1);
        cairo_line_to(cr, xh, yHem - 9);
        cairo_line_to(cr, xh + 4, yHem - 1);
    }
    cairo_stroke(cr);
}

}  // namespace contentgen::wardrobe
