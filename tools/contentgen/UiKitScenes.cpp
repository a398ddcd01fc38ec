// Scene pictures: the six battle themes (roll pictures, dressing backgrounds, recommendation
// backgrounds and outfit pictures) and the home, loading and dressing backgrounds. Backgrounds are
// drawn at half the canvas (540x960) as flat vector art; the engine scales them up.
#include <cmath>
#include <cstdio>

#include "UiKitDraw.h"
#include "UiKitGlyphs.h"
#include "UiKitPalette.h"

namespace contentgen::ui {

namespace {

// Builds a list of pictures, each an output path, a size and a callback that paints with cairo
// when it is run, so making the list draws nothing. A theme number from 0 to 5 ties the tables
// together: it picks the colours here, the scenery, the badge, the headwear and the outfit
// colours. ThemeScene serves both the roll card, scaled and cropped, and the wide backdrop, where
// Backdrop renders it off screen and mirrors its edges. Painting runs from back to front, so the
// order of calls decides what hides what. Scattered details come from generators with fixed seeds,
// which keeps them in place from run to run.
struct Theme {
    const char* skyTop;
    const char* skyBottom;
    const char* floor;
    const char* accent;
    const char* accent2;
};

// THEME_TYPE order: Monday class, happy bakery, vintage boutique, backyard garden, Halloween,
// prom night.
const Theme kThemes[6] = {
    {"#cfe9ff", "#eaf6ff", "#d9b38c", "#3f7a5a", "#ff8a5c"},
    {"#ffe3ec", "#fff5e6", "#f3c9a0", "#ff7fae", "#8fd6c2"},
    {"#f3e2cf", "#fbf1e4", "#a9765a", "#b0706b", "#d8b26e"},
    {"#b8ecff", "#e9fbff", "#8fd884", "#ff9fc4", "#ffd84d"},
    {"#3b2a5c", "#7a4a8a", "#3a2a40", "#ff8a1f", "#a8ff6a"},
    {"#1f1b4d", "#5b3a8c", "#3a2a5c", "#ff8fd0", "#ffd84d"},
};

// The gradient spans the full height although a floor later covers the lower part, so at the floor
// line of 0.68h the wall is about two thirds of the way to skyBottom.
void Sky(cairo_t* cr, int w, int h, const Theme& t) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex(t.skyTop), Hex(t.skyBottom));
}

// Paints from y down to the bottom edge and hides what was drawn there before. The scenes rely on
// this: hills, fence posts and walls may run past the floor line as long as they are drawn before
// this call.
void Floor(cairo_t* cr, int w, int h, double y, Rgba c) {
    cairo_rectangle(cr, 0, y, w, h - y);
    FillVertical(cr, y, h, Lighter(c, 0.15), Darker(c, 0.1));
}

// All parts go into one path that is filled once, so a see-through colour such as #ffffffcc covers
// evenly instead of building up where the circles overlap the slab.
void Cloud(cairo_t* cr, double x, double y, double s, Rgba c) {
    Circle(cr, x, y, s);
    Circle(cr, x + s * 0.9, y + s * 0.2, s * 0.75);
    Circle(cr, x - s * 0.9, y + s * 0.25, s * 0.7);
    RoundRect(cr, x - s * 1.5, y, s * 3.1, s * 0.9, s * 0.45);
    Set(cr, c);
    cairo_fill(cr);
}

// Petal centres lie 0.6s out at 72 degree steps with radius 0.5s, so the flower reaches 1.1s from
// its centre. The petals stop 0.1s short of the middle, and the gold disc of 0.35s, drawn last,
// covers that hole.
void Flower(cairo_t* cr, double x, double y, double s, Rgba petal) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5;
        Circle(cr, x + s * 0.6 * std::cos(a), y + s * 0.6 * std::sin(a), s * 0.5);
    }
    Set(cr, petal);
    cairo_fill(cr);
    Circle(cr, x, y, s * 0.35);
    Set(cr, pal::gold);
    cairo_fill(cr);
}

// maxY is a fraction of h, not a pixel row: 0.5 on a 960 high picture keeps the sparkle centres in
// the top 480 rows. Each sparkle takes four numbers from the generator, in the order x, y, size,
// opacity; adding or reordering a draw moves all the later sparkles.
void Sparkles(cairo_t* cr, int w, int h, int n, uint32_t seed, Rgba c, double maxY) {
    Lcg rnd(seed);
    for (int i = 0; i < n; ++i) {
        double x = rnd.Range(0, w), y = rnd.Range(0, h * maxY), s = rnd.Range(3, 9);
        Star(cr, x, y, s, s * 0.4, 4);
        SetA(cr, c, rnd.Range(0.5, 1));
        cairo_fill(cr);
    }
}

// The three body ellipses share one path and one gradient, so they shade as a single form. They
// reach 0.45s + 0.55s = s to each side of x.
void Pumpkin(cairo_t* cr, double x, double y, double s) {
    for (int i = -1; i <= 1; ++i) Ellipse(cr, x + i * s * 0.45, y, s * 0.55, s * 0.7);
    FillVertical(cr, y - s * 0.7, y + s * 0.7, Hex("#ffa64a"), Hex("#e8690f"));
    // The stem ends at y - 0.6s while the body's top is at y - 0.7s, so the two overlap and no gap
    // shows.
    RoundRect(cr, x - s * 0.1, y - s * 0.95, s * 0.2, s * 0.35, s * 0.08);
    Set(cr, Hex("#4a7a2a"));
    cairo_fill(cr);
    // Face.
    cairo_move_to(cr, x - s * 0.5, y - s * 0.1);
    cairo_line_to(cr, x - s * 0.25, y - s * 0.35);
    cairo_line_to(cr, x - s * 0.1, y - s * 0.05);
    cairo_close_path(cr);
    cairo_move_to(cr, x + s * 0.5, y - s * 0.1);
    cairo_line_to(cr, x + s * 0.25, y - s * 0.35);
    cairo_line_to(cr, x + s * 0.1, y - s * 0.05);
    cairo_close_path(cr);
    // The mouth is a crescent between two curves with the same end points. At its middle the lower
    // edge is at y + 0.45s and the upper one at about y + 0.26s.
    cairo_move_to(cr, x - s * 0.5, y + s * 0.15);
    cairo_curve_to(cr, x - s * 0.2, y + s * 0.55, x + s * 0.2, y + s * 0.55, x + s * 0.5, y + s * 0.15);
    cairo_curve_to(cr, x + s * 0.2, y + s * 0.3, x - s * 0.2, y + s * 0.3, x - s * 0.5, y + s * 0.15);
    Set(cr, Hex("#5a2a10"));
    cairo_fill(cr);
}

// One closed silhouette: out along the left wing's top to the tip at x - s, back under the body in
// scallops, then the mirror image on the right. The whole span is 2s, so a size of 34 gives a bat
// 68 wide.
void Bat(cairo_t* cr, double x, double y, double s) {
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x - s * 0.4, y - s * 0.5, x - s * 0.9, y - s * 0.3, x - s, y);
    cairo_curve_to(cr, x - s * 0.7, y - s * 0.05, x - s * 0.5, y + s * 0.2, x - s * 0.35, y + s * 0.1);
    cairo_curve_to(cr, x - s * 0.2, y + s * 0.3, x + s * 0.2, y + s * 0.3, x + s * 0.35, y + s * 0.1);
    cairo_curve_to(cr, x + s * 0.5, y + s * 0.2, x + s * 0.7, y - s * 0.05, x + s, y);
    cairo_curve_to(cr, x + s * 0.9, y - s * 0.3, x + s * 0.4, y - s * 0.5, x, y);
    Set(cr, Hex("#24163a"));
    cairo_fill(cr);
}

