/*
 * Draws the UI glyphs and builds the list of named icons. Solid shapes go through Styled, which
 * stacks a shadow, a white rim and a gradient fill, while line drawings go through StrokeShape,
 * which stacks three strokes of the same line. Icons pairs each name with a drawing function
 * wrapped by Make, which maps a 128 unit design space to the picture's width; nothing is painted
 * until that function is called. Within an icon, later calls cover earlier ones, so their order is
 * part of the design. Details added after the two helpers set their own colour and line width,
 * because both helpers restore the context's settings.
 */
#include "UiKitGlyphs.h"

#include <cmath>

#include "UiKitPalette.h"

namespace contentgen::ui::glyph {

// Calls shape three times, once per layer, because painting consumes the path. The callback should
// therefore only build a path, and the same one each time. The final fill covers the inner half of
// the white stroke, so the visible rim is half of outline: a value of 10 shows 5 units. y0 and y1
// bound the gradient in the same coordinates as the shape.
void Styled(cairo_t* cr, const std::function<void()>& shape, Rgba colour, double outline,
            double y0, double y1) {
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // With even-odd filling, a sub-path lying inside another cuts a hole. Gear depends on this for
    // its centre.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // Shadow: the outlined shape, shifted down.
    cairo_save(cr);
    // The shift is in user units, so it grows with the icon: inside Make, a 256 pixel picture gets
    // a shadow 8 pixels down. It must precede shape(), since points are transformed as they are
    // added.
    cairo_translate(cr, 0, 4);
    shape();
    cairo_set_source_rgba(cr, 0.3, 0.1, 0.35, 0.28);
    // Two units wider than the rim's stroke, so the shadow shows one unit beyond it on each side.
    cairo_set_line_width(cr, outline + 2);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_restore(cr);
    shape();
    Set(cr, pal::white);
    cairo_set_line_width(cr, outline);
    cairo_stroke_preserve(cr);
    // The stroke above kept its path. Without clearing it, the next shape() would add a second
    // copy, and under the even-odd rule the two would cancel and leave nothing filled.
    cairo_new_path(cr);
    shape();
    FillVertical(cr, y0, y1, Lighter(colour, 0.35), colour);
    cairo_restore(cr);
}

namespace {

// Thick stroked lines as a shape: the stroke turned into a fillable outline.
void StrokeShape(cairo_t* cr, const std::function<void()>& line, double width, Rgba c,
                 double outline = 8) {
    // Paints the line three times from widest to narrowest, giving the shadow, the white rim and
    // the colour. The callback runs once per pass because each stroke consumes its path.
    cairo_save(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each pass has its own save and restore, so the shadow's shift does not carry over to the
    // next one.
    auto pass = [&](Rgba col, double w, double dy) {
        cairo_save(cr);
        cairo_translate(cr, 0, dy);
        line();
        Set(cr, col);
        cairo_set_line_width(cr, w);
        cairo_stroke(cr);
        cairo_restore(cr);
    };
    // With a width of 10 and an outline of 8, the passes are 20, 18 and 10 wide, which leaves a
    // rim of 4 on each side. With an outline of 0 the white pass is fully covered and only the
    // shadow shows around the line.
    pass(Rgba{0.3, 0.1, 0.35, 0.28}, width + outline + 2, 4);
    pass(pal::white, width + outline, 0);
    pass(c, width, 0);
    cairo_restore(cr);
}

}  // namespace

// The rim and the shine scale with s, so the heart keeps its look from a small pendant to a whole
// emoji. At s = 22 the outline stroke is 4.4.
void HeartIcon(cairo_t* cr, double cx, double cy, double s) {
    Styled(cr, [&] { Heart(cr, cx, cy, s); }, pal::heart, s * 0.2, cy - s, cy + s);
    // The shine comes after Styled because its gradient fill would cover it.
    Ellipse(cr, cx - s * 0.45, cy - s * 0.4, s * 0.2, s * 0.13);
    SetA(cr, pal::white, 0.7);
    cairo_fill(cr);
}

// Puts the plain gem down first, then draws the facet edges and a bright facet on top of it.
void GemIcon(cairo_t* cr, double cx, double cy, double s) {
    Styled(cr, [&] { Gem(cr, cx, cy, s); }, pal::gem, s * 0.18, cy - s, cy + s);
    // Facets.
    cairo_save(cr);
    // Facet lines stop thinning at 1.5 units, which is reached at s = 30, so that they stay
    // visible on small gems.
    cairo_set_line_width(cr, std::max(1.5, s * 0.05));
    SetA(cr, pal::white, 0.75);
    cairo_move_to(cr, cx - s, cy - s * 0.15);
    cairo_line_to(cr, cx + s, cy - s * 0.15);
    // One continuous line from the upper edge down to the bottom tip and back up outlines the
    // middle facets. The separate moves keep it unconnected to the horizontal line.
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.6);
    cairo_line_to(cr, cx - s * 0.4, cy - s * 0.15);
    cairo_line_to(cr, cx, cy + s * 0.9);
    cairo_line_to(cr, cx + s * 0.4, cy - s * 0.15);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.6);
    cairo_stroke(cr);
    // Fills just the upper left facet with translucent white, as if light fell from that side.
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.6);
    cairo_line_to(cr, cx - s * 0.3, cy - s * 0.6);
    cairo_line_to(cr, cx - s * 0.4, cy - s * 0.15);
    cairo_line_to(cr, cx - s, cy - s * 0.15);
    cairo_close_path(cr);
    SetA(cr, pal::white, 0.45);
    cairo_fill(cr);
    cairo_restore(cr);
}

