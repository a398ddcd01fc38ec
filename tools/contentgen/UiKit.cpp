// The UI kit (UI/...): panels, buttons, tabs, slots, bars and the small pictures the screens use.
// Also the entry of the picture part: it gathers the kit, the faces and the scene pictures and
// writes them on a few threads.
#include <algorithm>
#include <cmath>
#include <thread>

#include "Generators.h"
#include "UiKitDraw.h"
#include "UiKitGlyphs.h"
#include "UiKitPalette.h"

namespace contentgen {
namespace ui {

namespace {

// Sliceable pieces are 128x128 with a 40 px border; the body sits inside a 6 px margin that
// holds the shadow, and every corner curve ends inside the border (kM + radius <= 38) so the
// middle band stretches without a seam.
constexpr double kM = 6;
// Upper limit for corner radii: 6 + 32 = 38 keeps the curve inside the 40 px border. PanelBody and
// ButtonBody clamp to it, so callers that pass 34, 36 or 40 all get 32.
constexpr double kMaxR = 32;

// Paints back to front: shadow, gradient body, then an optional border that is skipped when
// borderW is 0. The body stops 2 px above the bottom margin, so in a 128 px picture it runs from y
// = 6 to y = 120 and a little more of the shadow shows below it.
void PanelBody(cairo_t* cr, int w, int h, Rgba top, Rgba bottom, Rgba border, double r,
               double borderW) {
    r = std::min(r, kMaxR);
    ShadowRoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM, r, 3, 8, 0.35);
    RoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM - 2, r);
    FillVertical(cr, kM, h - kM, top, bottom);
    if (borderW > 0) {
        // A stroke is centred on its path, so the path is moved in by half the width. With borderW
        // = 4 it starts at 8 and the stroke covers 6 to 10, flush with the body's edge; the radius
        // shrinks by the same 2 px to keep the curves parallel.
        RoundRect(cr, kM + borderW / 2, kM + borderW / 2, w - 2 * kM - borderW,
                  h - 2 * kM - 2 - borderW, r - borderW / 2);
        Set(cr, border);
        cairo_set_line_width(cr, borderW);
        cairo_stroke(cr);
    }
}

// A raised button: darker lip underneath, gradient face, gloss, white outline.
void ButtonBody(cairo_t* cr, int w, int h, Rgba face, Rgba lip, double r) {
    r = std::min(r, kMaxR);
    ShadowRoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM, r, 3, 8, 0.3);
    // For h = 128 the lip spans y = 12 to 122 and the face painted over it spans 6 to 114, which
    // leaves an 8 px strip of lip visible at the bottom.
    RoundRect(cr, kM, kM + 6, w - 2 * kM, h - 2 * kM - 6, r);
    Set(cr, lip);
    cairo_fill(cr);
    RoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM - 8, r);
    FillVertical(cr, kM, h - kM - 8, Lighter(face, 0.25), face);
    Gloss(cr, kM, kM, w - 2 * kM, h - 2 * kM - 8, r, 0.45);
    // The outline goes around face and lip together: its path runs from 8 to 120 and the 4 px
    // stroke reaches 6 to 122.
    RoundRect(cr, kM + 2, kM + 2, w - 2 * kM - 4, h - 2 * kM - 4, r - 2);
    SetA(cr, pal::white, 0.95);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