// y is the rim of the cup, with the base at y + 0.8s. The frosting is drawn after the cup because
// its side circles hang down to y + 0.3s over the rim, and the cherry sinks 0.09s into the top
// blob.
void Cupcake(cairo_t* cr, double x, double y, double s, Rgba frosting) {
    cairo_move_to(cr, x - s * 0.6, y);
    cairo_line_to(cr, x + s * 0.6, y);
    cairo_line_to(cr, x + s * 0.45, y + s * 0.8);
    cairo_line_to(cr, x - s * 0.45, y + s * 0.8);
    cairo_close_path(cr);
    FillVertical(cr, y, y + s * 0.8, Hex("#ffd6a6"), Hex("#e8a46a"));
    Circle(cr, x - s * 0.35, y - s * 0.05, s * 0.35);
    Circle(cr, x + s * 0.35, y - s * 0.05, s * 0.35);
    Circle(cr, x, y - s * 0.3, s * 0.42);
    Set(cr, frosting);
    cairo_fill(cr);
    Circle(cr, x, y - s * 0.78, s * 0.15);
    Set(cr, Hex("#e8455f"));
    cairo_fill(cr);
}

// The frame is a full slab with the glass laid on it 10 px in from each side, and the 8 px cross
// bars go on last. w and h must be above 20 for any glass to remain; the gradient is measured over
// the outer height.
void Window(cairo_t* cr, double x, double y, double w, double h, Rgba frame, Rgba glass) {
    RoundRect(cr, x, y, w, h, 10);
    Set(cr, frame);
    cairo_fill(cr);
    RoundRect(cr, x + 10, y + 10, w - 20, h - 20, 6);
    FillVertical(cr, y, y + h, Lighter(glass, 0.4), glass);
    cairo_rectangle(cr, x + w / 2 - 4, y + 10, 8, h - 20);
    cairo_rectangle(cr, x + 10, y + h / 2 - 4, w - 20, 8);
    Set(cr, frame);
    cairo_fill(cr);
}

