// Faces: the player and opponent avatars (cute girls with different hair and skin) and the
// audience emoji of the scoring feed.
#include <cmath>

#include "UiKitDraw.h"
#include "UiKitGlyphs.h"
#include "UiKitPalette.h"

namespace contentgen::ui {

namespace {

// One row of the avatar table. The colours stay as "#rrggbb" text and are parsed by Hex on each
// draw, so an entry needs that form.
struct Girl {
    const char* bg;
    const char* skin;
    const char* hair;
    const char* eyes;
    // Only HairBack reads this. HairFront draws the same cap and fringe for all styles, and any
    // value other than 0, 1 or 2 gives the ponytail.
    int style;   // 0 long, 1 bob, 2 twin buns, 3 ponytail
    // Used twice by Avatar: for the shoulders, as clothing, and for the small heart in the hair.
    const char* accessory;
};

// The row index is the avatar number, so row 0 becomes Avatars/avatar00 and reordering rows
// changes which face a path shows. FacePictures loops over exactly eight rows; change its count
// together with this table.
const Girl kGirls[] = {
    {"#ffd6e7", "#ffe3d1", "#6b3f2a", "#5a3b8a", 0, "#ff5e9c"},
    {"#d9ccfa", "#f6c9a8", "#f2c46d", "#3a8fd0", 1, "#9b7bea"},
    {"#bff0e1", "#c98d67", "#2d1d1a", "#4a2b1a", 2, "#3fc9a4"},
    {"#ffe0cf", "#ffe8dc", "#e0663e", "#2f8a4f", 3, "#ffae85"},
    {"#d6ecff", "#a86f4f", "#1f1420", "#3b2314", 0, "#3fb8f0"},
    {"#fff1b8", "#ffd9c2", "#b98bd9", "#7355c9", 1, "#ffc233"},
    {"#ffd0dc", "#f0bb96", "#8a5030", "#5a3b2a", 3, "#f2545b"},
    {"#e6dcff", "#ffe6d5", "#f7a8c8", "#d93f7d", 2, "#9b7bea"},
};

// Paints the hair that lies behind the head, so it has to run before the neck and face, which then
// cover its middle. c serves as both x and y of the picture's centre, and r is the head unit the
// offsets scale with. At 256 pixels c is 128 and r is 76.8, so the long style reaches down to
// about y = 212 and the bob to about 174.
void HairBack(cairo_t* cr, const Girl& g, double c, double r) {
    Rgba hair = Hex(g.hair);
    switch (g.style) {
        case 0:   // long, falling to the shoulders
            RoundRect(cr, c - r * 1.05, c - r * 0.9, r * 2.1, r * 2.0, r * 0.9);
            Set(cr, Darker(hair, 0.1));
            cairo_fill(cr);
            break;
        case 1:   // bob
            RoundRect(cr, c - r * 1.08, c - r * 0.95, r * 2.16, r * 1.55, r * 0.8);
            Set(cr, Darker(hair, 0.1));
            cairo_fill(cr);
            break;
        // The bun centres are 1.7 r apart with radii of 0.42 r, so they stay clear of each other
        // and one fill paints both. They keep the plain hair colour, unlike the darker back hair
        // of the other styles.
        case 2:   // twin buns
            Circle(cr, c - r * 0.85, c - r * 0.8, r * 0.42);
            Circle(cr, c + r * 0.85, c - r * 0.8, r * 0.42);
            Set(cr, hair);
            cairo_fill(cr);
            break;
        // Spans c + 0.6 r to c + 1.3 r. The face drawn later reaches c + 0.88 r, which hides the
        // inner part and makes the tail seem to come from behind the head.
        default:   // ponytail to the side
            Ellipse(cr, c + r * 0.95, c + r * 0.1, r * 0.35, r * 0.75);
            Set(cr, Darker(hair, 0.1));
            cairo_fill(cr);
            break;
    }
}

// Paints the hair over the forehead, so it must follow the face and eyes.
void HairFront(cairo_t* cr, const Girl& g, double c, double r) {
    Rgba hair = Hex(g.hair);
    // Cap over the head with a swept fringe.
    cairo_new_sub_path(cr);
    // Cairo's y axis points down, so angles from pi to 2 pi trace the upper half, left to right.
    // The four curves then run back right to left as the fringe and end at the arc's starting
    // point, which keeps the outline free of a visible closing edge.
    cairo_arc(cr, c, c - r * 0.05, r * 0.98, M_PI * 1.0, M_PI * 2.0);
    cairo_curve_to(cr, c + r * 0.95, c + r * 0.2, c + r * 0.85, c + r * 0.1, c + r * 0.78, c - r * 0.05);
    cairo_curve_to(cr, c + r * 0.5, c - r * 0.3, c + r * 0.1, c - r * 0.25, c - r * 0.1, c - r * 0.45);
    cairo_curve_to(cr, c - r * 0.3, c - r * 0.2, c - r * 0.7, c - r * 0.2, c - r * 0.82, c + r * 0.05);
    cairo_curve_to(cr, c - r * 0.9, c + r * 0.2, c - r * 0.98, c + r * 0.1, c - r * 0.98, c - r * 0.05);
    cairo_close_path(cr);
    FillVertical(cr, c - r, c, Lighter(hair, 0.15), hair);
    // A translucent white stroke near the crown gives the hair its shine.
    cairo_move_to(cr, c - r * 0.5, c - r * 0.72);
    cairo_curve_to(cr, c - r * 0.3, c - r * 0.85, c, c - r * 0.88, c + r * 0.2, c - r * 0.82);
    SetA(cr, pal::white, 0.35);
    cairo_set_line_width(cr, r * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Builds the eye from back to front. The iris is smaller than the dark ellipse and sits 0.15 s
// lower, which leaves a dark band of 0.4 s above it but only 0.1 s below, so the top reads as a
// lash line. The glints are not mirrored between the two eyes, so both seem lit from the same
// side.
void Eye(cairo_t* cr, double x, double y, double s, Rgba iris) {
    Ellipse(cr, x, y, s * 0.8, s);
    Set(cr, Hex("#2b1830"));
    cairo_fill(cr);
    Ellipse(cr, x, y + s * 0.15, s * 0.62, s * 0.75);
    Set(cr, iris);
    cairo_fill(cr);
    Circle(cr, x - s * 0.25, y - s * 0.35, s * 0.3);
    Set(cr, pal::white);
    cairo_fill(cr);
    Circle(cr, x + s * 0.25, y + s * 0.3, s * 0.14);
    // Still white: a fill uses up the path but leaves the source colour set.
    cairo_fill(cr);
}

// Layers one portrait from back to front; the order of the calls is what hides each part's edges.
// All sizes come from w and the height is ignored, so the picture has to be square.
void Avatar(cairo_t* cr, int w, int, const Girl& g) {
    double c = w / 2.0, r = w * 0.3;
    Circle(cr, c, c, w / 2.0 - 2);
    FillVertical(cr, 0, w, Lighter(Hex(g.bg), 0.4), Hex(g.bg));
    // The shoulders reach below the picture, to 1.26 w, so everything up to the restore is clipped
    // to the background disc. The circle is built again because the gradient fill above used up
    // the first one.
    cairo_save(cr);
    Circle(cr, c, c, w / 2.0 - 2);
    cairo_clip(cr);
    // Shoulders.
    Ellipse(cr, c, w * 1.02, w * 0.36, w * 0.24);
    Set(cr, Hex(g.accessory));
    cairo_fill(cr);
    // The face sits a little below the centre. Its top is then at c - 0.8 r while the hair cap
    // reaches c - 1.03 r, which leaves hair visible above the forehead.
    double fy = c + r * 0.12;
    HairBack(cr, g, c, r);
    Rgba skin = Hex(g.skin);
    // The neck goes in before the face so that the chin overlaps it; about 0.28 r of it stays
    // visible.
    RoundRect(cr, c - r * 0.18, fy + r * 0.7, r * 0.36, r * 0.5, r * 0.1);
    Set(cr, Darker(skin, 0.08));
    cairo_fill(cr);
    Ellipse(cr, c, fy, r * 0.88, r * 0.92);
    FillVertical(cr, fy - r, fy + r, Lighter(skin, 0.2), skin);
    Eye(cr, c - r * 0.36, fy + r * 0.1, r * 0.17, Hex(g.eyes));
    Eye(cr, c + r * 0.36, fy + r * 0.1, r * 0.17, Hex(g.eyes));
    Ellipse(cr, c - r * 0.6, fy + r * 0.4, r * 0.15, r * 0.09);
    Ellipse(cr, c + r * 0.6, fy + r * 0.4, r * 0.15, r * 0.09);
    SetA(cr, Hex("#ff6f91"), 0.45);
    cairo_fill(cr);
    cairo_new_sub_path(cr);
    // With y pointing down, this range is the lower part of a circle, so it reads as a smile.
    // Cutting 0.35 radians, about 20 degrees, from each end keeps it shallow.
    cairo_arc(cr, c, fy + r * 0.4, r * 0.16, 0.35, M_PI - 0.35);
    Set(cr, Hex("#c2405f"));
    cairo_set_line_width(cr, r * 0.06);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    HairFront(cr, g, c, r);
    // A little bow or clip in the accessory colour.
    double bx = c + r * 0.62, by = c - r * 0.62;
    Heart(cr, bx, by, r * 0.2);
    FillOutline(cr, Hex(g.accessory), r * 0.05);
    // Drops the clip before the rim is drawn, so that the rim isn't cut by it.
    cairo_restore(cr);
    // The 6 wide stroke covers radii from w / 2 - 7 to w / 2 - 1, which hides the edge of the disc
    // and of the clipped artwork at w / 2 - 2.
    Circle(cr, c, c, w / 2.0 - 4);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

// Lays down the shadow, the disc and its white rim, so it must come before any features. The rim
// covers r - 4.5 to r + 0.5 and so hides the disc's own edge. The source and line width are left
// changed, and callers set their own.
void FaceBase(cairo_t* cr, double c, double r, Rgba top, Rgba bottom) {
    ShadowCircle(cr, c, c, r, 3, 8, 0.3);
    Circle(cr, c, c, r);
    FillVertical(cr, c - r, c + r, top, bottom);
    Circle(cr, c, c, r - 2);
    Set(cr, pal::white);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

void Smile(cairo_t* cr, double c, double y, double s, bool open) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, c, y, s, 0.15, M_PI - 0.15);
    if (open) {
        // Closing the arc adds a straight chord between its ends, which turns the curve into a
        // half-moon mouth.
        cairo_close_path(cr);
        Set(cr, Hex("#8a2a3a"));
        cairo_fill(cr);
        return;
    }
    Set(cr, Hex("#8a4a1a"));
    cairo_set_line_width(cr, s * 0.25);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
}

// Draws the emoji numbered kind, centred in a square of side w; the height is ignored. Any kind
// outside 0 to 4 gives the last face.
void Emoji(cairo_t* cr, int w, int, int kind) {
    double c = w / 2.0, r = w * 0.42;
    Rgba sunTop = Hex("#ffe98a"), sunBottom = Hex("#ffbf2e");
    Rgba dark = Hex("#6b3a1a");
    switch (kind) {
        case 0:   // heart eyes
            FaceBase(cr, c, r, sunTop, sunBottom);
            Heart(cr, c - r * 0.38, c - r * 0.15, r * 0.24);
            Heart(cr, c + r * 0.38, c - r * 0.15, r * 0.24);
            Set(cr, pal::heart);
            cairo_fill(cr);
            Smile(cr, c, c + r * 0.2, r * 0.42, true);
            break;
        case 1:   // laughing
            FaceBase(cr, c, r, sunTop, sunBottom);
            for (int s : {-1, 1}) {
                cairo_new_sub_path(cr);
                // The upper half of a circle makes an arched, closed eye; s mirrors it to the
                // other side. Starting a new sub-path keeps the arc from being joined to an
                // earlier point.
                cairo_arc(cr, c + s * r * 0.38, c - r * 0.12, r * 0.16, M_PI, 2 * M_PI);
                Set(cr, dark);
                cairo_set_line_width(cr, r * 0.1);
                cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
                cairo_stroke(cr);
            }
            Smile(cr, c, c + r * 0.12, r * 0.5, true);
            Ellipse(cr, c - r * 0.62, c + r * 0.2, r * 0.14, r * 0.08);
            Ellipse(cr, c + r * 0.62, c + r * 0.2, r * 0.14, r * 0.08);
            SetA(cr, Hex("#ff6f91"), 0.5);
            cairo_fill(cr);
            break;
        case 2:   // wow
            FaceBase(cr, c, r, sunTop, sunBottom);
            for (int s : {-1, 1}) {
                Ellipse(cr, c + s * r * 0.35, c - r * 0.15, r * 0.12, r * 0.18);
                Set(cr, dark);
                cairo_fill(cr);
                // The glint's small shift is not multiplied by s, so it falls on the left of both
                // eyes.
                Circle(cr, c + s * r * 0.35 - r * 0.04, c - r * 0.22, r * 0.05);
                Set(cr, pal::white);
                cairo_fill(cr);
            }
            Ellipse(cr, c, c + r * 0.42, r * 0.16, r * 0.2);
            Set(cr, Hex("#8a2a3a"));
            cairo_fill(cr);
            break;
        case 3:   // a big heart
            // This one has no FaceBase: the heart icon brings its own shadow and outline.
            glyph::HeartIcon(cr, c, c + r * 0.05, r * 0.95);
            Star(cr, c + r * 0.7, c - r * 0.7, r * 0.2, r * 0.08);
            Set(cr, pal::white);
            cairo_fill(cr);
            break;
        case 4:   // star-struck
            FaceBase(cr, c, r, sunTop, sunBottom);
            Star(cr, c - r * 0.38, c - r * 0.12, r * 0.26, r * 0.11);
            Star(cr, c + r * 0.38, c - r * 0.12, r * 0.26, r * 0.11);
            Set(cr, Hex("#ff7a2e"));
            cairo_fill(cr);
            Smile(cr, c, c + r * 0.22, r * 0.38, true);
            break;
        default:   // wink and kiss
            FaceBase(cr, c, r, Hex("#ffd0e3"), Hex("#ff8fba"));
            Ellipse(cr, c - r * 0.35, c - r * 0.15, r * 0.1, r * 0.15);
            Set(cr, dark);
            cairo_fill(cr);
            // The winking eye is a plain line in the dark colour still set from the open eye.
            cairo_move_to(cr, c + r * 0.2, c - r * 0.15);
            cairo_line_to(cr, c + r * 0.5, c - r * 0.15);
            cairo_set_line_width(cr, r * 0.09);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            Heart(cr, c + r * 0.02, c + r * 0.38, r * 0.14);
            Set(cr, Hex("#d12e5e"));
            cairo_fill(cr);
            // This heart lies about 0.93 r from the centre, across the rim, and its outline
            // separates it from the pink face.
            Heart(cr, c + r * 0.75, c + r * 0.55, r * 0.18);
            FillOutline(cr, pal::heart, 3);
            break;
    }
}

}  // namespace

// Builds only the list; drawing happens when a picture's draw function is called. Each lambda
// therefore copies i, because the loop variable is gone by then. The name buffer can be reused
// since path keeps its own string.
std::vector<Picture> FacePictures() {
    std::vector<Picture> v;
    for (int i = 0; i < 8; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Avatars/avatar%02d", i);
        v.push_back({name, 256, 256, [i](cairo_t* cr, int w, int h) { Avatar(cr, w, h, kGirls[i]); }});
    }
    // Index 5 has no case label in Emoji and reaches its default branch.
    for (int i = 0; i < 6; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "Emoji/emoji%02d", i);
        v.push_back({name, 128, 128, [i](cairo_t* cr, int w, int h) { Emoji(cr, w, h, i); }});
    }
    return v;
}

}  // namespace contentgen::ui