// Takes only the width and uses the centre for both axes, so the picture has to be square. For w =
// 128 the centre is 64 and the radius 56; the lip is the same circle 5 px lower, of which only a
// crescent stays visible under the face.
void RoundButton(cairo_t* cr, int w, Rgba face, Rgba lip) {
    double c = w / 2.0, r = w / 2.0 - kM - 2;
    ShadowCircle(cr, c, c, r, 4, 10, 0.35);
    Circle(cr, c, c + 5, r);
    Set(cr, lip);
    cairo_fill(cr);
    Circle(cr, c, c, r);
    FillVertical(cr, c - r, c + r, Lighter(face, 0.3), face);
    cairo_save(cr);
    Circle(cr, c, c, r);
    cairo_clip(cr);
    // The highlight ellipse ends exactly at the button's centre (-0.45 r + 0.45 r = 0), which is
    // also where its gradient reaches zero, so it has no visible lower edge. The clip confines it
    // to the face.
    Ellipse(cr, c, c - r * 0.45, r * 0.75, r * 0.45);
    FillVertical(cr, c - r, c, Rgba{1, 1, 1, 0.5}, Rgba{1, 1, 1, 0});
    cairo_restore(cr);
    Circle(cr, c, c, r - 2);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// A pill bar with a gradient; used for the score and progress bars.
void Pill(cairo_t* cr, double x, double y, double w, double h, Rgba top, Rgba bottom) {
    // A radius of half the height gives semicircular ends; RoundRect reduces it if the bar is
    // narrower than it is high.
    RoundRect(cr, x, y, w, h, h / 2);
    FillVertical(cr, y, y + h, top, bottom);
}

// Paints the coloured zones as plain rectangles under a pill-shaped clip, then the dividers and
// highlight, and lifts the clip before the outline. Distances are measured from the centre and
// mirrored to both sides.
void WheelBar(cairo_t* cr, int w, int h) {
    // One unit of the wheel's sweep is one pixel: x = 0 at the centre, zones at 30, 88, 148.
    double cx = w / 2.0, y = 8, bh = h - 16;
    ShadowRoundRect(cr, 4, y, w - 8, bh, bh / 2, 3, 6, 0.3);
    cairo_save(cr);
    RoundRect(cr, 4, y, w - 8, bh, bh / 2);
    cairo_clip(cr);
    struct Zone {
        double from, to;
        Rgba c;
    };
    // The outermost zone reaches to 1000 merely to run past the end of the bar; the clip cuts it
    // off. The limits are repeated in the divider loop below, so a changed limit has to be changed
    // in both places.
    const Zone zones[] = {{148, 1000, pal::secondary}, {88, 148, pal::gem}, {30, 88, pal::accent},
                          {0, 30, pal::gold}};
    for (const auto& z : zones) {
        for (int side : {-1, 1}) {
            double a = cx + side * z.from, b = cx + side * z.to;
            // On the left side a is greater than b, hence min and fabs. With cx = 200 the zone
            // from 30 to 88 becomes 112 to 170 on the left and 230 to 288 on the right.
            cairo_rectangle(cr, std::min(a, b), y, std::fabs(b - a), bh);
            FillVertical(cr, y, y + bh, Lighter(z.c, 0.3), z.c);
        }
    }
    // Thin white dividers between zones.
    for (double d : {30.0, 88.0, 148.0})
        for (int side : {-1, 1}) {
            // Moving back by 1.5 centres the 3 px divider on the zone limit.
            cairo_rectangle(cr, cx + side * d - 1.5, y, 3, bh);
            SetA(cr, pal::white, 0.9);
            cairo_fill(cr);
        }
    RoundRect(cr, 4, y, w - 8, bh * 0.45, bh / 2);
    SetA(cr, pal::white, 0.25);
    cairo_fill(cr);
    cairo_restore(cr);
    // The path is inset by 2 px, so the 4 px stroke ends on the edge of the bar.
    RoundRect(cr, 6, y + 2, w - 12, bh - 4, bh / 2 - 2);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void WheelIndicator(cairo_t* cr, int w, int h) {
    // A bold pointer aimed down at the bar: a rounded shield with a sharp tip.
    double c = w / 2.0, m = 7;
    // Builds only the path and leaves the painting to glyph::Styled. cairo_arc draws a straight
    // line from the current point to the start of its arc, so the top edge needs no call of its
    // own. At 60x80 the sides turn inwards at y = 40 and the tip is at (30, 73).
    auto shape = [&] {
        double r = w * 0.18;
        cairo_new_sub_path(cr);
        cairo_arc(cr, m + r, m + r, r, M_PI, 1.5 * M_PI);
        cairo_arc(cr, w - m - r, m + r, r, 1.5 * M_PI, 2 * M_PI);
        cairo_line_to(cr, w - m, h * 0.5);
        cairo_line_to(cr, c, h - m);
        cairo_line_to(cr, m, h * 0.5);
        cairo_close_path(cr);
    };
    glyph::Styled(cr, shape, pal::primary, 6, m, h - m);
    Star(cr, c, h * 0.36, w * 0.17, w * 0.075);
    Set(cr, pal::white);
    cairo_fill(cr);
}

// Collects the wedges in one path and fills them together, so a single radial gradient fades them
// all from the centre outwards. The alpha is 0 at R, which hides the curved ends of the wedges.
void LightRays(cairo_t* cr, int w, int h) {
    double cx = w / 2.0, cy = h / 2.0, R = w / 2.0;
    const int rays = 16;
    cairo_save(cr);
    for (int i = 0; i < rays; ++i) {
        // Each of the 16 rays has a slot of 22.5 degrees and fills 0.8 * 11.25 = 9 of them,
        // leaving a gap of 13.5.
        double a0 = i * 2 * M_PI / rays, a1 = a0 + M_PI / rays * 0.8;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, R, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, R);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 0.95);
    cairo_pattern_add_color_stop_rgba(p, 0.6, 1, 1, 1, 0.5);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
    cairo_restore(cr);
}

void Glow(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    // The gradient ends at half the width. Beyond its last stop cairo keeps repeating that stop's
    // colour, here fully transparent, so the corners of the rectangle stay empty.
    cairo_pattern_t* p = cairo_pattern_create_radial(w / 2.0, h / 2.0, 0, w / 2.0, h / 2.0, w / 2.0);
    cairo_pattern_add_color_stop_rgba(p, 0, 1, 1, 1, 1);
    cairo_pattern_add_color_stop_rgba(p, 0.4, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(p, 1, 1, 1, 1, 0);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Works back to front: a dark base, the folds, the valance with its scallops, then the gold band
// and beads. The fold and scallop counts are fixed and their widths follow from w; at w = 540 a
// fold is 60 px and a scallop 67.5 px.
void Curtain(cairo_t* cr, int w, int h) {
    // Velvet folds across the whole screen, a scalloped valance on top.
    Rgba base = Hex("#e2457f"), deep = Hex("#a8245a");
    cairo_rectangle(cr, 0, 0, w, h);
    Set(cr, deep);
    cairo_fill(cr);
    int folds = 9;
    double fw = double(w) / folds;
    for (int i = 0; i < folds; ++i) {
        double x = i * fw;
        // The extra pixel overlaps the next fold, so no antialiased seam shows between them when
        // fw is not whole. The next fold paints over it, and both meet in the same deep colour.
        cairo_rectangle(cr, x, 0, fw + 1, h);
        cairo_pattern_t* p = cairo_pattern_create_linear(x, 0, x + fw, 0);
        cairo_pattern_add_color_stop_rgba(p, 0, deep.r, deep.g, deep.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.45, Lighter(base, 0.2).r, Lighter(base, 0.2).g,
                                          Lighter(base, 0.2).b, 1);
        cairo_pattern_add_color_stop_rgba(p, 0.6, base.r, base.g, base.b, 1);
        cairo_pattern_add_color_stop_rgba(p, 1, deep.r, deep.g, deep.b, 1);
        cairo_set_source(cr, p);
        cairo_fill(cr);
        cairo_pattern_destroy(p);
    }
    double vh = h * 0.09;
    cairo_rectangle(cr, 0, 0, w, vh);
    FillVertical(cr, 0, vh, Hex("#ff7fae"), Hex("#e2457f"));
    int sc = 8;
    double sw = double(w) / sc;
    for (int i = 0; i < sc; ++i) {
        cairo_new_sub_path(cr);
        // Cairo's y axis points down, so the angles from 0 to pi trace the lower half of the
        // circle and the scallop hangs below the valance.
        cairo_arc(cr, i * sw + sw / 2, vh, sw / 2, 0, M_PI);
        cairo_close_path(cr);
        Set(cr, Hex("#e2457f"));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, 0, vh - 8, w, 6);
    Set(cr, pal::gold);
    cairo_fill(cr);
    for (int i = 0; i < sc; ++i) {
        // The bead's centre is 4 px below the scallop's lowest point and its radius is 7, so the
        // two overlap by 3 px and the bead appears attached.
        Circle(cr, i * sw + sw / 2, vh + sw / 2 + 4, 7);
        Set(cr, pal::gold);
        cairo_fill(cr);
    }
}

// Square pictures only, as the height is ignored. The discs are stacked from the largest to the
// smallest, with the heart and stars painted last so that they stay on top.
void CurtainEmblem(cairo_t* cr, int w, int) {
    double c = w / 2.0, r = w / 2.0 - 14;
    ShadowCircle(cr, c, c, r, 5, 14, 0.4);
    Circle(cr, c, c, r);
    FillVertical(cr, c - r, c + r, Hex("#fff2c4"), pal::gold);
    Circle(cr, c, c, r - 4);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    Circle(cr, c, c, r * 0.8);
    Set(cr, Hex("#ffe8a6"));
    cairo_fill(cr);
    Heart(cr, c, c + r * 0.04, r * 0.45);
    FillOutline(cr, pal::primary, 7);
    for (int i = 0; i < 3; ++i) {
        // The factor i - 1 places the stars at -0.5 r, 0 and +0.5 r; the middle one is raised by 6
        // px to form an arch.
        Star(cr, c + (i - 1) * r * 0.5, c - r * 0.62 + (i == 1 ? -6 : 0), 12, 5);
        Set(cr, pal::white);
        cairo_fill(cr);
    }
}

void Stamp(cairo_t* cr, int w, int) {
    double c = w / 2.0, r = w / 2.0 - 10;
    Rgba red = Hex("#e8455f");
    cairo_save(cr);
    cairo_translate(cr, c, c);
    // The origin is now the centre of the stamp, so the coordinates below are relative to it. A
    // negative angle turns counter-clockwise on screen, here by about 15 degrees. The matching
    // restore undoes this along with the line cap, join and width.
    cairo_rotate(cr, -0.26);
    Circle(cr, 0, 0, r);
    SetA(cr, pal::white, 0.8);
    cairo_fill(cr);
    Circle(cr, 0, 0, r - 4);
    // This red stays the current source for the thin ring and the tick mark as well; another Set
    // in between would recolour them.
    Set(cr, red);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    Circle(cr, 0, 0, r - 18);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, -r * 0.42, 0);
    cairo_line_to(cr, -r * 0.1, r * 0.3);
    cairo_line_to(cr, r * 0.48, -r * 0.32);
    cairo_set_line_width(cr, r * 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 10; ++i) {
        double a = i * 2 * M_PI / 10;
        Star(cr, (r - 11) * std::cos(a), (r - 11) * std::sin(a), 5, 2.2);
        Set(cr, red);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

void AppIcon(cairo_t* cr, int w, int h) {
    RoundRect(cr, 0, 0, w, h, w * 0.22);
    FillVertical(cr, 0, h, Hex("#ffc2dc"), Hex("#b79cf5"));
    cairo_save(cr);
    // The fill has consumed the path, so the same rounded square is traced again for the clip. The
    // clip keeps the artwork out of the transparent corners.
    RoundRect(cr, 0, 0, w, h, w * 0.22);
    cairo_clip(cr);
    Circle(cr, w * 0.5, h * 0.45, w * 0.42);
    SetA(cr, pal::white, 0.25);
    cairo_fill(cr);
    glyph::Dress(cr, w * 0.5, h * 0.52, w * 0.36, pal::primary);
    Star(cr, w * 0.78, h * 0.22, w * 0.08, w * 0.035);
    Set(cr, pal::white);
    cairo_fill(cr);
    Star(cr, w * 0.2, h * 0.3, w * 0.05, w * 0.022);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The name is painted three times, each over the last: a translucent shadow moved by (5, 9), a
// flat copy with a wide white outline, and a gradient copy on top. The ornaments are placed by
// fractions of w and h, so they scale with the picture.
void TitleLogo(cairo_t* cr, int w, int h) {
    // The game's name on a soft ribbon, with a heart and sparkles around it.
    double cy = h * 0.46, size = h * 0.26;
    Label(cr, "Fernwhistle", w / 2.0 + 5, cy + 9, size, Rgba{0.35, 0.1, 0.35, 0.3}, true);
    Label(cr, "Fernwhistle", w / 2.0, cy, size, pal::primaryDark, true, 26, pal::white);
    // Label can fill with one flat colour only, so the gradient copy is traced by hand. Its font,
    // size and centring must match those in Label, or the letters would slip out of the white
    // outline painted just before.
    cairo_save(cr);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, "Fernwhistle", &e);
    double x = w / 2.0 - e.width / 2 - e.x_bearing, y = cy - e.height / 2 - e.y_bearing;
    cairo_move_to(cr, x, y);
    cairo_text_path(cr, "Fernwhistle");
    FillVertical(cr, cy - e.height / 2, cy + e.height / 2, Hex("#ff8fbd"), pal::primaryDark);
    cairo_restore(cr);
    Heart(cr, w * 0.88, h * 0.2, h * 0.08);
    FillOutline(cr, pal::heart, 5);
    Star(cr, w * 0.12, h * 0.2, h * 0.07, h * 0.03);
    FillOutline(cr, pal::gold, 4);
    Star(cr, w * 0.2, h * 0.78, h * 0.045, h * 0.02);
    FillOutline(cr, pal::secondary, 3);
    Star(cr, w * 0.82, h * 0.76, h * 0.05, h * 0.022);
    FillOutline(cr, pal::gem, 3);
    // A ribbon of hearts under the name (no words: the logo serves every language).
    cairo_move_to(cr, w * 0.3, h * 0.74);
    cairo_curve_to(cr, w * 0.4, h * 0.7, w * 0.6, h * 0.78, w * 0.7, h * 0.74);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Keeping the path lets the 8 px stroke run along the same curve over this 16 px one, which
    // leaves 4 px of white on either side.
    cairo_stroke_preserve(cr);
    Set(cr, pal::secondary);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
    for (int i = 0; i < 3; ++i) {
        // The hearts sit at 0.4, 0.5 and 0.6 of the width; the middle one is larger and slightly
        // lower than its neighbours.
        Heart(cr, w * (0.4 + i * 0.1), h * (0.745 + (i == 1 ? 0.0 : -0.005)), h * (i == 1 ? 0.055 : 0.04));
        FillOutline(cr, i == 1 ? pal::heart : pal::primaryLight, 4);
    }
}

void PlayButton(cairo_t* cr, int w, int) {
    RoundButton(cr, w, Hex("#4fd39a"), Hex("#2a9a69"));
    double c = w / 2.0, m = w * 0.2;
    // The corners lie at -0.6 m, -0.6 m and +1 m from the centre. These nearly cancel out, so the
    // triangle's weight sits close to the middle and it does not look shifted to the left.
    cairo_move_to(cr, c - m * 0.6, c - m);
    cairo_line_to(cr, c + m, c);
    cairo_line_to(cr, c - m * 0.6, c + m);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    FillOutline(cr, pal::white, 14);
}

void VsBadge(cairo_t* cr, int w, int) {
    double c = w / 2.0, r = w / 2.0 - 16;
    ShadowCircle(cr, c, c, r, 5, 14, 0.4);
    Star(cr, c, c, r, r * 0.78, 12);
    FillVertical(cr, c - r, c + r, Hex("#ffe27a"), pal::goldDark);
    // Filling cleared the path, so the star is traced a second time for its outline.
    Star(cr, c, c, r, r * 0.78, 12);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    Label(cr, "VS", c, c + 2, r * 0.8, pal::primaryDark, true, 12, pal::white);
    // Repaints the letters in the same place without an outline, so the white outline from the
    // call above remains around them.
    Label(cr, "VS", c, c + 2, r * 0.8, pal::primary, true);
}

void AvatarFrame(cairo_t* cr, int w, int) {
    double c = w / 2.0, r = w / 2.0 - 10;
    ShadowCircle(cr, c, c, r, 3, 10, 0.3);
    // With this rule the inner circle becomes a hole: at w = 256 the ring lies between the radii
    // 102 and 118, and inside it only the shadow tints the picture. The winding rule is put back
    // afterwards, because the setting would otherwise apply to the later fills too.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    Circle(cr, c, c, r);
    Circle(cr, c, c, r - 16);
    FillVertical(cr, c - r, c + r, Hex("#ffd6e7"), pal::primary);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    Circle(cr, c, c, r - 1.5);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    Circle(cr, c, c, r - 16);
    cairo_stroke(cr);
    Heart(cr, c, c + r - 6, 20);
    FillOutline(cr, pal::heart, 4);
}

// The table holds x, y and size as fractions of the picture, the size relative to the width. A
// count above 6 is cut to the table's length, and a count of 0 leaves just the ground shadow.
void GemPack(cairo_t* cr, int w, int h, int count) {
    // A small heap of gems; more for a bigger pack.
    static const double pos[][3] = {{0.5, 0.62, 0.26}, {0.28, 0.7, 0.2}, {0.72, 0.7, 0.2},
                                    {0.38, 0.42, 0.2}, {0.64, 0.42, 0.19}, {0.5, 0.26, 0.17}};
    Ellipse(cr, w * 0.5, h * 0.88, w * 0.36, h * 0.06);
    SetA(cr, pal::outline, 0.2);
    cairo_fill(cr);
    // Counts down so that entry 0, the largest gem, is painted last and ends up in front.
    for (int i = std::min(count, 6) - 1; i >= 0; --i)
        glyph::GemIcon(cr, w * pos[i][0], h * pos[i][1], w * pos[i][2]);
}

void GemFree(cairo_t* cr, int w, int h) {
    glyph::GemIcon(cr, w * 0.45, h * 0.5, w * 0.3);
    RoundRect(cr, w * 0.56, h * 0.6, w * 0.38, h * 0.28, 14);
    FillOutline(cr, pal::secondary, 5);
    // The point (0.75, 0.74) is the centre of the plate: 0.56 + 0.38 / 2 and 0.6 + 0.28 / 2. Move
    // both together.
    glyph::Play(cr, w * 0.75, h * 0.74, w * 0.08, pal::white);
}

void OfferFrame(cairo_t* cr, int w, int h) {
    PanelBody(cr, w, h, Hex("#fff5d6"), Hex("#ffe3a0"), pal::gold, 40, 8);
    // The height loses 2 px more than the width because PanelBody ends its body 2 px early; this
    // way the dashed line keeps 14 px from the edge on all four sides.
    RoundRect(cr, kM + 14, kM + 14, w - 2 * kM - 28, h - 2 * kM - 30, 28);
    SetA(cr, pal::white, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_set_dash(cr, (const double[]){10, 8}, 2, 0);
    cairo_stroke(cr);
    // The dash pattern is part of the context's state, so it is cleared for whatever is stroked
    // next.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void TutorialHand(cairo_t* cr, int w, int h) {
    glyph::Hand(cr, w / 2.0, h / 2.0, w * 0.42);
}

void Toggle(cairo_t* cr, int w, int h) {
    ShadowRoundRect(cr, 4, 6, w - 8, h - 12, (h - 12) / 2.0, 2, 6, 0.3);
    Pill(cr, 4, 6, w - 8, h - 12, Hex("#e9dff0"), Hex("#d7c8e2"));
    RoundRect(cr, 6, 8, w - 12, h - 16, (h - 16) / 2.0);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
}

void ToggleKnob(cairo_t* cr, int w, int) {
    double c = w / 2.0, r = w / 2.0 - 8;
    ShadowCircle(cr, c, c, r, 3, 8, 0.35);
    Circle(cr, c, c, r);
    FillVertical(cr, c - r, c + r, pal::white, Hex("#f1e6f4"));
    Circle(cr, c, c, r - 1);
    Set(cr, Hex("#e2d4ea"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

void CommentBubble(cairo_t* cr, int w, int h) {
    // The body gives up 12 px of height for the tail. With h = 128 it ends at y = 110 and the tip
    // of the tail reaches 122, the line where the margin starts.
    double x = kM, y = kM, bw = w - 2 * kM, bh = h - 2 * kM - 12;
    ShadowRoundRect(cr, x, y, bw, bh, kMaxR, 3, 8, 0.3);
    RoundRect(cr, x, y, bw, bh, kMaxR);
    // The tail stays inside the 40 px corner so slicing keeps it.
    cairo_move_to(cr, x + 14, y + bh - 4);
    cairo_line_to(cr, x + 8, h - 6);
    cairo_line_to(cr, x + 31, y + bh - 4);
    cairo_close_path(cr);
    Set(cr, pal::white);
    cairo_fill(cr);
    // The outline follows the body alone; the tail has none.
    RoundRect(cr, x + 2, y + 2, bw - 4, bh - 4, kMaxR - 2);
    Set(cr, pal::panelBorder);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// Both states use the same radius and border width, so exchanging one picture for the other
// changes the colours but not the geometry.
void DailySlot(cairo_t* cr, int w, int h, bool claimed) {
    if (!claimed) {
        PanelBody(cr, w, h, Hex("#fff1e8"), pal::peachLight, pal::peach, 30, 5);
        return;
    }
    PanelBody(cr, w, h, Hex("#e6f8f1"), pal::accentLight, pal::accent, 30, 5);
}

// Only lists the pictures; nothing is drawn here. The callbacks are stored and run later by
// ui::Render, possibly on several threads at once, so they must not refer to locals of this
// function or to shared mutable data.
std::vector<Picture> Kit() {
    std::vector<Picture> v;
    // The name becomes the output path below UI/, and WriteAll appends .png. Names have to be
    // unique, since two equal ones would write to the same file, perhaps at the same moment.
    auto add = [&](std::string name, int w, int h, std::function<void(cairo_t*, int, int)> f) {
        v.push_back({"UI/" + name, w, h, std::move(f)});
    };
    // Panels and frames.
    add("panel", 128, 128, [](cairo_t* cr, int w, int h) {
        PanelBody(cr, w, h, pal::white, pal::panel, pal::panelBorder, 36, 4);
    });
    add("panel_dark", 128, 128, [](cairo_t* cr, int w, int h) {
        PanelBody(cr, w, h, Hex("#6e4a84"), pal::panelDark, Hex("#8d6aa3"), 36, 4);
    });
    add("frame", 128, 128, [](cairo_t* cr, int w, int h) {
        PanelBody(cr, w, h, Hex("#fff0f6"), Hex("#ffe4ef"), pal::primaryLight, 36, 6);
        // As in OfferFrame, the height is 2 px shorter than the width to match the body of
        // PanelBody, giving an even 9 px gap.
        RoundRect(cr, kM + 9, kM + 9, w - 2 * kM - 18, h - 2 * kM - 20, 22);
        SetA(cr, pal::white, 1);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add("mask", 16, 16, [](cairo_t* cr, int w, int h) {
        cairo_rectangle(cr, 0, 0, w, h);
        Set(cr, pal::white);
        cairo_fill(cr);
    });
    add("flash", 64, 64, [](cairo_t* cr, int w, int h) {
        cairo_rectangle(cr, 0, 0, w, h);
        Set(cr, pal::white);
        cairo_fill(cr);
    });
    // Buttons.
    add("btn_primary", 128, 128, [](cairo_t* cr, int w, int h) {
        ButtonBody(cr, w, h, pal::primary, pal::primaryDark, 40);
    });
    add("btn_secondary", 128, 128, [](cairo_t* cr, int w, int h) {
        ButtonBody(cr, w, h, pal::secondary, pal::secondaryDark, 40);
    });
    add("btn_green", 128, 128, [](cairo_t* cr, int w, int h) {
        ButtonBody(cr, w, h, Hex("#4fd39a"), Hex("#2a9a69"), 40);
    });
    add("btn_close", 128, 128, [](cairo_t* cr, int w, int h) {
        RoundButton(cr, w, pal::danger, Hex("#b8323b"));
        glyph::Cross(cr, w / 2.0, h / 2.0, w * 0.18, pal::white);
    });
    add("btn_back", 128, 128, [](cairo_t* cr, int w, int h) {
        RoundButton(cr, w, pal::secondary, pal::secondaryDark);
        glyph::Arrow(cr, w / 2.0, h / 2.0, w * 0.2, pal::white);
    });
    add("btn_round", 128, 128, [](cairo_t* cr, int w, int) {
        RoundButton(cr, w, Hex("#ffffff"), Hex("#e6cfe0"));
    });
    add("tab", 128, 128, [](cairo_t* cr, int w, int h) {
        PanelBody(cr, w, h, Hex("#f6f0ff"), pal::secondaryLight, Hex("#ffffff"), 34, 4);
    });
    add("tab_selected", 128, 128, [](cairo_t* cr, int w, int h) {
        PanelBody(cr, w, h, Hex("#ff8ab8"), pal::primary, Hex("#ffffff"), 34, 5);
        Gloss(cr, kM, kM, w - 2 * kM, h - 2 * kM, kMaxR, 0.35);
    });
    add("item_slot", 128, 128, [](cairo_t* cr, int w, int h) {
        PanelBody(cr, w, h, pal::white, Hex("#fbf3fb"), Hex("#eedcf0"), 30, 4);
    });
    add("item_slot_selected", 128, 128, [](cairo_t* cr, int w, int h) {
        PanelBody(cr, w, h, Hex("#fff4f9"), Hex("#ffe3ef"), pal::primary, 30, 7);
    });
    add("toast_bg", 128, 128, [](cairo_t* cr, int w, int h) {
        ShadowRoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM, kMaxR, 3, 8, 0.35);
        RoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM, kMaxR);
        // The last two hex digits are the alpha: f2 is 242 / 255, about 0.95, so the toast lets a
        // little of the background through.
        FillVertical(cr, kM, h - kM, Hex("#6a4a80f2"), Hex("#4b2f5ef2"));
    });
    add("comment_bubble", 128, 128, CommentBubble);
    add("progress_bg", 128, 128, [](cairo_t* cr, int w, int h) {
        RoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM, kMaxR);
        FillVertical(cr, kM, h - kM, Hex("#d9c9e4"), Hex("#efe5f5"));
        RoundRect(cr, kM + 2, kM + 2, w - 2 * kM - 4, h - 2 * kM - 4, kMaxR - 2);
        Set(cr, pal::white);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    add("progress_fill", 128, 128, [](cairo_t* cr, int w, int h) {
        // Starts at 6 + 4 = 10, exactly where the white outline of progress_bg ends, so the
        // outline stays visible when the fill is laid over it at the same size.
        RoundRect(cr, kM + 4, kM + 4, w - 2 * kM - 8, h - 2 * kM - 8, kMaxR - 4);
        FillVertical(cr, kM, h - kM, Hex("#ff9cc4"), pal::primary);
        Gloss(cr, kM + 4, kM + 4, w - 2 * kM - 8, h - 2 * kM - 8, kMaxR - 4, 0.5);
    });
    add("input_bg", 128, 128, [](cairo_t* cr, int w, int h) {
        RoundRect(cr, kM, kM, w - 2 * kM, h - 2 * kM, 32);
        FillVertical(cr, kM, h - kM, Hex("#f7eefa"), pal::white);
        RoundRect(cr, kM + 2, kM + 2, w - 2 * kM - 4, h - 2 * kM - 4, 30);
        Set(cr, pal::secondaryLight);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    });
    add("daily_slot", 128, 128, [](cairo_t* cr, int w, int h) { DailySlot(cr, w, h, false); });
    add("daily_slot_claimed", 128, 128, [](cairo_t* cr, int w, int h) { DailySlot(cr, w, h, true); });
    add("score_bar_bg", 128, 48, [](cairo_t* cr, int w, int h) {
        Pill(cr, 2, 2, w - 4, h - 4, Hex("#ffffff"), Hex("#eadff0"));
        RoundRect(cr, 3.5, 3.5, w - 7, h - 7, (h - 7) / 2.0);
        Set(cr, pal::white);
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    });
    add("score_bar_fill", 128, 48, [](cairo_t* cr, int w, int h) {
        // Inset 2 px further than the pill of score_bar_bg, so the rim of the track remains
        // visible around it.
        Pill(cr, 4, 4, w - 8, h - 8, Hex("#b9a3f7"), pal::secondary);
        Gloss(cr, 4, 4, w - 8, h - 8, (h - 8) / 2.0, 0.5);
    });
    add("toggle_bg", 128, 64, Toggle);
    add("toggle_knob", 64, 64, ToggleKnob);
    // Icons.
    add("icon_heart", 128, 128, [](cairo_t* cr, int w, int h) { glyph::HeartIcon(cr, w / 2.0, h / 2.0, w * 0.4); });
    add("icon_gem", 128, 128, [](cairo_t* cr, int w, int h) { glyph::GemIcon(cr, w / 2.0, h / 2.0, w * 0.4); });
    add("star_on", 128, 128, [](cairo_t* cr, int w, int h) { glyph::StarIcon(cr, w / 2.0, h / 2.0, w * 0.44, true); });
    add("star_off", 128, 128, [](cairo_t* cr, int w, int h) { glyph::StarIcon(cr, w / 2.0, h / 2.0, w * 0.44, false); });
    add("red_dot", 64, 64, [](cairo_t* cr, int w, int h) {
        ShadowCircle(cr, w / 2.0, h / 2.0, w * 0.36, 2, 6, 0.3);
        Circle(cr, w / 2.0, h / 2.0, w * 0.36);
        cairo_set_line_width(cr, 5);
        FillOutline(cr, Hex("#ff3b4e"), 5);
        Circle(cr, w * 0.44, h * 0.4, w * 0.1);
        SetA(cr, pal::white, 0.6);
        cairo_fill(cr);
    });
    for (const auto& g : glyph::Icons())
        add(g.name, 128, 128, [f = g.draw](cairo_t* cr, int w, int h) { f(cr, w, h); });
    // Bigger pictures.
    add("curtain", 540, 960, Curtain);
    add("curtain_emblem", 256, 256, CurtainEmblem);
    add("ads_logo", 256, 256, [](cairo_t* cr, int w, int h) { glyph::AdsLogo(cr, w, h); });
    add("stamp", 256, 256, Stamp);
    add("light_rays", 512, 512, LightRays);
    add("glow", 256, 256, Glow);
    // WheelBar measures its zones in pixels, so this width matters: half the bar is 196 px, which
    // leaves 48 px for the zone beyond 148.
    add("wheel_bar", 400, 64, WheelBar);
    add("wheel_indicator", 60, 80, WheelIndicator);
    add("app_icon", 512, 512, AppIcon);
    add("title_logo", 720, 448, TitleLogo);
    add("play_button", 320, 320, PlayButton);
    add("vs_badge", 256, 256, VsBadge);
    add("avatar_frame", 256, 256, AvatarFrame);
    add("gem_pack", 256, 256, [](cairo_t* cr, int w, int h) { GemPack(cr, w, h, 6); });
    add("gem_free", 256, 256, GemFree);
    add("offer_frame", 256, 256, OfferFrame);
    add("tutorial_hand", 128, 128, TutorialHand);
    return v;
}

}  // namespace

std::vector<Picture> KitPictures() { return Kit(); }

}  // namespace ui

// The list is completed before WriteAll starts, because its threads index into it without locking.
// An error while drawing or writing reaches the caller as an exception.
void GenerateUiKit(const std::string& out) {
    std::vector<ui::Picture> all = ui::KitPictures();
    for (auto& p : ui::FacePictures()) all.push_back(std::move(p));
    for (auto& p : ui::ScenePictures()) all.push_back(std::move(p));
    // Uses half the hardware threads within 1 to 4: 6 give 3 and 16 give 4. The lower limit also
    // covers a reported count of 0, meaning unknown.
    int threads = std::clamp(int(std::thread::hardware_concurrency()) / 2, 1, 4);
    ui::WriteAll(out, all, threads);
}

}  // namespace contentgen