// The scenery of one theme over the whole w x h rect, the doll stage left clear in the middle.
void ThemeScene(cairo_t* cr, int w, int h, int theme) {
    // theme must be 0 to 5, since it indexes the table before the switch; the default case is the
    // scene of theme 5.
    const Theme& t = kThemes[theme];
    Sky(cr, w, h, t);
    // The floor line, 652.8 on a 960 high picture. Cases draw what stands behind it first, then
    // call Floor, then add what lies on the floor.
    double fy = h * 0.68;
    switch (theme) {
        case 0: {   // Monday class: chalkboard, windows, desks
            RoundRect(cr, w * 0.12, h * 0.12, w * 0.76, h * 0.26, 14);
            Set(cr, Hex("#a7774f"));
            cairo_fill(cr);
            // The green board is inset in the wooden slab, which shows round it as a frame: at
            // 540x960 that is 10.8 px at the sides and 9.6 px above and below.
            RoundRect(cr, w * 0.14, h * 0.13, w * 0.72, h * 0.24, 8);
            FillVertical(cr, h * 0.13, h * 0.37, Hex("#4f8f6e"), Hex("#3f7a5a"));
            // The last two hex digits are opacity, cc for 80% and aa for 67%, so the board's green
            // shows through the chalk.
            Label(cr, "A B C", w * 0.35, h * 0.2, w * 0.07, Hex("#ffffffcc"), true);
            Label(cr, "1+2=3", w * 0.62, h * 0.3, w * 0.06, Hex("#ffffffaa"), true);
            Window(cr, w * 0.02, h * 0.42, w * 0.22, h * 0.2, Hex("#ffffff"), Hex("#9ed8ff"));
            Window(cr, w * 0.76, h * 0.42, w * 0.22, h * 0.2, Hex("#ffffff"), Hex("#9ed8ff"));
            Floor(cr, w, h, fy, Hex(t.floor));
            // Floorboard seams at equal steps of an eighth of the floor: 307.2 / 8 = 38.4 px at a
            // height of 960, the first one on the floor line itself.
            for (int i = 0; i < 8; ++i) {
                cairo_rectangle(cr, 0, fy + i * (h - fy) / 8, w, 2);
                SetA(cr, Hex("#8a6040"), 0.3);
                cairo_fill(cr);
            }
            // An apple and books on a desk corner.
            RoundRect(cr, -20, h * 0.8, w * 0.3, 28, 8);
            Set(cr, Hex("#c28a5a"));
            cairo_fill(cr);
            // The centre is one radius, 18, above the desk top at 0.8h, so the apple rests on the
            // edge.
            Circle(cr, w * 0.12, h * 0.8 - 18, 18);
            Set(cr, Hex("#ff5a5f"));
            cairo_fill(cr);
            // Books stack upwards in steps of 16 with a thickness of 14, which leaves a 2 px line
            // between them.
            for (int i = 0; i < 3; ++i) {
                RoundRect(cr, w * 0.78, h * 0.8 - 16 - i * 16, w * 0.2, 14, 4);
                Set(cr, Hex(i == 0 ? "#9b7bea" : i == 1 ? "#ff8a5c" : "#3fb8f0"));
                cairo_fill(cr);
            }
            break;
        }
        case 1: {   // Happy bakery: striped wall, awning, shelves of cakes
            // Each stripe is half of the 1/12 pitch, so stripe and gap are equal: 22.5 px each at
            // a width of 540. The divisors are written as doubles because w and i are integers and
            // the fraction would otherwise be lost.
            for (int i = 0; i < 12; ++i) {
                cairo_rectangle(cr, i * w / 12.0, 0, w / 24.0, fy);
                SetA(cr, pal::white, 0.5);
                cairo_fill(cr);
            }
            for (int i = 0; i < 8; ++i) {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, i * w / 8.0, 0);
                cairo_line_to(cr, (i + 1) * w / 8.0, 0);
                cairo_line_to(cr, (i + 1) * w / 8.0, h * 0.08);
                // With y pointing down, the sweep from 0 to pi passes below its centre, from the
                // panel's right edge back to its left. The radius w/16 is half the panel width
                // w/8, so neighbouring scallops meet exactly.
                cairo_arc(cr, (i + 0.5) * w / 8.0, h * 0.08, w / 16.0, 0, M_PI);
                cairo_close_path(cr);
                Set(cr, Hex(i % 2 ? "#ffffff" : "#ff7fae"));
                cairo_fill(cr);
            }
            // The boards at 0.3h and 0.47h stop at 0.3w on the left and start again at 0.7w on the
            // right, which keeps the middle free for the doll.
            for (int row = 0; row < 2; ++row) {
                double y = h * (0.3 + row * 0.17);
                RoundRect(cr, w * 0.04, y, w * 0.26, 12, 6);
                RoundRect(cr, w * 0.7, y, w * 0.26, 12, 6);
                Set(cr, Hex("#d99a6c"));
                cairo_fill(cr);
                Cupcake(cr, w * 0.12, y - 30, 26, Hex(row ? "#bff0e1" : "#ffd0e3"));
                Cupcake(cr, w * 0.23, y - 30, 26, Hex(row ? "#fff1b8" : "#d9ccfa"));
                Cupcake(cr, w * 0.78, y - 30, 26, Hex(row ? "#ffd0e3" : "#bff0e1"));
                Cupcake(cr, w * 0.89, y - 30, 26, Hex(row ? "#d9ccfa" : "#fff1b8"));
            }
            Floor(cr, w, h, fy, Hex(t.floor));
            // Cells with an even i + j get a white tint and the others show the bare floor, which
            // makes the checkerboard. At 540x960 a cell is 54 x 51.2 px.
            for (int i = 0; i < 10; ++i)
                for (int j = 0; j < 6; ++j)
                    if ((i + j) % 2 == 0) {
                        cairo_rectangle(cr, i * w / 10.0, fy + j * (h - fy) / 6, w / 10.0, (h - fy) / 6);
                        SetA(cr, pal::white, 0.35);
                        cairo_fill(cr);
                    }
            break;
        }
        case 2: {   // Vintage boutique: damask-ish wallpaper, arched mirror, hat stand
            Lcg rnd(7);
            // Odd rows shift by half a column so the motifs interlock: at a width of 540, even
            // rows start at x = 0 and odd rows at 54, both in steps of 108. The sixth column
            // carries the pattern to the right edge.
            for (int i = 0; i < 6; ++i)
                for (int j = 0; j < 7; ++j) {
                    double x = (i + (j % 2) * 0.5) * w / 5.0, y = j * h * 0.1 + 30;
                    Star(cr, x, y, 14, 6, 4);
                    SetA(cr, Hex("#d8b26e"), 0.35);
                    cairo_fill(cr);
                }
            // A new sub-path keeps cairo_arc from drawing a line to its start from an earlier
            // current point. The half circle passes over the top, and the straight sides drop from
            // its ends at 0.22w and 0.78w.
            cairo_new_sub_path(cr);
            cairo_arc(cr, w * 0.5, h * 0.3, w * 0.28, M_PI, 2 * M_PI);
            cairo_line_to(cr, w * 0.78, fy);
            cairo_line_to(cr, w * 0.22, fy);
            cairo_close_path(cr);
            Set(cr, Hex("#d8b26e"));
            cairo_fill(cr);
            cairo_new_sub_path(cr);
            // The same arch with a radius smaller by 0.03w, so a gold rim of 16.2 px stays visible
            // at a width of 540.
            cairo_arc(cr, w * 0.5, h * 0.3, w * 0.25, M_PI, 2 * M_PI);
            cairo_line_to(cr, w * 0.75, fy);
            cairo_line_to(cr, w * 0.25, fy);
            cairo_close_path(cr);
            FillVertical(cr, h * 0.05, fy, Hex("#fff8ef"), Hex("#e9d8c6"));
            Floor(cr, w, h, fy, Hex(t.floor));
            for (int i = 0; i < 9; ++i) {
                cairo_rectangle(cr, i * w / 9.0, fy, 2, h - fy);
                SetA(cr, Hex("#5a3a2a"), 0.35);
                cairo_fill(cr);
            }
            // Hat stand on the left, handbag shelf on the right.
            cairo_rectangle(cr, w * 0.1, h * 0.35, 6, fy - h * 0.35);
            Set(cr, Hex("#7a4a3a"));
            cairo_fill(cr);
            Ellipse(cr, w * 0.1 + 3, h * 0.35, 40, 10);
            Set(cr, Hex("#b0706b"));
            cairo_fill(cr);
            // cairo_fill clears the path but keeps the source colour, so the crown takes the
            // brim's colour without another Set.
            Ellipse(cr, w * 0.1 + 3, h * 0.33, 22, 16);
            cairo_fill(cr);
            RoundRect(cr, w * 0.8, h * 0.45, w * 0.16, 10, 4);
            Set(cr, Hex("#7a4a3a"));
            cairo_fill(cr);
            RoundRect(cr, w * 0.82, h * 0.45 - 34, 44, 34, 8);
            Set(cr, Hex("#b0706b"));
            cairo_fill(cr);
            break;
        }
        case 3: {   // Backyard garden: sun, clouds, fence, flowers
            Circle(cr, w * 0.82, h * 0.1, 50);
            Set(cr, Hex("#ffe066"));
            cairo_fill(cr);
            Cloud(cr, w * 0.2, h * 0.12, 34, Hex("#ffffffee"));
            Cloud(cr, w * 0.62, h * 0.22, 26, Hex("#ffffffcc"));
            // Both hills are centred on the floor line; the Floor call further down covers their
            // lower halves.
            Ellipse(cr, w * 0.2, fy, w * 0.6, h * 0.12);
            Ellipse(cr, w * 0.9, fy, w * 0.5, h * 0.1);
            Set(cr, Hex("#a8e49a"));
            cairo_fill(cr);
            // Pickets 32 px wide at steps of w/10, from -10 to past the right edge, so the fence
            // has no visible end. Their feet reach fy + 10 and are trimmed by the floor.
            for (int i = 0; i < 11; ++i) {
                double x = i * w / 10.0 - 10;
                cairo_move_to(cr, x, fy - 110);
                cairo_line_to(cr, x + 16, fy - 126);
                cairo_line_to(cr, x + 32, fy - 110);
                cairo_line_to(cr, x + 32, fy + 10);
                cairo_line_to(cr, x, fy + 10);
                cairo_close_path(cr);
                Set(cr, Hex("#ffffff"));
                cairo_fill(cr);
            }
            // The rails come after the pickets and therefore pass in front of them.
            cairo_rectangle(cr, 0, fy - 90, w, 10);
            cairo_rectangle(cr, 0, fy - 40, w, 10);
            Set(cr, Hex("#f1e6f4"));
            cairo_fill(cr);
            Floor(cr, w, h, fy, Hex(t.floor));
            Lcg rnd(3);
            for (int i = 0; i < 14; ++i) {
                double x = rnd.Range(0, w), y = rnd.Range(fy + 10, h - 10);
                // Keeps flowers out of the doll's place, x 162 to 378 and y above 864 at 540x960,
                // so 14 is an upper limit and not the number drawn. A skipped flower has used two
                // random numbers and a drawn one uses three, so changing these bounds also moves
                // the flowers that follow.
                if (x > w * 0.3 && x < w * 0.7 && y < h * 0.9) continue;
                Flower(cr, x, y, rnd.Range(8, 14), Hex(i % 3 == 0 ? "#ff9fc4" : i % 3 == 1 ? "#ffffff" : "#c8b4ff"));
            }
            break;
        }
        case 4: {   // Halloween: moon, bats, graves, pumpkins
            Sparkles(cr, w, h, 40, 11, pal::white, 0.5);
            // A crescent: the moon disc less an offset disc, so the sky shows through.
            Circle(cr, w * 0.78, h * 0.12, 90);
            // The halo's two stops share one colour and differ in opacity, 25% to 0, so it fades
            // into the night sky without a visible edge.
            FillRadial(cr, w * 0.78, h * 0.12, 90, Hex("#fff6c040"), Hex("#fff6c000"));
            cairo_save(cr);
            // Under the even-odd rule a point inside both the rectangle and the circle counts as
            // outside, so the clip is the whole picture except the circle. The surrounding save
            // and restore are needed to drop both the clip and the fill rule afterwards.
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
            cairo_rectangle(cr, 0, 0, w, h);
            Circle(cr, w * 0.72, h * 0.1, 52);
            cairo_clip(cr);
            // At 540x960 the cut-out of radius 52 sits about 37.7 px up and to the left of this
            // disc of radius 56. The crescent is therefore thickest at the lower right, about 56 +
            // 37.7 - 52 = 41.7 px, and has no rim on the opposite side.
            Circle(cr, w * 0.78, h * 0.12, 56);
            FillRadial(cr, w * 0.78, h * 0.12, 56, Hex("#fffbe0"), Hex("#ffe9a0"));
            cairo_restore(cr);
            Bat(cr, w * 0.2, h * 0.15, 34);
            Bat(cr, w * 0.4, h * 0.08, 22);
            Bat(cr, w * 0.6, h * 0.25, 26);
            // Distant haunted house.
            cairo_move_to(cr, w * 0.05, fy);
            cairo_line_to(cr, w * 0.05, h * 0.5);
            cairo_line_to(cr, w * 0.15, h * 0.42);
            cairo_line_to(cr, w * 0.25, h * 0.5);
            cairo_line_to(cr, w * 0.25, fy);
            cairo_close_path(cr);
            Set(cr, Hex("#2a1d40"));
            cairo_fill(cr);
            // The frame has the house wall's colour, so just the lit panes stand out: 40x44 less
            // 10 px on each side leaves 20x24 of glass, split by the bars.
            Window(cr, w * 0.11, h * 0.52, 40, 44, Hex("#2a1d40"), Hex("#ffc94d"));
            Floor(cr, w, h, fy, Hex(t.floor));
            // A winding path of pale stones and a crooked fence behind the graves.
            cairo_move_to(cr, w * 0.42, fy);
            // Down the left edge, across the bottom, then back up the right edge. The path widens
            // from 0.16w at the floor line to 0.3w at the bottom, which makes it seem to come
            // towards the viewer.
            cairo_curve_to(cr, w * 0.3, h * 0.78, w * 0.7, h * 0.86, w * 0.5, h);
            cairo_line_to(cr, w * 0.8, h);
            cairo_curve_to(cr, w * 0.95, h * 0.86, w * 0.5, h * 0.78, w * 0.58, fy);
            cairo_close_path(cr);
            SetA(cr, Hex("#6a5a7a"), 0.7);
            cairo_fill(cr);
            // The crookedness is regular, not random: posts lean 3 px left and right in turn while
            // their tops drop by 0, 6 and 12 px, so the pattern repeats after six posts.
            for (int i = 0; i < 9; ++i) {
                double x = w * 0.62 + i * 24;
                cairo_move_to(cr, x, fy + 6);
                cairo_line_to(cr, x + (i % 2 ? 3 : -3), fy - 46 + (i % 3) * 6);
                Set(cr, Hex("#2a1d40"));
                cairo_set_line_width(cr, 6);
                cairo_stroke(cr);
            }
            cairo_rectangle(cr, w * 0.6, fy - 30, w * 0.4, 5);
            Set(cr, Hex("#2a1d40"));
            cairo_fill(cr);
            // Each stone stands 0.1w further right and 10 px lower than the one before, so later
            // stones read as nearer.
            for (int i = 0; i < 3; ++i) {
                double x = w * (0.7 + i * 0.1), y = fy - 34 + i * 10;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x + 18, y + 18, 18, M_PI, 2 * M_PI);
                cairo_line_to(cr, x + 36, y + 60);
                cairo_line_to(cr, x, y + 60);
                cairo_close_path(cr);
                FillVertical(cr, y, y + 60, Hex("#a89ab8"), Hex("#7a6a8a"));
                cairo_rectangle(cr, x + 16, y + 14, 4, 22);
                cairo_rectangle(cr, x + 10, y + 20, 16, 4);
                Set(cr, Hex("#5a4a6a"));
                cairo_fill(cr);
            }
            // The tufts have a generator of their own, so changing their number leaves the stars,
            // drawn from seed 11, where they are.
            Lcg grass(23);
            for (int i = 0; i < 26; ++i) {
                double x = grass.Range(0, w), y = grass.Range(fy + 8, h);
                cairo_move_to(cr, x - 5, y);
                cairo_line_to(cr, x, y - 12);
                cairo_line_to(cr, x + 5, y);
                SetA(cr, Hex("#1f1530"), 0.7);
                cairo_fill(cr);
            }
            // The pumpkins go on after the path and the grass, which would otherwise be painted
            // across them.
            Pumpkin(cr, w * 0.13, h * 0.83, 34);
            Pumpkin(cr, w * 0.86, h * 0.86, 42);
            Pumpkin(cr, w * 0.25, h * 0.92, 24);
            break;
        }
        default: {   // Prom night: curtains, disco ball, spotlights, stars
            Sparkles(cr, w, h, 60, 19, Hex("#ffe9a0"), 0.7);
            // s mirrors one beam to both sides. A beam starts 40 px from the centre at the top and
            // widens to between 60 and 200 px from it at the floor.
            for (int s : {-1, 1}) {
                cairo_move_to(cr, w * 0.5 + s * 40, 0);
                cairo_line_to(cr, w * 0.5 + s * 200, fy);
                cairo_line_to(cr, w * 0.5 + s * 60, fy);
                cairo_close_path(cr);
                SetA(cr, Hex("#fff6c0"), 0.18);
                cairo_fill(cr);
            }
            // Side drapes gathered by gold tie-backs, in velvet folds.
            for (int s : {-1, 1}) {
                // Lays the outline without painting it. Subtracting s times a distance from x0
                // moves inwards on either side, from x = 0 for s = -1 and from x = w for s = 1.
                // The drape is 0.34w wide at the top and narrows to 0.1w at 0.42h.
                auto drape = [&] {
                    double x0 = s < 0 ? 0 : w;
                    cairo_move_to(cr, x0, 0);
                    cairo_line_to(cr, x0 - s * w * 0.34, 0);
                    cairo_curve_to(cr, x0 - s * w * 0.3, h * 0.2, x0 - s * w * 0.12, h * 0.36, x0 - s * w * 0.1, h * 0.42);
                    cairo_curve_to(cr, x0 - s * w * 0.14, h * 0.52, x0 - s * w * 0.24, h * 0.62, x0 - s * w * 0.26, fy);
                    cairo_line_to(cr, x0, fy);
                    cairo_close_path(cr);
                };
                cairo_save(cr);
                drape();
                // The folds below are plain upright rectangles; this clip gives them the drape's
                // curved edge.
                cairo_clip(cr);
                cairo_rectangle(cr, 0, 0, w, fy);
                Set(cr, Hex("#8a2a6a"));
                cairo_fill(cr);
                // Seven folds of 0.05w make 0.35w, just enough to cover the drape's widest 0.34w.
                // The right side starts at 0.66w for the same reason and runs slightly past the
                // picture edge.
                for (int f = 0; f < 7; ++f) {
                    double fx = (s < 0 ? 0 : w * 0.66) + f * w * 0.05;
                    cairo_rectangle(cr, fx, 0, w * 0.05, fy);
                    // The gradient is placed in picture coordinates, so every fold needs one of
                    // its own. The end stops are close to the base #8a2a6a, which lets
                    // neighbouring folds meet in the same dark tone with the light ridge in
                    // between.
                    cairo_pattern_t* p = cairo_pattern_create_linear(fx, 0, fx + w * 0.05, 0);
                    cairo_pattern_add_color_stop_rgba(p, 0, 0.54, 0.16, 0.42, 1);
                    cairo_pattern_add_color_stop_rgba(p, 0.5, 0.85, 0.38, 0.66, 1);
                    cairo_pattern_add_color_stop_rgba(p, 1, 0.54, 0.16, 0.42, 1);
                    cairo_set_source(cr, p);
                    cairo_fill(cr);
                    // cairo_set_source took its own reference, so the one from the create call
                    // must be released here or each fold would leak a pattern.
                    cairo_pattern_destroy(p);
                }
                // The clip has to go before the tie-back is drawn, since the tie sits on the
                // drape's narrowest point and sticks out past its edge.
                cairo_restore(cr);
                double tx = s < 0 ? w * 0.1 : w * 0.9;
                Ellipse(cr, tx, h * 0.42, 20, 9);
                FillOutline(cr, pal::gold, 2, Hex("#e39a12"));
            }
            // Valance with a gold fringe.
            cairo_rectangle(cr, 0, 0, w, h * 0.05);
            FillVertical(cr, 0, h * 0.05, Hex("#d65a9a"), Hex("#a8306e"));
            for (int i = 0; i < 18; ++i) {
                Circle(cr, (i + 0.5) * w / 18.0, h * 0.05, 6);
                Set(cr, pal::gold);
                cairo_fill(cr);
            }
            cairo_rectangle(cr, w * 0.5 - 1, 0, 2, h * 0.08);
            Set(cr, Hex("#d9ccfa"));
            cairo_fill(cr);
            Circle(cr, w * 0.5, h * 0.12, 36);
            // The highlight's centre is 10.8 px left of and 9.6 px above the ball's at 540x960,
            // which makes the ball look lit from the upper left.
            FillRadial(cr, w * 0.48, h * 0.11, 36, Hex("#ffffff"), Hex("#9aa0c8"));
            for (int i = -2; i <= 2; ++i) {
                cairo_rectangle(cr, w * 0.5 - 36, h * 0.12 + i * 12, 72, 1.5);
                SetA(cr, Hex("#5b3a8c"), 0.5);
                cairo_fill(cr);
            }
            Floor(cr, w, h, fy, Hex(t.floor));
            // Tiles are inset by 2 px on each side, which leaves 4 px lines of floor between them.
            // Colours go by (i + j) % 3 and so run in diagonals; at 540x960 the pitch is 67.5 x
            // 61.44 px.
            for (int i = 0; i < 8; ++i)
                for (int j = 0; j < 5; ++j) {
                    cairo_rectangle(cr, i * w / 8.0 + 2, fy + j * (h - fy) / 5 + 2, w / 8.0 - 4, (h - fy) / 5 - 4);
                    Rgba c = Hex((i + j) % 3 == 0 ? "#ff8fd0" : (i + j) % 3 == 1 ? "#9b7bea" : "#5ad0ff");
                    SetA(cr, c, 0.45);
                    cairo_fill(cr);
                }
            break;
        }
    }
}