// An unlit star has the same size and rim but is grey and gets no shine, so the two states can be
// swapped in place.
void StarIcon(cairo_t* cr, double cx, double cy, double s, bool lit) {
    Rgba c = lit ? pal::gold : Hex("#cfc3d8");
    Styled(cr, [&] { Star(cr, cx, cy + s * 0.06, s, s * 0.48); }, c, s * 0.18, cy - s, cy + s);
    if (lit) {
        Ellipse(cr, cx - s * 0.18, cy - s * 0.25, s * 0.14, s * 0.09);
        SetA(cr, pal::white, 0.75);
        cairo_fill(cr);
    }
}

// s is half the distance between line ends, not the full reach: the round caps add half the line
// width, so the mark extends 1.275 s from its centre. Both diagonals belong to one stroke, so a
// translucent colour isn't doubled where they cross.
void Cross(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, s * 0.55);
    Set(cr, c);
    cairo_move_to(cr, cx - s, cy - s);
    cairo_line_to(cr, cx + s, cy + s);
    cairo_move_to(cr, cx + s, cy - s);
    cairo_line_to(cr, cx - s, cy + s);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Points left. The shaft begins at 0.8 s, just inside the tip at 0.9 s, so its round cap doesn't
// stick out past the head. Head and shaft share one stroke, which keeps a translucent colour even.
void Arrow(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_save(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, s * 0.5);
    Set(cr, c);
    cairo_move_to(cr, cx + s * 0.1, cy - s);
    cairo_line_to(cr, cx - s * 0.9, cy);
    cairo_line_to(cr, cx + s * 0.1, cy + s);
    cairo_move_to(cr, cx - s * 0.8, cy);
    cairo_line_to(cr, cx + s, cy);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Points right and is not symmetric about cx: it runs from cx - 0.7 s to cx + s. The given colour
// stays set as the source afterwards.
void Play(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    cairo_move_to(cr, cx - s * 0.7, cy - s);
    cairo_line_to(cr, cx + s, cy);
    cairo_line_to(cr, cx - s * 0.7, cy + s);
    cairo_close_path(cr);
    Set(cr, c);
    cairo_fill(cr);
}

// Draws the dress within about s of the centre, then a ribbon across its waist. Two icons share it
// and differ only in colour.
void Dress(cairo_t* cr, double cx, double cy, double s, Rgba c) {
    Styled(
        cr,
        [&] {
            // The outline goes down the left side, along the hem, up the right side and back
            // through the neckline. The right side repeats the left one's offsets with the sign of
            // x flipped, so edit both together to keep it symmetric.
            cairo_move_to(cr, cx - s * 0.28, cy - s * 0.95);
            cairo_line_to(cr, cx - s * 0.18, cy - s * 0.55);
            cairo_curve_to(cr, cx - s * 0.32, cy - s * 0.35, cx - s * 0.3, cy - s * 0.2, cx - s * 0.22, cy - s * 0.1);
            cairo_curve_to(cr, cx - s * 0.5, cy + s * 0.3, cx - s * 0.75, cy + s * 0.7, cx - s * 0.8, cy + s * 0.9);
            cairo_curve_to(cr, cx - s * 0.3, cy + s * 1.0, cx + s * 0.3, cy + s * 1.0, cx + s * 0.8, cy + s * 0.9);
            cairo_curve_to(cr, cx + s * 0.75, cy + s * 0.7, cx + s * 0.5, cy + s * 0.3, cx + s * 0.22, cy - s * 0.1);
            cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.2, cx + s * 0.32, cy - s * 0.35, cx + s * 0.18, cy - s * 0.55);
            cairo_line_to(cr, cx + s * 0.28, cy - s * 0.95);
            cairo_line_to(cr, cx + s * 0.14, cy - s * 0.95);
            // The neckline dips between the straps; closing the path then forms the top of the
            // left strap.
            cairo_curve_to(cr, cx + s * 0.08, cy - s * 0.75, cx - s * 0.08, cy - s * 0.75, cx - s * 0.14, cy - s * 0.95);
            cairo_close_path(cr);
        },
        c, s * 0.1, cy - s, cy + s);
    // Waist ribbon.
    cairo_move_to(cr, cx - s * 0.25, cy - s * 0.12);
    // The ribbon lies just above the narrowest part of the waist and is slightly wider than it.
    // Styled has already restored its round caps, so the ends follow the caller's cap setting.
    cairo_line_to(cr, cx + s * 0.25, cy - s * 0.12);
    cairo_set_line_width(cr, s * 0.08);
    SetA(cr, pal::white, 0.85);
    cairo_stroke(cr);
}