// The theme's picture on the theme roll: its scenery cropped into a card.
void ThemeCard(cairo_t* cr, int w, int h, int theme) {
    RoundRect(cr, 4, 4, w - 8, h - 8, 28);
    // The current path is not part of the state cairo saves, so the rounded rectangle laid before
    // this call is still there for the clip. The outer save holds the clip for scenery and badge,
    // the inner one the scaling for the scenery alone.
    cairo_save(cr);
    cairo_clip(cr);
    cairo_save(cr);
    double s = double(h) / 540;
    // For the 280x336 card s is 0.622, so the 540 wide scene becomes 336 wide. The x offset works
    // out as 45.92 - 73.92 = -28, which centres it and crops 28 px on each side. The translation
    // precedes the scaling, so these offsets are in card pixels.
    cairo_translate(cr, (w - 540 * s * 0.56) / 2 - 540 * s * 0.22, -h * 0.1);
    cairo_scale(cr, s, s);
    // The scene is laid out 672 high and not 960. Scaled, that is about 418 px; with 33.6 cut from
    // the top it still reaches below the card's 336, so no empty strip shows.
    ThemeScene(cr, 540, 960 * 0.7, theme);
    // Returns to card coordinates for the badge while the rounded clip stays in force.
    cairo_restore(cr);
    // A central badge with the theme's motif.
    double cx = w / 2.0, cy = h * 0.5;
    Circle(cr, cx, cy, w * 0.26);
    SetA(cr, pal::white, 0.85);
    cairo_fill(cr);
    switch (theme) {
        case 0:
            for (int i = 0; i < 3; ++i) {
                RoundRect(cr, cx - w * 0.14, cy + w * 0.06 - i * w * 0.07, w * 0.28, w * 0.06, 4);
                Set(cr, Hex(i == 0 ? "#9b7bea" : i == 1 ? "#ff8a5c" : "#3fb8f0"));
                cairo_fill(cr);
            }
            Circle(cr, cx, cy - w * 0.14, w * 0.06);
            Set(cr, Hex("#ff5a5f"));
            cairo_fill(cr);
            break;
        case 1: Cupcake(cr, cx, cy - w * 0.02, w * 0.14, Hex("#ffb3d1")); break;
        case 2:
            Ellipse(cr, cx, cy + w * 0.05, w * 0.19, w * 0.05);
            Set(cr, Hex("#b0706b"));
            cairo_fill(cr);
            Ellipse(cr, cx, cy - w * 0.01, w * 0.1, w * 0.08);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - w * 0.1, cy + w * 0.01, w * 0.2, w * 0.025);
            Set(cr, Hex("#d8b26e"));
            cairo_fill(cr);
            break;
        case 3: Flower(cr, cx, cy, w * 0.1, Hex("#ff9fc4")); break;
        case 4: Pumpkin(cr, cx, cy + w * 0.02, w * 0.14); break;
        default:
            Star(cr, cx, cy, w * 0.17, w * 0.07);
            FillOutline(cr, pal::gold, 4);
            break;
    }
    cairo_restore(cr);
    // Drawn once the clip is gone, so the line keeps its full width. Centred on a 6 px inset with
    // a width of 6, it covers 3 to 9 px from the edge and hides the clip's border at 4.
    RoundRect(cr, 6, 6, w - 12, h - 12, 26);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Background of the recommendation popup: the theme's colours, soft and quiet behind the cards.
void RecommendBg(cairo_t* cr, int w, int h, int theme) {
    const Theme& t = kThemes[theme];
    RoundRect(cr, 0, 0, w, h, 40);
    FillVertical(cr, 0, h, Lighter(Hex(t.skyTop), 0.3), Lighter(Hex(t.skyBottom), 0.2));
    cairo_save(cr);
    RoundRect(cr, 0, 0, w, h, 40);
    cairo_clip(cr);
    // The seed depends on the theme, so each theme has its own scatter, the same on each run.
    Lcg rnd(100 + theme);
    for (int i = 0; i < 26; ++i) {
        double x = rnd.Range(0, w), y = rnd.Range(0, h), s = rnd.Range(10, 24);
        // Shape and colour follow separate cycles: odd numbers are hearts and even ones stars,
        // while every third shape takes accent2. Of the 26 shapes, 9 get accent2 and 17 get
        // accent.
        if (i % 2)
            Heart(cr, x, y, s);
        else
            Star(cr, x, y, s, s * 0.45);
        SetA(cr, Hex(i % 3 ? t.accent : t.accent2), 0.22);
        cairo_fill(cr);
    }
    cairo_restore(cr);
}

// The theme's headwear for a look: a bow, a chef's hat, a brimmed hat, a flower crown, a witch's
// hat or a tiara.
void Headwear(cairo_t* cr, int theme, double cx, double top, Rgba main) {
    // top is the reference height near the crown of the head, with negative offsets above it. The
    // sizes are fixed pixels that suit a 240 px wide look, where the head is 62.4 px across, so
    // they do not follow a change of picture size. main colours the pieces of themes 0 and 2; the
    // rest have set colours.
    switch (theme) {
        case 0:
            Heart(cr, cx + 20, top + 8, 9);
            FillOutline(cr, main, 2.5);
            break;
        case 1:
            Circle(cr, cx - 10, top - 8, 11);
            Circle(cr, cx + 10, top - 8, 11);
            Circle(cr, cx, top - 14, 12);
            RoundRect(cr, cx - 16, top - 6, 32, 12, 3);
            FillOutline(cr, pal::white, 2, Hex("#e6d6dc"));
            break;
        case 2:
            Ellipse(cr, cx, top + 2, 40, 8);
            Set(cr, Darker(main, 0.1));
            cairo_fill(cr);
            RoundRect(cr, cx - 20, top - 18, 40, 22, 10);
            Set(cr, main);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 20, top - 2, 40, 5);
            Set(cr, Hex("#d8b26e"));
            cairo_fill(cr);
            break;
        case 3:
            // The row bends down by 2 px per step from the middle. For i = -1 the remainder is -1,
            // which still counts as true, so the colours run pink, white, pink, white, pink.
            for (int i = -2; i <= 2; ++i) Flower(cr, cx + i * 11, top + 4 + std::abs(i) * 2, 5, Hex(i % 2 ? "#ffffff" : "#ff9fc4"));
            break;
        case 4:
            cairo_move_to(cr, cx - 34, top + 4);
            cairo_line_to(cr, cx + 34, top + 4);
            cairo_line_to(cr, cx + 6, top - 8);
            cairo_line_to(cr, cx + 14, top - 44);
            cairo_line_to(cr, cx - 14, top - 8);
            cairo_close_path(cr);
            Set(cr, Hex("#3a2a5c"));
            cairo_fill(cr);
            cairo_rectangle(cr, cx - 16, top - 6, 32, 5);
            Set(cr, Hex("#ff8a1f"));
            cairo_fill(cr);
            break;
        default:
            Star(cr, cx, top - 4, 9, 4);
            Star(cr, cx - 13, top + 1, 5, 2.2);
            Star(cr, cx + 13, top + 1, 5, 2.2);
            FillOutline(cr, pal::gold, 2);
            break;
    }
}