void Hand(cairo_t* cr, double cx, double cy, double s) {
    // A pointing hand, index finger up and to the top left.
    Rgba skin = Hex("#ffe1cc");
    Styled(
        cr,
        [&] {
            RoundRect(cr, cx - s * 0.32, cy - s * 1.0, s * 0.3, s * 1.1, s * 0.15);
            RoundRect(cr, cx - s * 0.45, cy - s * 0.15, s * 1.05, s * 0.95, s * 0.35);
        },
        skin, s * 0.14, cy - s, cy + s);
    cairo_set_line_width(cr, s * 0.05);
    SetA(cr, Hex("#d9a48a"), 1);
    for (int i = 0; i < 3; ++i) {
        // Creases at 0.02, 0.20 and 0.38 s right of the centre suggest the folded fingers. They
        // are gathered into one path and stroked together after the loop.
        double x = cx + s * (0.02 + i * 0.18);
        cairo_move_to(cr, x, cy - s * 0.05);
        cairo_line_to(cr, x, cy + s * 0.25);
    }
    cairo_stroke(cr);
}

// Takes separate width and height, and every measure is a fraction of one of them. At 128 by 128
// the plate spans about x = 10 to 118 and y = 23 to 105, and its gradient covers that same height.
void AdsLogo(cairo_t* cr, int w, int h) {
    double m = w * 0.08;
    Styled(cr, [&] { RoundRect(cr, m, h * 0.18, w - 2 * m, h * 0.64, w * 0.14); }, pal::secondary,
           w * 0.04, h * 0.18, h * 0.82);
    // The triangle and the letters go on after the plate, left and right of its middle.
    Play(cr, w * 0.3, h * 0.5, w * 0.1, pal::white);
    Label(cr, "AD", w * 0.62, h * 0.5, h * 0.28, pal::white, true);
}

namespace {

using Draw = std::function<void(cairo_t*)>;

// Wraps a drawing made in 128 unit coordinates so that it fits any width. Both axes use the
// width's scale, so a 256 pixel picture draws everything twice as large and the height plays no
// part. The drawing function is copied into the lambda because the icon outlives this call.
Icon Make(const std::string& name, Draw d) {
    return {name, [d](cairo_t* cr, int w, int) {
                cairo_save(cr);
                cairo_scale(cr, w / 128.0, w / 128.0);
                d(cr);
                cairo_restore(cr);
            }};
}

void Gear(cairo_t* cr) {
    Styled(
        cr,
        [&] {
            const int teeth = 8;
            for (int i = 0; i < teeth * 2; ++i) {
                // Sixteen arcs of 22.5 degrees each go once around, alternating between radius 50
                // and 40. Cairo joins an arc to the current point with a straight line, and those
                // joins form the sides of the teeth.
                double a0 = i * M_PI / teeth, a1 = a0 + M_PI / teeth;
                double r = i % 2 == 0 ? 50 : 40;
                cairo_arc(cr, 64, 64, r, a0, a1);
            }
            cairo_close_path(cr);
            // Lies inside the gear's outline, so Styled's even-odd fill leaves it open as the axle
            // hole.
            Circle(cr, 64, 64, 17);
        },
        pal::secondary);
}

void Person(cairo_t* cr, Rgba c) {
    Styled(
        cr,
        [&] {
            // The head ends at y = 68 and the shoulders begin at 72, so the two parts stay
            // separate while sharing one outline and gradient.
            Circle(cr, 64, 44, 24);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 22, 112);
            cairo_curve_to(cr, 22, 80, 40, 72, 64, 72);
            cairo_curve_to(cr, 88, 72, 106, 80, 106, 112);
            cairo_close_path(cr);
        },
        c);
}

}  // namespace