// One recommended look for a theme: a little doll in an outfit of the theme's colours.
void RecommendLook(cairo_t* cr, int w, int h, int theme, int look) {
    const Theme& t = kThemes[theme];
    static const char* kLookColours[6][5] = {
        {"#3f7a5a", "#ffffff", "#9b7bea", "#ff8a5c", "#3fb8f0"},
        {"#ff7fae", "#fff1b8", "#8fd6c2", "#ffb3d1", "#d9ccfa"},
        {"#b0706b", "#d8b26e", "#6e4a6a", "#e9d8c6", "#8a5a3a"},
        {"#ff9fc4", "#ffd84d", "#8fd884", "#c8b4ff", "#ffffff"},
        {"#ff8a1f", "#5b3a6e", "#2a1d40", "#a8ff6a", "#e8455f"},
        {"#ff8fd0", "#5ad0ff", "#ffd84d", "#9b7bea", "#ffffff"},
    };
    static const char* kHair[6] = {"#6b3f2a", "#e0663e", "#2d1d1a", "#f2c46d", "#1f1420", "#b98bd9"};
    static const char* kSkin[4] = {"#ffe3d1", "#f6c9a8", "#c98d67", "#ffd9c2"};
    RoundRect(cr, 0, 0, w, h, 24);
    FillVertical(cr, 0, h, Lighter(Hex(t.skyTop), 0.45), Lighter(Hex(t.skyBottom), 0.3));
    cairo_save(cr);
    RoundRect(cr, 0, 0, w, h, 24);
    cairo_clip(cr);
    Circle(cr, w / 2.0, h * 0.45, w * 0.42);
    SetA(cr, pal::white, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
    // look wraps round the five colours, and second is two places further on, so the two never use
    // the same entry. For theme 0 and look 4 main is #3fb8f0 and second is entry 6 % 5 = 1,
    // #ffffff.
    Rgba main = Hex(kLookColours[theme][look % 5]);
    Rgba second = Hex(kLookColours[theme][(look + 2) % 5]);
    Rgba hair = Hex(kHair[(theme + look) % 6]);
    // Hair and skin also step with look, so neighbouring looks of a theme differ. Theme 1 with
    // look 2 gives 5 % 4 = 1, the skin #f6c9a8.
    Rgba skin = Hex(kSkin[(theme * 3 + look) % 4]);
    const int kind = look % 3;   // 0 dress, 1 top and skirt, 2 top and trousers
    // At 240x360 the head is centred at 68.4 with a radius of 31.2. The face is laid out in
    // multiples of headR, so it scales as one piece.
    double cx = w / 2.0, headY = h * 0.19, headR = w * 0.13;
    // Ground shadow.
    Ellipse(cr, cx, h * 0.92, w * 0.28, h * 0.022);
    SetA(cr, pal::outline, 0.2);
    cairo_fill(cr);
    // Hair behind the head.
    RoundRect(cr, cx - headR * 1.15, headY - headR * 1.05, headR * 2.3, headR * 2.6, headR);
    Set(cr, Darker(hair, 0.08));
    cairo_fill(cr);
    // Legs and shoes.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The legs start at 0.6h, above the hems of dress and skirt, and are painted before the
    // clothes, so no gap can open between hem and leg.
    for (int sd : {-1, 1}) {
        cairo_move_to(cr, cx + sd * w * 0.05, h * 0.6);
        cairo_line_to(cr, cx + sd * w * 0.06, h * 0.86);
        Set(cr, skin);
        cairo_set_line_width(cr, w * 0.065);
        cairo_stroke(cr);
        Ellipse(cr, cx + sd * w * 0.075, h * 0.885, w * 0.055, h * 0.02);
        Set(cr, Darker(second, 0.25));
        cairo_fill(cr);
    }
    // Arms hang at the sides.
    for (int sd : {-1, 1}) {
        cairo_move_to(cr, cx + sd * w * 0.13, h * 0.31);
        cairo_line_to(cr, cx + sd * w * 0.2, h * 0.52);
        Set(cr, skin);
        cairo_set_line_width(cr, w * 0.055);
        cairo_stroke(cr);
    }
    // Neck.
    cairo_rectangle(cr, cx - w * 0.03, headY + headR * 0.7, w * 0.06, h * 0.06);
    // The neck runs from inside the head to below the top of the bodice; both are painted later
    // and cover its ends.
    Set(cr, Darker(skin, 0.05));
    cairo_fill(cr);
    // The outfit.
    double top = h * 0.28;
    // Draws the upper garment down to a given height. The inner lambda lays the path and Styled
    // paints it; passing top and bottom as the gradient's range fits the shading to this piece and
    // not to the whole picture.
    auto bodice = [&](double bottom, Rgba c) {
        glyph::Styled(cr, [&] {
            cairo_move_to(cr, cx - w * 0.15, top);
            cairo_line_to(cr, cx + w * 0.15, top);
            cairo_line_to(cr, cx + w * 0.12, bottom);
            cairo_line_to(cr, cx - w * 0.12, bottom);
            cairo_close_path(cr);
        }, c, 5, top, bottom);
    };
    if (kind == 0) {
        bodice(h * 0.45, main);
        glyph::Styled(cr, [&] {
            cairo_move_to(cr, cx - w * 0.12, h * 0.44);
            cairo_line_to(cr, cx + w * 0.12, h * 0.44);
            cairo_curve_to(cr, cx + w * 0.22, h * 0.56, cx + w * 0.3, h * 0.64, cx + w * 0.32, h * 0.7);
            cairo_curve_to(cr, cx + w * 0.1, h * 0.74, cx - w * 0.1, h * 0.74, cx - w * 0.32, h * 0.7);
            cairo_curve_to(cr, cx - w * 0.3, h * 0.64, cx - w * 0.22, h * 0.56, cx - w * 0.12, h * 0.44);
            cairo_close_path(cr);
        }, main, 5, h * 0.44, h * 0.74);
        // The skirt starts at 0.44h, over a bodice ending at 0.45h; this sash from 0.43h to 0.45h
        // hides the join.
        cairo_rectangle(cr, cx - w * 0.12, h * 0.43, w * 0.24, h * 0.02);
        Set(cr, second);
        cairo_fill(cr);
    } else if (kind == 1) {
        glyph::Styled(cr, [&] {
            cairo_move_to(cr, cx - w * 0.12, h * 0.47);
            cairo_line_to(cr, cx + w * 0.12, h * 0.47);
            cairo_line_to(cr, cx + w * 0.24, h * 0.66);
            cairo_line_to(cr, cx - w * 0.24, h * 0.66);
            cairo_close_path(cr);
        }, second, 5, h * 0.47, h * 0.66);
        // The top goes on after the skirt and ends 0.01h below the skirt's waist, so it hangs over
        // the waistband. The trousers branch keeps the same order.
        bodice(h * 0.48, main);
    } else {
        glyph::Styled(cr, [&] {
            cairo_move_to(cr, cx - w * 0.12, h * 0.47);
            cairo_line_to(cr, cx + w * 0.12, h * 0.47);
            cairo_line_to(cr, cx + w * 0.13, h * 0.84);
            cairo_line_to(cr, cx + w * 0.015, h * 0.84);
            // Climbing to 0.56h between the hems parts the trouser legs. At a width of 240 each
            // hem is 27.6 px wide, enough to cover the 15.6 px leg beneath.
            cairo_line_to(cr, cx, h * 0.56);
            cairo_line_to(cr, cx - w * 0.015, h * 0.84);
            cairo_line_to(cr, cx - w * 0.13, h * 0.84);
            cairo_close_path(cr);
        }, second, 5, h * 0.47, h * 0.84);
        bodice(h * 0.49, main);
    }
    // Head: face, eyes, blush, smile, fringe.
    Circle(cr, cx, headY, headR);
    FillVertical(cr, headY - headR, headY + headR, Lighter(skin, 0.2), skin);
    for (int sd : {-1, 1}) {
        Ellipse(cr, cx + sd * headR * 0.4, headY + headR * 0.15, headR * 0.13, headR * 0.18);
        Set(cr, Hex("#2b1830"));
        cairo_fill(cr);
        // The shift to the left is not multiplied by sd, so both eyes carry their glint on the
        // same side, as under a single light.
        Circle(cr, cx + sd * headR * 0.4 - headR * 0.04, headY + headR * 0.08, headR * 0.05);
        Set(cr, pal::white);
        cairo_fill(cr);
        Ellipse(cr, cx + sd * headR * 0.62, headY + headR * 0.45, headR * 0.15, headR * 0.09);
        SetA(cr, Hex("#ff6f91"), 0.45);
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    // The angles run through the bottom of the circle, stopping 0.4 radians short of the
    // horizontal at each end, which gives a short upward-curving smile.
    cairo_arc(cr, cx, headY + headR * 0.45, headR * 0.18, 0.4, M_PI - 0.4);
    Set(cr, Hex("#c2405f"));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    // The fringe goes over the top of the head slightly outside it, then two curves return along
    // the hairline to the start. Their middle point lies 0.35 headR above the centre, which keeps
    // the hair clear of the eyes.
    cairo_arc(cr, cx, headY, headR * 1.05, M_PI, 2 * M_PI);
    cairo_curve_to(cr, cx + headR, headY - headR * 0.2, cx + headR * 0.4, headY - headR * 0.5, cx, headY - headR * 0.35);
    cairo_curve_to(cr, cx - headR * 0.4, headY - headR * 0.5, cx - headR, headY - headR * 0.2, cx - headR * 1.05, headY);
    cairo_close_path(cr);
    FillVertical(cr, headY - headR, headY, Lighter(hair, 0.15), hair);
    // Comes after the fringe so that it sits on the hair.
    Headwear(cr, theme, cx, headY - headR * 0.95, main);
    Star(cr, w * 0.84, h * 0.08, 14, 6);
    FillOutline(cr, pal::gold, 3);
    // Half of the 6 px line falls on each side of the 3 px inset, so the border fills exactly the
    // outer 6 px.
    RoundRect(cr, 3, 3, w - 6, h - 6, 22);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Matches the Scene signature, so Backdrop can call it twice, with rug false for the copy whose
// edges are mirrored.
void HomeBg(cairo_t* cr, int w, int h, bool rug) {
    // A bright dressing room: pink wall with soft arches, a rug under the doll.
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex("#ffd9ea"), Hex("#ffeef6"));
    for (int i = 0; i < 9; ++i) {
        cairo_rectangle(cr, i * w / 9.0, 0, w / 18.0, h * 0.7);
        SetA(cr, pal::white, 0.25);
        cairo_fill(cr);
    }
    cairo_new_sub_path(cr);
    cairo_arc(cr, w * 0.5, h * 0.36, w * 0.34, M_PI, 2 * M_PI);
    cairo_line_to(cr, w * 0.84, h * 0.72);
    cairo_line_to(cr, w * 0.16, h * 0.72);
    cairo_close_path(cr);
    FillVertical(cr, h * 0.02, h * 0.72, Hex("#fff7fb"), Hex("#ffe3ef"));
    Floor(cr, w, h, h * 0.72, Hex("#f3c6da"));
    if (rug) {
        Ellipse(cr, w * 0.5, h * 0.82, w * 0.42, h * 0.06);
        Set(cr, Hex("#d9ccfa"));
        cairo_fill(cr);
        Ellipse(cr, w * 0.5, h * 0.82, w * 0.36, h * 0.045);
        Set(cr, Hex("#e9e0ff"));
        cairo_fill(cr);
    }
    // Plants and a lamp at the sides.
    for (int s : {0, 1}) {
        double x = s ? w * 0.92 : w * 0.08;
        RoundRect(cr, x - 28, h * 0.66, 56, 60, 12);
        Set(cr, Hex("#ffae85"));
        cairo_fill(cr);
        for (int k = 0; k < 5; ++k) {
            // The negative factor lowers the outer leaves: 8 px for each step from the middle, so
            // the centre leaf stands 16 px above the outermost ones.
            Ellipse(cr, x + (k - 2) * 10, h * 0.62 - std::abs(k - 2) * -8, 12, 34);
            Set(cr, Hex(k % 2 ? "#5fcf98" : "#3fb37f"));
            cairo_fill(cr);
        }
    }
    // A garland of little lights swinging across the arch.
    for (int k = 0; k < 2; ++k) {
        double y0 = h * (0.17 + k * 0.05), sag = h * 0.05;
        cairo_move_to(cr, 0, y0);
        cairo_curve_to(cr, w * 0.3, y0 + sag, w * 0.7, y0 + sag, w, y0);
        SetA(cr, Hex("#c9a0c0"), 0.8);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The ends of the cord, i = 0 and 12, are left out because bulbs there would be cut by the
        // picture's edge.
        for (int i = 1; i < 12; ++i) {
            double t = i / 12.0, u = 1 - t;
            // Point on the curve (cubic Bezier with the same control points).
            double x = 3 * u * u * t * w * 0.3 + 3 * u * t * t * w * 0.7 + t * t * t * w;
            // These weights must stay in step with the control points of the cord drawn above, or
            // the bulbs leave it. At t = 0.5 they give x = 0.5w and y = y0 + 0.75 sag, 36 px below
            // the ends at a height of 960. The x formula needs no first term because the cord
            // starts at x = 0.
            double y = u * u * u * y0 + 3 * u * u * t * (y0 + sag) + 3 * u * t * t * (y0 + sag) + t * t * t * y0;
            Circle(cr, x, y + 5, 9);
            SetA(cr, pal::white, 0.35);
            cairo_fill(cr);
            Circle(cr, x, y + 5, 4.5);
            Set(cr, Hex(i % 3 == 0 ? "#ffe9a0" : i % 3 == 1 ? "#ffc2dc" : "#d9ccfa"));
            cairo_fill(cr);
        }
    }
    Sparkles(cr, w, h, 30, 5, pal::white, 0.6);
}

// Shapes cycle by i through heart, circle and star. Each uses four random numbers whatever its
// shape, so changing the shape rule leaves positions and opacities as they are.
void LoadingBg(cairo_t* cr, int w, int h) {
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex("#ffc2dc"), Hex("#c8b4ff"));
    Lcg rnd(42);
    for (int i = 0; i < 30; ++i) {
        double x = rnd.Range(0, w), y = rnd.Range(0, h), s = rnd.Range(14, 40);
        if (i % 3 == 0)
            Heart(cr, x, y, s);
        else if (i % 3 == 1)
            Circle(cr, x, y, s * 0.7);
        else
            Star(cr, x, y, s, s * 0.45);
        SetA(cr, pal::white, rnd.Range(0.15, 0.35));
        cairo_fill(cr);
    }
    Cloud(cr, w * 0.15, h * 0.92, 60, Hex("#ffffffcc"));
    Cloud(cr, w * 0.6, h * 0.96, 80, Hex("#ffffffdd"));
}

void DressupBg(cairo_t* cr, int w, int h, bool stage) {
    // The studio: lilac backdrop with a spotlight and a round stage.
    cairo_rectangle(cr, 0, 0, w, h);
    FillVertical(cr, 0, h, Hex("#e6dcff"), Hex("#ffe3ef"));
    cairo_rectangle(cr, 0, 0, w, h);
    // The glow reaches zero opacity at 0.8w, 432 px from its centre at a width of 540, so the
    // lilac backdrop stays unchanged towards the top and bottom.
    FillRadial(cr, w * 0.5, h * 0.45, w * 0.8, Hex("#ffffffaa"), Hex("#ffffff00"));
    if (stage) {
        Ellipse(cr, w * 0.5, h * 0.8, w * 0.45, h * 0.07);
        FillVertical(cr, h * 0.73, h * 0.87, Hex("#ffb3d1"), Hex("#ff8ab8"));
        // The lighter top is smaller and raised by 0.01h, so the pink disc shows round it as a
        // rim: 4.8 px at the back but 24 px at the front at a height of 960, which gives the stage
        // its thickness.
        Ellipse(cr, w * 0.5, h * 0.79, w * 0.42, h * 0.055);
        FillVertical(cr, h * 0.73, h * 0.85, Hex("#fff0f6"), Hex("#ffd0e3"));
    }
    // Two soft-box lights on stands at the sides.
    for (int sd : {-1, 1}) {
        double x = w * 0.5 + sd * w * 0.4;
        // Pole and both feet are separate segments of one path, so a single stroke draws the whole
        // stand.
        cairo_move_to(cr, x, h * 0.3);
        cairo_line_to(cr, x, h * 0.72);
        cairo_move_to(cr, x, h * 0.72);
        cairo_line_to(cr, x - 22, h * 0.76);
        cairo_move_to(cr, x, h * 0.72);
        cairo_line_to(cr, x + 22, h * 0.76);
        Set(cr, Hex("#9a86b8"));
        cairo_set_line_width(cr, 4);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
        cairo_save(cr);
        // Moving the origin to the lamp's centre lets the box be drawn round (0, 0) and turned in
        // place, about 20 degrees and mirrored by sd. The gradient's range of -30 to 30 is in
        // these turned coordinates and tilts with the box.
        cairo_translate(cr, x, h * 0.27);
        cairo_rotate(cr, sd * 0.35);
        RoundRect(cr, -40, -30, 80, 60, 10);
        FillVertical(cr, -30, 30, Hex("#ffffff"), Hex("#efe6ff"));
        RoundRect(cr, -40, -30, 80, 60, 10);
        Set(cr, Hex("#9a86b8"));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    Sparkles(cr, w, h, 40, 9, pal::white, 0.7);
}

// A stage backdrop is drawn 3:4 so a tablet shows it whole at the scale a phone does: the scene
// fills the 9:16 middle (what a phone shows, unchanged) and each side band mirrors the scene's
// edge, so walls, floors and drapes run on without a seam. The mirrored copy is drawn without the
// scene's centrepiece (the doll's rug or stage), which would show again at the sides.
constexpr int kBackdropW = 540, kBackdropH = 960, kBackdropWide = 720;

using Scene = std::function<void(cairo_t*, int w, int h, bool centrepiece)>;

// Renders a scene into an image of its own, which starts out transparent. The caller owns the
// result and must release it with cairo_surface_destroy; the cairo_destroy here ends just the
// drawing context.
cairo_surface_t* SceneSurface(const Scene& scene, int w, int h, bool centrepiece) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_t* c = cairo_create(s);
    scene(c, w, h, centrepiece);
    cairo_destroy(c);
    return s;
}

// Moves the scene into the callback, so the picture keeps it alive after the caller's copy is
// gone. The scene is rendered twice each time the picture is drawn; the two renders agree at the
// seams because the scenes use fixed seeds.
Picture Backdrop(std::string path, Scene scene) {
    return {std::move(path), kBackdropWide, kBackdropH, [scene = std::move(scene)](cairo_t* cr, int w, int h) {
                cairo_surface_t* mid = SceneSurface(scene, kBackdropW, h, true);
                // Each band shows the outer 90 columns of this copy. The home rug begins about 43
                // px and the stage 27 px from the edge, so parts of them would be repeated in the
                // bands if they were not left out.
                cairo_surface_t* edge = SceneSurface(scene, kBackdropW, h, false);
                double side = (w - kBackdropW) / 2.0;
                cairo_set_source_surface(cr, mid, side, 0);
                cairo_paint(cr);
                for (int s : {-1, 1}) {   // left band mirrors the left edge, right band the right
                    cairo_save(cr);
                    double x0 = s < 0 ? 0 : side + kBackdropW;
                    cairo_rectangle(cr, x0, 0, side, h);
                    cairo_clip(cr);
                    // With side = 90 the left band maps x to 180 - x, so scene column 0 lands on
                    // 90, right at the seam, and column 90 on 0. The right band maps x to 1260 -
                    // x, which puts the scene's right edge at 630 and runs inwards from there to
                    // 720.
                    cairo_translate(cr, s < 0 ? 2 * side : 2 * (side + kBackdropW), 0);
                    cairo_scale(cr, -1, 1);
                    cairo_set_source_surface(cr, edge, side, 0);
                    cairo_paint(cr);
                    cairo_restore(cr);
                }
                // cairo holds its own reference to a surface that is still set as a source, so
                // releasing ours is enough and keeps each picture from leaking two images.
                cairo_surface_destroy(mid);
                cairo_surface_destroy(edge);
            }};
}

// fmt takes one or two integer fields; with a single field printf ignores the spare argument.
// "Recommend/theme%02d/rec%02d" with 2 and 4 gives Recommend/theme02/rec04. A result over 63
// characters would be cut, not overflow the buffer.
std::string Name(const char* fmt, int a, int b = 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

}  // namespace

// Recommendation pictures per theme: 4, 3, 5, 4, 4, 5 (three to five each).
const int kLooksPerTheme[6] = {4, 3, 5, 4, 4, 5};

// Lists three pictures and 3 to 5 looks per theme, then the three general backgrounds: 18 + 25 + 3
// = 46. The lambdas capture t and k by value because they run after the loop has ended.
std::vector<Picture> ScenePictures() {
    std::vector<Picture> v;
    for (int t = 0; t < 6; ++t) {
        v.push_back({Name("Themes/theme%02d", t), 280, 336, [t](cairo_t* cr, int w, int h) { ThemeCard(cr, w, h, t); }});
        // The unnamed flag is ignored: the theme scenes have no centrepiece to leave out, so both
        // of Backdrop's renders are the same.
        v.push_back(Backdrop(Name("Backgrounds/bg_theme%02d", t), [t](cairo_t* cr, int w, int h, bool) { ThemeScene(cr, w, h, t); }));
        v.push_back({Name("Recommend/bg%02d", t), 500, 660, [t](cairo_t* cr, int w, int h) { RecommendBg(cr, w, h, t); }});
        for (int k = 0; k < kLooksPerTheme[t]; ++k)
            v.push_back({Name("Recommend/theme%02d/rec%02d", t, k), 240, 360,
                         [t, k](cairo_t* cr, int w, int h) { RecommendLook(cr, w, h, t, k); }});
    }
    v.push_back(Backdrop("Backgrounds/home", HomeBg));
    // Stays at 540x960 without mirrored bands: LoadingBg takes no centrepiece flag and is used
    // directly as the callback.
    v.push_back({"Backgrounds/loading", 540, 960, LoadingBg});
    v.push_back(Backdrop("Backgrounds/dressup", DressupBg));
    return v;
}

}  // namespace contentgen::ui