// Returns the icons in a fixed order, general icons first and then the category tabs. All
// coordinates inside the drawings are in the 128 unit space that Make provides, with (64, 64) as
// the centre.
std::vector<Icon> Icons() {
    std::vector<Icon> v;
    v.push_back(Make("icon_ad", [](cairo_t* cr) { AdsLogo(cr, 128, 128); }));
    v.push_back(Make("icon_lock", [](cairo_t* cr) {
        // The shackle is drawn before the body so that the body, which starts at y = 56, covers
        // the leg ends at 62. The left leg is a separate piece that ends where the arc begins, and
        // the round caps hide the seam.
        StrokeShape(cr, [&] {
            cairo_arc(cr, 64, 52, 22, M_PI, 2 * M_PI);
            cairo_line_to(cr, 86, 62);
            cairo_move_to(cr, 42, 62);
            cairo_line_to(cr, 42, 52);
        }, 10, Hex("#b9a6c6"));
        Styled(cr, [&] { RoundRect(cr, 28, 56, 72, 56, 14); }, pal::gold, 9, 56, 112);
        Circle(cr, 64, 80, 8);
        Set(cr, pal::goldDark);
        cairo_fill(cr);
        // The slot overlaps the circle above it and uses the same colour, so together they read as
        // one keyhole.
        cairo_rectangle(cr, 61, 82, 6, 14);
        cairo_fill(cr);
    }));
    v.push_back(Make("icon_tick", [](cairo_t* cr) {
        Styled(cr, [&] { Circle(cr, 64, 64, 48); }, pal::success);
        // An outline of 0 leaves a white tick without a rim, set off from the disc only by its
        // soft shadow.
        StrokeShape(cr, [&] {
            cairo_move_to(cr, 42, 66);
            cairo_line_to(cr, 58, 82);
            cairo_line_to(cr, 88, 48);
        }, 12, pal::white, 0);
    }));
    v.push_back(Make("icon_settings", Gear));
    v.push_back(Make("icon_profile", [](cairo_t* cr) { Person(cr, pal::secondary); }));
    v.push_back(Make("icon_shop", [](cairo_t* cr) {
        // The handle's ends meet the bag's top edge at y = 46, and the bag drawn next covers their
        // lower caps.
        StrokeShape(cr, [&] { cairo_arc(cr, 64, 46, 18, M_PI, 2 * M_PI); }, 7, pal::primaryDark, 6);
        Styled(cr, [&] {
            cairo_move_to(cr, 26, 46);
            cairo_line_to(cr, 102, 46);
            cairo_line_to(cr, 96, 112);
            cairo_line_to(cr, 32, 112);
            cairo_close_path(cr);
        }, pal::primary);
        Heart(cr, 64, 80, 14);
        Set(cr, pal::white);
        cairo_fill(cr);
    }));
    v.push_back(Make("icon_mission", [](cairo_t* cr) {
        Styled(cr, [&] { RoundRect(cr, 26, 20, 76, 94, 12); }, pal::peach);
        RoundRect(cr, 46, 12, 36, 18, 6);
        Set(cr, pal::secondaryDark);
        cairo_fill(cr);
        // Three rows 22 units apart. Each bar starts 4 units above its heart's centre and is 8
        // high, so the two line up: the first row is centred on y = 50.
        for (int i = 0; i < 3; ++i) {
            Heart(cr, 44, 50 + i * 22, 7);
            Set(cr, pal::heart);
            cairo_fill(cr);
            RoundRect(cr, 56, 46 + i * 22, 34, 8, 4);
            Set(cr, pal::white);
            cairo_fill(cr);
        }
    }));
    v.push_back(Make("icon_daily", [](cairo_t* cr) {
        // A gift box.
        Styled(cr, [&] { RoundRect(cr, 24, 54, 80, 58, 8); }, pal::primary);
        // The lid is wider than the box and overlaps its top by 8 units, so it has to be drawn
        // second.
        Styled(cr, [&] { RoundRect(cr, 18, 40, 92, 22, 8); }, Hex("#ff86b5"));
        // The ribbon is centred on x = 64 and runs over both lid and box, from y = 40 to 112.
        cairo_rectangle(cr, 57, 40, 14, 72);
        Set(cr, pal::gold);
        cairo_fill(cr);
        StrokeShape(cr, [&] {
            // Each bow loop starts and ends at (64, 40), the top of the ribbon; the second mirrors
            // the first about x = 64.
            cairo_move_to(cr, 64, 40);
            cairo_curve_to(cr, 40, 14, 30, 38, 64, 40);
            cairo_move_to(cr, 64, 40);
            cairo_curve_to(cr, 88, 14, 98, 38, 64, 40);
        }, 7, pal::gold, 6);
    }));
    // Shared by the photo and camera icons, which differ only in body colour. Both lambdas copy
    // it, because they run after this function has returned.
    auto camera = [](cairo_t* cr, Rgba c) {
        Styled(cr, [&] {
            RoundRect(cr, 16, 38, 96, 68, 16);
            RoundRect(cr, 44, 26, 40, 20, 6);
        }, c);
        Circle(cr, 64, 72, 24);
        Set(cr, pal::white);
        cairo_fill(cr);
        Circle(cr, 64, 72, 15);
        Set(cr, pal::text);
        cairo_fill(cr);
        // A small highlight up and to the left of the lens centre makes the dark circle look like
        // glass.
        Circle(cr, 59, 67, 5);
        Set(cr, pal::white);
        cairo_fill(cr);
        Circle(cr, 96, 52, 5);
        Set(cr, pal::gold);
        cairo_fill(cr);
    };
    v.push_back(Make("icon_photo", [camera](cairo_t* cr) { camera(cr, pal::accent); }));
    v.push_back(Make("icon_camera", [camera](cairo_t* cr) { camera(cr, pal::secondary); }));
    v.push_back(Make("icon_battle", [](cairo_t* cr) {
        // A crown.
        Styled(cr, [&] {
            cairo_move_to(cr, 18, 44);
            cairo_line_to(cr, 42, 66);
            cairo_line_to(cr, 64, 28);
            cairo_line_to(cr, 86, 66);
            cairo_line_to(cr, 110, 44);
            cairo_line_to(cr, 100, 104);
            cairo_line_to(cr, 28, 104);
            cairo_close_path(cr);
        }, pal::gold);
        // Jewels sit at x = 40, 64 and 88; the middle one has a different colour.
        for (int i = 0; i < 3; ++i) {
            Circle(cr, 40 + i * 24, 88, 6);
            Set(cr, i == 1 ? pal::primary : pal::gem);
            cairo_fill(cr);
        }
    }));
    v.push_back(Make("icon_dressup", [](cairo_t* cr) { Dress(cr, 64, 66, 50, pal::primary); }));
    v.push_back(Make("icon_random", [](cairo_t* cr) {
        cairo_save(cr);
        // Moves the origin to the die's centre before turning it, so it spins in place. The
        // negative angle tilts it about 11 degrees anticlockwise on screen. The body, its gradient
        // range of -42 to 42 and the pips are all given relative to that centre and tilt together.
        cairo_translate(cr, 64, 66);
        cairo_rotate(cr, -0.2);
        Styled(cr, [&] { RoundRect(cr, -42, -42, 84, 84, 18); }, pal::secondary, 9, -42, 42);
        const double pips[][2] = {{-20, -20}, {20, 20}, {0, 0}, {20, -20}, {-20, 20}};
        for (auto& p : pips) {
            Circle(cr, p[0], p[1], 8);
            Set(cr, pal::white);
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }));
    v.push_back(Make("icon_reset", [](cairo_t* cr) {
        // A circular arrow turning clockwise; the head sits on the arc's end along its tangent.
        const double cx = 64, cy = 66, r = 36, a0 = -M_PI * 0.3, a1 = M_PI * 1.3;
        // The arc sweeps 288 degrees, from -54 to 234, and leaves a gap for the arrow head.
        StrokeShape(cr, [&] { cairo_arc(cr, cx, cy, r, a0, a1); }, 14, pal::accent);
        double px = cx + r * std::cos(a1), py = cy + r * std::sin(a1);
        // (tx, ty) is the direction of travel at the arc's end, and (nx, ny) points outward from
        // its centre. At 234 degrees the end is near (43, 37) and the tangent is about (0.81,
        // -0.59), so the head's tip lands near (61, 24), up and to the right. Both come from a1,
        // so changing the angle moves and turns the head with it.
        double tx = -std::sin(a1), ty = std::cos(a1), nx = std::cos(a1), ny = std::sin(a1);
        Styled(cr, [&] {
            cairo_move_to(cr, px + tx * 22, py + ty * 22);
            // The base extends 20 units to each side of the line's middle, well beyond the 14 unit
            // stroke, so it reads as an arrow head.
            cairo_line_to(cr, px + nx * 20, py + ny * 20);
            cairo_line_to(cr, px - nx * 20, py - ny * 20);
            cairo_close_path(cr);
        }, pal::accent, 6);
    }));
    v.push_back(Make("icon_save", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 32, 16);
            cairo_line_to(cr, 96, 16);
            cairo_line_to(cr, 96, 112);
            // The middle of the lower edge is pulled up from 112 to 88, which cuts the notch of a
            // bookmark.
            cairo_line_to(cr, 64, 88);
            cairo_line_to(cr, 32, 112);
            cairo_close_path(cr);
        }, pal::primary);
        Heart(cr, 64, 50, 16);
        Set(cr, pal::white);
        cairo_fill(cr);
    }));
    v.push_back(Make("icon_preview", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 12, 64);
            // The upper and lower lids are two curves that meet in points at x = 12 and 116.
            cairo_curve_to(cr, 36, 24, 92, 24, 116, 64);
            cairo_curve_to(cr, 92, 104, 36, 104, 12, 64);
            cairo_close_path(cr);
        }, pal::white);
        Circle(cr, 64, 64, 24);
        // The gradient runs from 40 to 88, exactly the height of the circle at y = 64 with radius
        // 24; keep them in step when moving it.
        FillVertical(cr, 40, 88, Hex("#b9a3f7"), pal::secondaryDark);
        Circle(cr, 64, 64, 11);
        Set(cr, pal::text);
        cairo_fill(cr);
        Circle(cr, 57, 57, 6);
        Set(cr, pal::white);
        cairo_fill(cr);
    }));
    v.push_back(Make("icon_send", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 14, 60);
            cairo_line_to(cr, 114, 18);
            cairo_line_to(cr, 84, 112);
            cairo_line_to(cr, 60, 76);
            cairo_close_path(cr);
        }, pal::gem);
        // The fold joins two corners of the plane's outline, so it must follow any change to those
        // points.
        cairo_move_to(cr, 60, 76);
        cairo_line_to(cr, 114, 18);
        SetA(cr, pal::white, 0.9);
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }));
    v.push_back(Make("icon_music", [](cairo_t* cr) {
        Styled(cr, [&] {
            Ellipse(cr, 40, 94, 18, 14);
            Ellipse(cr, 90, 82, 18, 14);
            cairo_new_sub_path(cr);
            cairo_move_to(cr, 50, 94);
            cairo_line_to(cr, 50, 30);
            cairo_line_to(cr, 108, 16);
            cairo_line_to(cr, 108, 82);
            cairo_line_to(cr, 98, 82);
            cairo_line_to(cr, 98, 34);
            cairo_line_to(cr, 60, 44);
            cairo_line_to(cr, 60, 94);
            cairo_close_path(cr);
        }, pal::secondary);
    }));
    v.push_back(Make("icon_sound", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 16, 48);
            cairo_line_to(cr, 38, 48);
            cairo_line_to(cr, 66, 24);
            cairo_line_to(cr, 66, 104);
            cairo_line_to(cr, 38, 80);
            cairo_line_to(cr, 16, 80);
            cairo_close_path(cr);
        }, pal::accent);
        StrokeShape(cr, [&] {
            // Without a new sub-path, the second arc would be joined to the end of the first by a
            // straight line. Both share the centre (70, 64) and open to the right, about 46
            // degrees up and down.
            cairo_new_sub_path(cr);
            cairo_arc(cr, 70, 64, 22, -0.8, 0.8);
            cairo_new_sub_path(cr);
            cairo_arc(cr, 70, 64, 40, -0.8, 0.8);
        }, 8, pal::accent, 7);
    }));
    v.push_back(Make("icon_language", [](cairo_t* cr) {
        Styled(cr, [&] { Circle(cr, 64, 64, 48); }, pal::gem);
        cairo_save(cr);
        SetA(cr, pal::white, 0.9);
        cairo_set_line_width(cr, 5);
        Ellipse(cr, 64, 64, 20, 46);
        cairo_stroke(cr);
        cairo_move_to(cr, 64, 17);
        cairo_line_to(cr, 64, 111);
        cairo_move_to(cr, 17, 64);
        cairo_line_to(cr, 111, 64);
        // The lines lie 22 units above and below the centre, where the disc of radius 48 is about
        // 43 wide on each side. Reaching 40 keeps them inside it.
        cairo_move_to(cr, 24, 42);
        cairo_line_to(cr, 104, 42);
        cairo_move_to(cr, 24, 86);
        cairo_line_to(cr, 104, 86);
        cairo_stroke(cr);
        cairo_restore(cr);
    }));
    v.push_back(Make("icon_download", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 50, 14);
            cairo_line_to(cr, 78, 14);
            cairo_line_to(cr, 78, 52);
            cairo_line_to(cr, 98, 52);
            cairo_line_to(cr, 64, 86);
            cairo_line_to(cr, 30, 52);
            cairo_line_to(cr, 50, 52);
            cairo_close_path(cr);
        }, pal::accent);
        StrokeShape(cr, [&] {
            // An open tray under the arrow: two short sides and a base, left unclosed at the top.
            cairo_move_to(cr, 22, 90);
            cairo_line_to(cr, 22, 108);
            cairo_line_to(cr, 106, 108);
            cairo_line_to(cr, 106, 90);
        }, 10, pal::accent);
    }));
    v.push_back(Make("icon_pose", [](cairo_t* cr) {
        // A figure with arms up.
        StrokeShape(cr, [&] {
            // The limbs are separate lines that meet at the shoulder (64, 56) and the hip (64,
            // 82), where the round caps blend them into one body. The neck's cap reaches y = 44,
            // exactly the lower edge of the head drawn next.
            cairo_move_to(cr, 64, 50);
            cairo_line_to(cr, 64, 82);
            cairo_move_to(cr, 64, 56);
            cairo_line_to(cr, 36, 32);
            cairo_move_to(cr, 64, 56);
            cairo_line_to(cr, 94, 34);
            cairo_move_to(cr, 64, 82);
            cairo_line_to(cr, 44, 112);
            cairo_move_to(cr, 64, 82);
            cairo_line_to(cr, 86, 112);
        }, 12, pal::primary);
        Styled(cr, [&] { Circle(cr, 64, 30, 14); }, pal::primary, 8);
        Star(cr, 104, 20, 10, 4);
        Set(cr, pal::gold);
        cairo_fill(cr);
    }));
    // Category tabs.
    v.push_back(Make("cat_skin", [](cairo_t* cr) {
        Styled(cr, [&] { Circle(cr, 64, 66, 44); }, Hex("#ffcfb0"));
        Circle(cr, 48, 62, 6);
        Circle(cr, 80, 62, 6);
        Set(cr, pal::text);
        cairo_fill(cr);
        Circle(cr, 40, 78, 7);
        Circle(cr, 88, 78, 7);
        SetA(cr, pal::primary, 0.5);
        cairo_fill(cr);
        // The fill before this emptied the path, so the arc starts fresh instead of being joined
        // to the right cheek.
        cairo_arc(cr, 64, 76, 12, 0.3, M_PI - 0.3);
        Set(cr, pal::primaryDark);
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }));
    v.push_back(Make("cat_hair", [](cairo_t* cr) {
        // Long hair framing a small face, so the tab reads as "hair" at a glance.
        Styled(cr, [&] {
            cairo_move_to(cr, 18, 114);
            cairo_curve_to(cr, 6, 60, 22, 12, 64, 12);
            cairo_curve_to(cr, 106, 12, 122, 60, 110, 114);
            cairo_close_path(cr);
        }, Hex("#c27a4f"));
        // The face covers the middle of the hair shape, which leaves hair at both sides; the
        // fringe then goes over its top.
        Ellipse(cr, 64, 70, 28, 32);
        FillVertical(cr, 38, 102, Hex("#fff0e6"), Hex("#ffd9c2"));
        // Fringe over the forehead.
        cairo_move_to(cr, 34, 62);
        // Two curves draw the fringe's lower edge from left to right, and two more return over the
        // top to the start at (34, 62). The colour matches the base of the hair gradient.
        cairo_curve_to(cr, 36, 36, 56, 30, 70, 34);
        cairo_curve_to(cr, 78, 46, 90, 52, 94, 62);
        cairo_curve_to(cr, 96, 30, 76, 22, 64, 22);
        cairo_curve_to(cr, 44, 22, 32, 36, 34, 62);
        cairo_close_path(cr);
        Set(cr, Hex("#c27a4f"));
        cairo_fill(cr);
        Circle(cr, 54, 74, 3.5);
        Circle(cr, 74, 74, 3.5);
        Set(cr, pal::text);
        cairo_fill(cr);
        cairo_move_to(cr, 40, 30);
        cairo_curve_to(cr, 48, 22, 60, 19, 72, 20);
        SetA(cr, pal::white, 0.6);
        cairo_set_line_width(cr, 5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }));
    v.push_back(Make("cat_eyes", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 14, 70);
            cairo_curve_to(cr, 36, 34, 92, 34, 114, 70);
            cairo_curve_to(cr, 92, 98, 36, 98, 14, 70);
            cairo_close_path(cr);
        }, pal::white);
        Circle(cr, 64, 68, 22);
        // The gradient spans 46 to 90, the full height of the iris at y = 68 with radius 22.
        FillVertical(cr, 46, 90, Hex("#8fd6ff"), Hex("#3a8fd0"));
        Circle(cr, 64, 68, 10);
        Set(cr, pal::text);
        cairo_fill(cr);
        Circle(cr, 57, 61, 6);
        Set(cr, pal::white);
        cairo_fill(cr);
        StrokeShape(cr, [&] {
            // Four lashes, mirrored in pairs about x = 64, lean outward as they rise from the
            // upper lid.
            cairo_move_to(cr, 30, 46);
            cairo_line_to(cr, 22, 34);
            cairo_move_to(cr, 52, 38);
            cairo_line_to(cr, 50, 24);
            cairo_move_to(cr, 76, 38);
            cairo_line_to(cr, 78, 24);
            cairo_move_to(cr, 98, 46);
            cairo_line_to(cr, 106, 34);
        }, 5, pal::text, 5);
    }));
    // The same drawing as icon_dressup at the same size, told apart by its colour.
    v.push_back(Make("cat_dress", [](cairo_t* cr) { Dress(cr, 64, 66, 50, Hex("#b58cf2")); }));
    v.push_back(Make("cat_top", [](cairo_t* cr) {
        Styled(cr, [&] {
            // Starts with the curved neckline, then goes round the right sleeve, the hem and the
            // left sleeve. Each x on one side has a partner on the other that adds up to 128,
            // which keeps the shirt symmetric.
            cairo_move_to(cr, 44, 20);
            cairo_curve_to(cr, 52, 32, 76, 32, 84, 20);
            cairo_line_to(cr, 118, 40);
            cairo_line_to(cr, 104, 62);
            cairo_line_to(cr, 92, 56);
            cairo_line_to(cr, 92, 110);
            cairo_line_to(cr, 36, 110);
            cairo_line_to(cr, 36, 56);
            cairo_line_to(cr, 24, 62);
            cairo_line_to(cr, 10, 40);
            cairo_close_path(cr);
        }, pal::accent);
        Heart(cr, 64, 70, 12);
        Set(cr, pal::white);
        cairo_fill(cr);
    }));
    v.push_back(Make("cat_coat", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 46, 14);
            cairo_line_to(cr, 82, 14);
            cairo_line_to(cr, 108, 30);
            cairo_line_to(cr, 114, 112);
            cairo_line_to(cr, 14, 112);
            cairo_line_to(cr, 20, 30);
            cairo_close_path(cr);
        }, Hex("#e08a5a"));
        StrokeShape(cr, [&] {
            // The collar edges start at the coat's top corners and meet at (64, 52), where the
            // front seam begins. No rim is asked for, so they look like stitching on the cloth.
            cairo_move_to(cr, 46, 14);
            cairo_line_to(cr, 64, 52);
            cairo_line_to(cr, 82, 14);
            cairo_move_to(cr, 64, 52);
            cairo_line_to(cr, 64, 110);
        }, 4, Hex("#9c5230"), 0);
        for (int i = 0; i < 3; ++i) {
            // Buttons at y = 64, 80 and 96 sit 8 units to the right of the seam.
            Circle(cr, 72, 64 + i * 16, 4);
            Set(cr, pal::gold);
            cairo_fill(cr);
        }
    }));
    v.push_back(Make("cat_bottom", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 36, 22);
            cairo_line_to(cr, 92, 22);
            cairo_line_to(cr, 118, 100);
            cairo_curve_to(cr, 80, 112, 48, 112, 10, 100);
            cairo_close_path(cr);
        }, pal::gem);
        // The waistband uses the same left edge, width and top as the skirt's upper edge, so
        // change them together.
        RoundRect(cr, 36, 22, 56, 12, 4);
        Set(cr, Hex("#2a86c0"));
        cairo_fill(cr);
        StrokeShape(cr, [&] {
            cairo_move_to(cr, 50, 40);
            cairo_line_to(cr, 38, 100);
            cairo_move_to(cr, 78, 40);
            cairo_line_to(cr, 90, 100);
        }, 3, Hex("#ffffffaa"), 0);
    }));
    v.push_back(Make("cat_socks", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 40, 14);
            cairo_line_to(cr, 76, 14);
            cairo_line_to(cr, 76, 76);
            cairo_curve_to(cr, 104, 78, 114, 96, 104, 110);
            cairo_line_to(cr, 52, 112);
            cairo_curve_to(cr, 38, 112, 38, 96, 40, 84);
            cairo_close_path(cr);
        }, Hex("#ff9cc4"));
        for (int i = 0; i < 3; ++i) {
            // The stripes match the leg exactly, from x = 40 to 76. The last one ends at y = 56,
            // above the point at 76 where the sock widens into the foot.
            cairo_rectangle(cr, 40, 22 + i * 14, 36, 6);
            SetA(cr, pal::white, 0.9);
            cairo_fill(cr);
        }
    }));
    v.push_back(Make("cat_shoes", [](cairo_t* cr) {
        Styled(cr, [&] {
            cairo_move_to(cr, 16, 48);
            cairo_curve_to(cr, 28, 44, 36, 56, 50, 70);
            cairo_curve_to(cr, 62, 80, 86, 80, 112, 82);
            cairo_curve_to(cr, 118, 90, 116, 100, 108, 100);
            cairo_line_to(cr, 40, 100);
            // The sole turns up to the arch at (30, 80) and then drops to the thin heel, which
            // ends lower than the sole, at y = 112.
            cairo_line_to(cr, 30, 80);
            cairo_line_to(cr, 24, 112);
            cairo_line_to(cr, 16, 112);
            cairo_close_path(cr);
        }, Hex("#e8455f"), 9, 40, 112);
        Heart(cr, 88, 86, 7);
        Set(cr, pal::white);
        cairo_fill(cr);
    }));
    v.push_back(Make("cat_headaccessory", [](cairo_t* cr) {
        // A bow.
        Styled(cr, [&] {
            // The two loops are closed separately and touch only at (64, 64), so the even-odd fill
            // keeps both solid. The knot drawn afterwards hides that point.
            cairo_move_to(cr, 64, 64);
            cairo_curve_to(cr, 40, 30, 14, 34, 14, 64);
            cairo_curve_to(cr, 14, 94, 40, 98, 64, 64);
            cairo_close_path(cr);
            cairo_move_to(cr, 64, 64);
            cairo_curve_to(cr, 88, 30, 114, 34, 114, 64);
            cairo_curve_to(cr, 114, 94, 88, 98, 64, 64);
            cairo_close_path(cr);
        }, pal::primary);
        Styled(cr, [&] { Circle(cr, 64, 64, 13); }, Hex("#ff86b5"), 6);
    }));
    v.push_back(Make("cat_accessory", [](cairo_t* cr) {
        // A necklace with a heart pendant.
        StrokeShape(cr, [&] {
            // Going from pi to 0 with decreasing angles passes through the bottom of the circle,
            // so the chain hangs down from (22, 30) to (106, 30). The plain arc call would go over
            // the top instead.
            cairo_arc_negative(cr, 64, 30, 42, M_PI, 0);
        }, 6, pal::gold, 6);
        for (int i = 0; i <= 8; ++i) {
            // Nine beads at equal steps of 22.5 degrees follow the chain, including both ends; i =
            // 4 lands at its lowest point, (64, 72).
            double a = M_PI - i * M_PI / 8;
            Circle(cr, 64 + 42 * std::cos(a), 30 + 42 * std::sin(a), 5);
            Set(cr, pal::white);
            cairo_fill(cr);
        }
        // Drawn last, so the pendant lies over the chain and beads.
        HeartIcon(cr, 64, 90, 22);
    }));
    v.push_back(Make("cat_hand", [](cairo_t* cr) {
        // A handbag.
        StrokeShape(cr, [&] { cairo_arc(cr, 64, 54, 26, M_PI, 2 * M_PI); }, 8, Hex("#9c5230"), 6);
        Styled(cr, [&] { RoundRect(cr, 18, 50, 92, 62, 16); }, Hex("#b58cf2"));
        // A translucent white band over the top of the bag reads as its flap and lets the purple
        // show through.
        RoundRect(cr, 18, 50, 92, 20, 10);
        SetA(cr, pal::white, 0.35);
        cairo_fill(cr);
        // The clasp is centred 2 units below the flap's lower edge at y = 70, so it appears to
        // hold the flap shut.
        Circle(cr, 64, 72, 7);
        Set(cr, pal::gold);
        cairo_fill(cr);
    }));
    return v;
}

}  // namespace contentgen::ui::glyph
