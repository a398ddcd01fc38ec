// The garments: tops, bottoms, dresses, coats, socks and shoes, drawn over the body outlines.
#include "WardrobeParts.h"

#include <cmath>

namespace contentgen::wardrobe {

// ---- clothes
void Neckline(cairo_t* cr, int kind, Col skin) {
    // Cuts the neckline out by painting the skin back (the body slot lies beneath anyway).
    (void)skin;
    // CLEAR erases to transparent whatever the current target holds inside the shape, whether
    // garment or not. Both callers therefore push a group first, so the hole is cut in the garment
    // alone and the picture beneath shows through it. The colour argument plays no part.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // kind runs from 0 to 3, as the callers take Hash modulo 4, and 3 lands in the default. The V
    // is left open because a fill closes it along the top.
    switch (kind) {
    case 0: Ellipse(cr, 200, 276, 26, 16); break;                          // round
    case 1: cairo_move_to(cr, 176, 270); cairo_line_to(cr, 200, 318); cairo_line_to(cr, 224, 270); break;   // V
    case 2: cairo_rectangle(cr, 176, 266, 48, 22); break;                  // square
    default: Ellipse(cr, 200, 270, 20, 10); break;                         // high
    }
    cairo_fill(cr);
    // The operator is context state. Left at CLEAR, the collar, buttons and sash that the callers
    // draw next would erase instead of paint.
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Builds the path without painting it: along the top, down the right side, back along the hem, up
// the left side. All is centred on x 200, with half-widths of 42 at the top and 48 + flare at the
// hem. A flare of 32 gives a hem from 120 to 280. Callers that trim the hem repeat the 48 + flare
// sum and must change with it.
void SkirtPath(cairo_t* cr, double top, double hem, double flare, bool scallop) {
    double wTop = 42, wHem = 48 + flare;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 200 - wTop, top);
    cairo_line_to(cr, 200 + wTop, top);
    cairo_curve_to(cr, 200 + wTop + flare * 0.3, top + (hem - top) * 0.4, 200 + wHem, hem - 30, 200 + wHem, hem);
    if (scallop) {
        // Six equal bumps run from right to left, each starting where the last one ended, so the
        // final x1 meets the left side exactly. With wHem 80 each is 160 / 6 = 26.7 wide, and
        // control points 12 below the hem make it hang 0.75 * 12 = 9 units.
        int n = 6;
        for (int k = 0; k < n; ++k) {
            double x0 = 200 + wHem - (2 * wHem) * k / n, x1 = 200 + wHem - (2 * wHem) * (k + 1) / n;
            cairo_curve_to(cr, x0, hem + 12, x1, hem + 12, x1, hem);
        }
    } else {
        // Both control points lie 8 below the hem, so the middle sags 0.75 * 8 = 6 units. The lace
        // callbacks in DrawBottom and DrawDress rely on that 6 to follow this edge.
        cairo_curve_to(cr, 200 + wHem * 0.5, hem + 8, 200 - wHem * 0.5, hem + 8, 200 - wHem, hem);
    }
    cairo_curve_to(cr, 200 - wHem, hem - 30, 200 - wTop - flare * 0.3, top + (hem - top) * 0.4, 200 - wTop, top);
    cairo_close_path(cr);
}

// Gathers where a puff sleeve is sewn in: short folds fanning from its top and bottom edges.
static void PuffGathers(cairo_t* cr, double x, double y, double rx, double ry, Col c) {
    Col ink = Dark(c, 0.4);
    ink.a = 0.6;
    Set(cr, ink);
    cairo_set_line_width(cr, kDetailLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int k = -1; k <= 1; ++k) {
        cairo_move_to(cr, x + k * rx * 0.4, y - ry * 0.92);
        cairo_line_to(cr, x + k * rx * 0.5, y - ry * 0.5);
        cairo_move_to(cr, x + k * rx * 0.4, y + ry * 0.92);
        cairo_line_to(cr, x + k * rx * 0.5, y + ry * 0.55);
    }
    cairo_stroke(cr);
}

// Soft creases inside the elbow of a long sleeve.
static void ElbowCreases(cairo_t* cr, bool right, Col c) {
    // s turns the offsets round for the right arm, so on both arms the creases start near the
    // middle of the sleeve and run towards the body.
    double x = right ? Mirror(142) : 142, s = right ? -1 : 1;
    Col ink = Dark(c, 0.4);
    ink.a = 0.55;
    Set(cr, ink);
    cairo_set_line_width(cr, kDetailLine);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x + 2 * s, 366); cairo_curve_to(cr, x + 6 * s, 370, x + 10 * s, 370, x + 13 * s, 366);
    cairo_move_to(cr, x + 3 * s, 376); cairo_curve_to(cr, x + 7 * s, 379, x + 10 * s, 379, x + 12 * s, 376);
    cairo_stroke(cr);
}

// Draws one slot per call: the body of the top or one of its sleeves. Every choice comes from
// index alone, before the slot is looked at, so separate calls with the same index agree on
// colour, pattern and cut. Index 9, for example, has sleeves 9 % 6 = 3 (long), is knitted since 9
// / 6 = 1 is odd, and has its hem at kHems[1] = 396.
void DrawTop(int index, const std::string& slot, cairo_t* cr) {
    Col c = index == 0 ? Hex(0xfff7f0) : index == 1 ? Hex(0xff9ec7) : FabricCol(index, 21);
    Col acc = AccentFor(c, index);
    Pattern p = index <= 1 ? (index == 1 ? Pattern::Dots : Pattern::Plain) : PatternFor(index, 21);
    // Sleeves: none, short, puff, long, off the shoulder, bell. Hems: crop, waist, hip, tunic.
    int sleeves = index % 6;
    const double kHems[4] = {352, 396, 430, 468};
    // The hem changes once every six indices, so a whole run of sleeve kinds shares one length.
    // The runs after the first take entries 1, 3, 0 and 2: 396, 468, 352, 430. Index 0 stands
    // outside the table at 420.
    double hem = index == 0 ? 420 : kHems[(index / 6 + index / 12) % 4];
    // The limit of 440 keeps the frill off the tunic length of 468, which already reaches over the
    // hips.
    bool peplum = index % 5 == 3 && hem < 440;
    int neck = Hash(index, 23) % 4;
    // Every other long-sleeved top is a knitted jumper with ribbed hem and cuffs.
    bool knit = sleeves == 3 && (index / 6) % 2 == 1;
    if (knit) {
        // Knitting replaces the pattern and accent chosen above, so the stitches show as a darker
        // shade of the yarn itself and not in a contrasting colour.
        p = Pattern::Knit;
        acc = Dark(c, 0.45);
    }
    if (slot == "top") {
        if (peplum) {   // a flared frill below the waist
            // The frill goes down before the body, which then hides its top 24 units. With the hem
            // at 396 it spans 372 to 422, and 26 units stay visible.
            SkirtPath(cr, hem - 24, hem + 26, 22, true);
            Fabric(cr, c, p, acc);
        }
        if (sleeves == 0 || sleeves == 4) {
            // Tank (two straps) or off the shoulder (a ruffled band): a body from the chest down.
            cairo_push_group(cr);
            // Starting at 296 instead of the 274 used for sleeved tops leaves the shoulders bare.
            // The straps below reach from 276 to 300, overlapping this edge by 4 units so that no
            // gap opens.
            TorsoPath(cr, 296, hem, 3);
            Fabric(cr, c, p, acc);
            if (sleeves == 0) {
                cairo_rectangle(cr, 160, 276, 12, 24);
                cairo_rectangle(cr, 228, 276, 12, 24);
                Solid(cr, c, 2);
            } else {
                cairo_new_sub_path(cr);
                cairo_move_to(cr, 126, 292);
                // Eight bumps of 18.5 make 148, which carries the lower edge from 126 to 274,
                // right under the point where the line back up begins. Changing the count or the
                // width means changing both ends of the band.
                for (int k = 0; k < 8; ++k) {
                    double x0 = 126 + k * 18.5, x1 = x0 + 18.5;
                    cairo_curve_to(cr, x0 + 2, 322, x1 - 2, 322, x1, 310);
                }
                cairo_line_to(cr, 274, 292);
                cairo_curve_to(cr, 240, 284, 160, 284, 126, 292);
                cairo_close_path(cr);
                Fabric(cr, Light(c, 0.25), Pattern::Plain, acc, 2);
            }
            // The group turns the finished pieces into a single picture that is painted once. This
            // branch returns early, so it has to pop the group it pushed; an unmatched push would
            // send all later drawing into the temporary surface.
            cairo_pop_group_to_source(cr);
            cairo_paint(cr);
            return;
        }
        // Neckline needs this group. Without it the cut would also erase anything already painted
        // behind the top.
        cairo_push_group(cr);
        TorsoPath(cr, 274, hem, 4);
        Fabric(cr, c, p, acc);
        // The cut comes after the cloth it opens and before the collar, buttons and bow, which
        // reach into the same area and would otherwise lose their upper parts.
        Neckline(cr, neck, c);
        if (neck == 3 || index % 5 == 4) {   // collar
            cairo_move_to(cr, 178, 270); cairo_line_to(cr, 200, 292); cairo_line_to(cr, 176, 296); cairo_close_path(cr);
            cairo_move_to(cr, 222, 270); cairo_line_to(cr, 200, 292); cairo_line_to(cr, 224, 296); cairo_close_path(cr);
            Solid(cr, Hex(0xffffff), 2);
        }
        // The test against the hem drops buttons one at a time. A crop at 352 allows y below 342,
        // so 310 and 332 are drawn and 354 is not; from 396 down all three fit. An accent that is
        // partly transparent is swapped for a light tone of the cloth.
        if (index % 4 == 2)   // buttons
            for (int k = 0; k < 3 && 310 + k * 22 < hem - 10; ++k)   // none below a cropped hem
                Button(cr, 200, 310 + k * 22, 4.5, acc.a < 1 ? Light(c, 0.6) : acc);
        if (index % 7 == 5 && neck != 1) Bow(cr, 200, 288, 12, AccentFor(c, index + 1));
        if (knit) {
            // The ribbing is pushed out by 5 where the body used 4, so it fully covers the cloth
            // edge beneath.
            TorsoPath(cr, hem - 14, hem, 5);
            RibBand(cr, Dark(c, 0.06));
        } else {   // a stitched hem
            cairo_move_to(cr, 163, hem - 6);
            cairo_line_to(cr, 237, hem - 6);
            Seam(cr, Dark(c, 0.35));
        }
        // index % 6 is also the sleeve number, so the heart goes with long sleeves, the knitted
        // jumpers included.
        if (index % 6 == 3) {   // a heart print on the chest
            Heart(cr, 200, 335, 16);
            Solid(cr, AccentFor(c, index + 1), 2);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    bool right = slot == "topSleeveR";
    // An unknown slot draws nothing. Sleeve kind 0 also draws nothing for either arm, through the
    // default below.
    if (slot != "topSleeveL" && !right) return;
    switch (sleeves) {
    case 1: ArmPath(cr, right, 288, 326, 40, 36); Fabric(cr, c, p, acc); break;
    case 2: {
        double x = right ? Mirror(146) : 146;
        Ellipse(cr, x, 304, 24, 22);
        Fabric(cr, c, p, acc);
        PuffGathers(cr, x, 304, 24, 22, c);
        break;
    }
    case 3:
        ArmPath(cr, right, 288, 446, 38, 30);
        Fabric(cr, c, p, acc);
        ElbowCreases(cr, right, c);
        if (knit) {
            // The cuff runs 2 units past the sleeve's end at 446 and is 32 wide against the
            // sleeve's 30, so the plain end does not show round it.
            ArmPath(cr, right, 432, 448, 32, 32);
            RibBand(cr, Dark(c, 0.06));
        }
        break;
    case 4: {   // off the shoulder: a puff below the band
        double x = right ? Mirror(140) : 140;
        Ellipse(cr, x, 322, 20, 17);
        Fabric(cr, Light(c, 0.25), Pattern::Plain, acc, 2);
        break;
    }
    case 5: {   // bell sleeve: narrow above the elbow, a wide flared cuff
        ArmPath(cr, right, 288, 410, 36, 30);
        Fabric(cr, c, p, acc);
        // The flare starts at 404, above the sleeve's end at 410, to hide the join. It is as wide
        // there as the sleeve end (15 to each side) and opens to 28 each side at 452. s mirrors
        // the offsets for the right arm.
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

// Denim's details: the fly, front pockets, belt loops, a shank button and gold topstitching.
static void DenimFront(cairo_t* cr, Col c, double hem, double outL, double outR, double inner) {
    const Col thread = Hex(0xe0a453), ink = Ink(c);
    cairo_set_line_width(cr, kDetailLine);
    for (int side = 0; side < 2; ++side) {   // pocket openings
        auto X = [&](double x) { return side ? Mirror(x) : x; };
        cairo_move_to(cr, X(160), 392);
        cairo_curve_to(cr, X(168), 410, X(182), 408, X(186), 386);
        Set(cr, ink);
        cairo_stroke(cr);
        cairo_move_to(cr, X(158), 398);
        cairo_curve_to(cr, X(168), 418, X(186), 414, X(191), 386);
        Seam(cr, thread);
    }
    cairo_move_to(cr, 200, 386);   // the fly
    cairo_line_to(cr, 200, 436);
    Set(cr, ink);
    cairo_stroke(cr);
    cairo_move_to(cr, 208, 386);
    cairo_line_to(cr, 208, 420);
    cairo_curve_to(cr, 208, 428, 204, 432, 200, 434);
    Seam(cr, thread);
    // Topstitching above each hem.
    cairo_move_to(cr, outL + 3, hem - 6);
    cairo_line_to(cr, 200 - inner - 3, hem - 4);
    cairo_move_to(cr, 200 + inner + 3, hem - 4);
    cairo_line_to(cr, outR - 3, hem - 6);
    Seam(cr, thread);
    for (double x : {166.0, 200.0, 234.0}) {   // belt loops over the band
        // The loops reach from 371 to 388, a little past the band's 374 to 386 on both edges. The
        // middle one is moved 14 to the right, to start at 211, and so leaves the centre free for
        // the button.
        cairo_rectangle(cr, x - 3 + (x == 200 ? 14 : 0), 371, 6, 17);
        Solid(cr, Dark(c, 0.05), kDetailLine);
    }
    Button(cr, 200, 380, 5, Hex(0xc9a24a));
}

void DrawBottom(int index, const std::string& slot, cairo_t* cr) {
    if (slot != "bottom") return;
    // shorts, skirt, pleated skirt, trousers, tutu, culottes, tiered skirt; v picks the length
    int kind = index % 7, v = index / 7;
    // Jeans and denim shorts come in the washes denim has; a pleated school skirt is tartan.
    bool denim = (kind == 0 && v % 2 == 0) || (kind == 3 && v != 1);
    const uint32_t kWashes[4] = {0x8fb6e8, 0x5b7fbf, 0x3d5688, 0x3a3a48};
    // Index 3 is kind 3 with v 0, so it is denim in wash 3 / 3 = 1. Dividing by 3 before taking
    // the remainder makes neighbouring denim kinds land on different washes. The fixed blue
    // applies to index 1 alone, which is a skirt.
    Col c = denim ? Hex(kWashes[(index / 3) % 4]) : index == 1 ? Hex(0xa7d8ff) : FabricCol(index, 31);
    Col acc = AccentFor(c, index);
    Pattern p = denim ? Pattern::Denim : index <= 1 ? Pattern::Plain : PatternFor(index, 31);
    if (kind == 2 && v % 2 == 0) {
        p = Pattern::Plaid;
        // The weighted sum is the cloth's perceived brightness. A navy of (0.2, 0.3, 0.6) gives
        // 0.06 + 0.177 + 0.066 = 0.303, below 0.45, so its tartan lines are a light red; on paler
        // cloth a darker shade of the same colour stands out better.
        acc = 0.3 * c.r + 0.59 * c.g + 0.11 * c.b < 0.45 ? Hex(0xe85d75) : Dark(c, 0.45);
    }
    switch (kind) {
    case 0: {
        // Each step of v adds 30 to the length and 6 to each outer corner: v 1 ends at 500, with
        // corners at 146 and 254. The legs part at 440, so every hem here lies below the fork.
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
        cairo_rectangle(cr, 157, 374, 86, 12);
        Solid(cr, Dark(c, 0.12), 2);
        if (denim) DenimFront(cr, c, hem, 152 - out, 248 + out, 4);
        // Shorts and trousers return here instead of breaking, because they have drawn their own
        // waistband already. The shared one at the end would cover the belt loops and the button.
        return;
    }
    case 1:
    case 2: {
        // A comparison in brackets counts as 1 or 0, so the pleated skirt is 24 longer and the
        // plain one 10 wider. Index 9 is kind 2 with v 1: hem 460 + 50 + 24 = 534, flare 22 + 14 =
        // 36.
        double hem = 460 + v * 50 + (kind == 2) * 24;
        double flare = 22 + v * 14 + (kind == 1) * 10, wHem = 48 + flare;
        bool scallop = kind == 1 && v % 2 == 1;
        SkirtPath(cr, 376, hem, flare, scallop);
        Fabric(cr, c, p, acc);
        if (kind == 2) {   // pressed pleats
            cairo_set_line_width(cr, kDetailLine);
            Set(cr, Ink(c));
            for (int k = -3; k <= 3; ++k) {
                cairo_move_to(cr, 200 + k * 11, 384);
                // Pleats 11 apart at the waist fan out with the skirt. Dividing by 3.3 and not 3
                // keeps the outermost inside the side edge: for a half-width of 84 it ends at 3 *
                // 84 / 3.3 = 76 from the centre.
                cairo_line_to(cr, 200 + k * (48 + flare) / 3.3, hem);
            }
            cairo_stroke(cr);
        } else {
            Folds(cr, c, 4, 164, 236, 386, 200 - wHem + 10, 200 + wHem - 10, hem);
            if (!scallop && v % 2 == 0)
                LaceEdge(cr, 200 - wHem - 2, 200 + wHem + 2, [&](double x) {
                    // t goes from -1 at one hem corner to 1 at the other, so the lace hangs 6
                    // lower in the middle and level with the hem at the corners, following the
                    // plain curve of SkirtPath. A scalloped hem has no such curve, hence the test
                    // above.
                    double t = (x - 200) / wHem;
                    return hem + 6 * (1 - t * t);
                });
        }
        break;
    }
    case 3: {
        // v indexes this table directly, so each length of trousers needs its own entry. Index 24
        // gives 24 / 7 = 3 and uses the last one.
        const double hems[4] = {600, 690, 650, 690};
        double hem = hems[v], wide = v >= 2 ? 16 : v * 4;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 158, 378); cairo_line_to(cr, 242, 378);
        cairo_line_to(cr, 244 + wide, hem); cairo_line_to(cr, 206 - wide * 0.3, hem);
        // The inner corners move towards the centre by 0.3 of wide as the legs flare, so the gap
        // closes while the outer edges spread. At wide 16 it is 1.2 on each side, the same value
        // passed to DenimFront.
        cairo_line_to(cr, 200, 450); cairo_line_to(cr, 194 + wide * 0.3, hem);
        cairo_line_to(cr, 156 - wide, hem); cairo_close_path(cr);
        Fabric(cr, c, p, acc);
        // Seams down the legs; soft creases at the knees.
        cairo_set_line_width(cr, kDetailLine);
        Set(cr, Ink(c));
        cairo_move_to(cr, 176, 392); cairo_line_to(cr, 176 - wide * 0.5, hem);
        cairo_move_to(cr, 224, 392); cairo_line_to(cr, 224 + wide * 0.5, hem);
        cairo_stroke(cr);
        Col crease = Dark(c, 0.4);
        crease.a = 0.5;
        Set(cr, crease);
        for (int side = 0; side < 2; ++side) {
            auto X = [&](double x) { return side ? Mirror(x) : x; };
            cairo_move_to(cr, X(166), 560); cairo_curve_to(cr, X(174), 566, X(182), 566, X(190), 558);
            cairo_move_to(cr, X(168), 574); cairo_curve_to(cr, X(176), 578, X(182), 578, X(188), 572);
        }
        cairo_stroke(cr);
        cairo_rectangle(cr, 157, 374, 86, 12);
        Solid(cr, Dark(c, 0.12), 2);
        if (denim) DenimFront(cr, c, hem, 156 - wide, 244 + wide, 6 - wide * 0.3);
        return;
    }
    case 4: {   // tutu: layered tulle
        // v 0 to 3 gives 2, 3, 3 and 4 layers. Each later layer is 12 longer, 12 less flared and a
        // little lighter, so painting it on top leaves the wider one showing at the sides. For v 0
        // the hems are 440 and 452, with flares of 70 and 58. The pattern appears from three
        // layers up.
        for (int layer = 0; layer < 2 + v % 2 + v / 2; ++layer) {
            SkirtPath(cr, 376, 440 + layer * 12 + v * 10, 70 - layer * 12 + v * 6, true);
            Col lc = Light(c, 0.15 * layer);
            lc.a = 0.92;
            Fabric(cr, lc, layer == 2 ? p : Pattern::Plain, acc, 1.8);
        }
        break;
    }
    case 5: {   // culottes: wide legs to mid calf, soft folds down each
        double hem = 540 + v * 40, wide = 22 + v * 8;
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 158, 378); cairo_line_to(cr, 242, 378);
        cairo_line_to(cr, 248 + wide, hem); cairo_line_to(cr, 204, hem + 4); cairo_line_to(cr, 200, 452);
        cairo_line_to(cr, 196, hem + 4); cairo_line_to(cr, 152 - wide, hem); cairo_close_path(cr);
        Fabric(cr, c, p, acc);
        Folds(cr, c, 2, 162, 196, 400, 152 - wide + 6, 200, hem);
        Folds(cr, c, 2, 204, 238, 400, 200, 248 + wide - 6, hem);
        break;
    }
    default: {   // tiered: each tier wider than the one above, lace at the last
        double tier = 34 + v * 10;
        // The lowest tier is painted first, so each one above covers the top of the one below.
        // With v 0 a tier is 40 high but the next starts only 27.2 down, an overlap of 12.8. The
        // lace belongs to the lowest tier, whose wHem of 90 equals 48 plus the flare given to
        // SkirtPath.
        for (int k = 2; k >= 0; --k) {
            double top = 376 + k * tier * 0.8, hem = top + tier + 6, wHem = 48 + 10 + k * 16;
            SkirtPath(cr, top, hem, 10 + k * 16, false);
            Fabric(cr, k % 2 ? Light(c, 0.2) : c, k == 1 ? p : Pattern::Plain, acc, 2);
            if (k == 2 && v != 1)
                LaceEdge(cr, 200 - wHem - 2, 200 + wHem + 2, [&](double x) {
                    double t = (x - 200) / wHem;
                    return hem + 6 * (1 - t * t);
                }, 7);
        }
        break;
    }
    }
    // Waistband.
    cairo_rectangle(cr, 157, 374, 86, 12);
    // Painted last, the band hides the top edges of the skirts and culottes, which start at 376 or
    // 378, inside its span of 374 to 386.
    Solid(cr, Dark(c, 0.12), 2);
}

void DrawDress(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;   // dress00: no dress
    Col c = FabricCol(index, 41);
    Col acc = AccentFor(c, index);
    Pattern p = PatternFor(index, 41);
    // Each trait hashes index with a number of its own, so sleeves, length and flare vary
    // independently yet stay the same from call to call. That is what makes a separately drawn
    // sleeve fit its dress. Hems run from 470 to 605, flares from 30 to 84.
    int sleeves = Hash(index, 42) % 4;
    double hem = 470 + (Hash(index, 43) % 4) * 45;
    double flare = 30 + (Hash(index, 44) % 4) * 18;
    if (slot == "dress") {
        const double wHem = 48 + flare;
        cairo_push_group(cr);
        SkirtPath(cr, 372, hem, flare, index % 4 == 1);
        Fabric(cr, c, p, acc);
        Folds(cr, c, 3 + index % 3, 164, 236, 384, 200 - wHem + 12, 200 + wHem - 12, hem);
        const bool flounce = index % 7 == 3 || index % 7 == 5;
        if (flounce) {   // a gathered flounce sewn on at the hem
            // The flounce starts 26 above the skirt's hem to cover it and ends 18 below. Its extra
            // flare of 18 widens the hem by as much on each side, and the lace below adds the same
            // 18 to both width and height.
            SkirtPath(cr, hem - 26, hem + 18, flare + 18, true);
            Fabric(cr, Light(c, 0.12), p, acc);
            Folds(cr, c, 6, 200 - wHem + 4, 200 + wHem - 4, hem - 24, 200 - wHem - 6, 200 + wHem + 6, hem + 18);
        }
        if (index % 5 == 2) {   // a lace trim at the (flounce's) hem
            const double w = flounce ? wHem + 18 : wHem, y = flounce ? hem + 18 : hem;
            LaceEdge(cr, 200 - w - 2, 200 + w + 2, [&](double x) {
                double t = (x - 200) / w;
                return y + 6 * (1 - t * t);
            });
        }
        // The bodice overlaps the skirt from 372 to 386. Without sleeves it starts lower, at 292,
        // and the straps from 274 to 296 reach down into it; with sleeves it starts high enough
        // for a neckline to be cut.
        TorsoPath(cr, sleeves == 0 ? 292 : 274, 386, 4);
        Fabric(cr, c, index % 3 == 0 ? Pattern::Plain : p, acc);
        if (sleeves != 0) Neckline(cr, Hash(index, 45) % 4, c);
        if (sleeves == 0) {   // straps
            cairo_rectangle(cr, 162, 274, 10, 22);
            cairo_rectangle(cr, 228, 274, 10, 22);
            Solid(cr, c, 2);
        } else if (index % 3 == 1) {   // a button placket down the bodice
            for (int k = 0; k < 3; ++k) Button(cr, 200, 306 + k * 20, 4, Light(c, 0.55));
        }
        // Sash at the waist, tied in a bow on every other dress.
        Col sash = AccentFor(c, index + 1);
        // The accent may be partly transparent. Full opacity is forced so that the sash hides the
        // skirt's top edge at 372.
        sash.a = 1;
        cairo_rectangle(cr, 164, 370, 72, 14);
        Solid(cr, sash, 2);
        if (index % 2 == 0) Bow(cr, 200, 377, 17, Dark(Mix(sash, c, 0.5), 0.1));   // half-way between the two
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
        return;
    }
    bool right = slot == "dressSleeveR";
    if (slot != "dressSleeveL" && !right) return;
    double x = right ? Mirror(146) : 146;
    switch (sleeves) {
    case 1: Ellipse(cr, x, 302, 24, 22); Fabric(cr, c, p, acc); PuffGathers(cr, x, 302, 24, 22, c); break;
    case 2: ArmPath(cr, right, 288, 330, 40, 36); Fabric(cr, c, p, acc); break;
    case 3: {   // sheer lace sleeves with a lace cuff
        ArmPath(cr, right, 288, 446, 36, 32);
        Fabric(cr, Light(c, 0.4), Pattern::Lace, acc, 1.5);
        // 134.6 is the arm's centre at the sleeve's end, by the line ArmPath uses: 150 - (446 -
        // 292) / 160 * 16. The cuff has a level top, so the callback returns one height for any x.
        double cx = right ? Mirror(134.6) : 134.6;
        LaceEdge(cr, cx - 17, cx + 17, [](double) { return 440.0; }, 6);
        break;
    }
    default: break;
    }
}

void DrawCoat(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;
    Col c = FabricCol(index, 51);
    Col acc = AccentFor(c, index);
    Pattern p = index % 3 == 0 ? Pattern::Checks : index % 5 == 1 ? Pattern::Hstripes : Pattern::Plain;
    int cut = index % 5, v = index / 5;   // long coat, bolero, hoodie, trench, cape; v: length
    if (cut == 1 && v % 2 == 0) {   // a knitted bolero
        p = Pattern::Knit;
        acc = Dark(c, 0.45);
    }
    // Index 13 is cut 3 with v 2, so its hem is 430 + 128 = 558 and its flare 118 * 0.2 = 23.6.
    // The flare is negative for hems above 440: a bolero at 340 gets -12, which draws its back
    // panel in from 138 to 150 at the hem.
    double hem = cut == 1 ? 340 + v * 14 : cut == 2 ? 404 + v * 22 : 430 + v * 64;
    double flare = (hem - 440) * (cut == 3 ? 0.2 : 0.12);
    // The cape is finished in this block for all slots. The return at its end also means that the
    // sleeve slots draw nothing.
    if (cut == 4) {   // cape: no sleeves, a round collar and a wide swing
        if (slot == "coatBack") {
            cairo_move_to(cr, 160, 272);
            cairo_line_to(cr, 240, 272);
            cairo_curve_to(cr, 280, 300, 300 + v * 10, hem - 60, 304 + v * 14, hem - 20);
            cairo_line_to(cr, 96 - v * 14, hem - 20);
            cairo_curve_to(cr, 100 - v * 10, hem - 60, 120, 300, 160, 272);
            cairo_close_path(cr);
            // Back panels are 0.15 darker than the front, so where they show between the fronts
            // they read as the shaded inside.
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
            RibBand(cr, Dark(c, 0.15));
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
                // The front edge stops at x 190 and falls back to 182 at the hem, so the coat
                // hangs open and a strip of what is worn under it stays visible down the middle.
                cairo_line_to(cr, X(190), 360);
                cairo_line_to(cr, X(182), hem);
                cairo_line_to(cr, X(138 - flare), hem);
            }
            cairo_close_path(cr);
            Fabric(cr, c, p, acc);
            // A bolero has no room for the rest: its hem starts at 340, while the pocket sits at
            // 400.
            if (cut == 1) continue;
            // A seam from the shoulder to the hem, then the lapel.
            cairo_move_to(cr, X(160), 296);
            cairo_curve_to(cr, X(166), 340, X(162), 380, X(158 - flare * 0.6), hem - 2);
            Set(cr, Ink(c));
            cairo_set_line_width(cr, kDetailLine);
            cairo_stroke(cr);
            // Lapel.
            cairo_move_to(cr, X(182), 276); cairo_line_to(cr, X(190), 330); cairo_line_to(cr, X(168), 300);
            cairo_close_path(cr);
            Solid(cr, Dark(c, 0.2), 2);
            // Pocket with a stitched flap.
            RoundRect(cr, side ? Mirror(178) : 150, 400, 28, 20, 4);
            Solid(cr, Dark(c, 0.1), 2);
            // The ends swap on the mirrored side, as with the pocket above. RoundRect starts from
            // the left edge, and there that is the mirror of 178, the pocket's right edge on the
            // first side.
            cairo_move_to(cr, side ? Mirror(176) : 152, 406);
            cairo_line_to(cr, side ? Mirror(152) : 176, 406);
            Seam(cr, Dark(c, 0.4));
        }
        if (cut == 1) return;
        if (cut == 3) {   // trench: a belt and a double row of buttons
            cairo_rectangle(cr, 150, 372, 100, 12);
            Solid(cr, Dark(c, 0.25), 2);
            for (int k = 0; k < 3; ++k) {
                Button(cr, 176, 320 + k * 24, 4.5, Dark(c, 0.4));
                Button(cr, 224, 320 + k * 24, 4.5, Dark(c, 0.4));
            }
            return;
        }
        // The other cuts have returned by now, so this single row and the fur below belong to the
        // long coat. The buttons sit on one front, just inside its edge.
        for (int k = 0; k < 3; ++k) Button(cr, 184, 330 + k * 30, 5, Hex(0xffd166));
        if (index % 8 == 4 || index % 8 == 5) {   // fur trim
            // The step grows with the flare so that 14 tufts span the whole hem. Index 5 has hem
            // 494 and flare 6.48: they run from 133.5 in steps of 10.4 to 269.1, against a coat
            // edge at 268.5.
            for (int k = 0; k < 14; ++k) Circle(cr, 140 - flare + k * (9.5 + flare / 7), hem, 7);
            Solid(cr, Hex(0xfdf6ee), 1.5);
        }
        return;
    }
    bool right = slot == "coatSleeveR";
    if (slot != "coatSleeveL" && !right) return;
    // A bolero's sleeves run from puffs to three quarters; a hoodie's may be pushed up.
    double end = cut == 1 ? 330 + v * 24 : cut == 2 && v % 2 ? 404 : 446;
    // A bolero of the shortest length ends at 330 and is 50 wide at the shoulder, tapering to 36,
    // which turns the sleeve into a puff.
    double w0 = cut == 1 && v == 0 ? 50 : 42;
    ArmPath(cr, right, 286, end, w0, 36);
    Fabric(cr, c, p, acc);
    // The creases lie at 366 to 379, so a sleeve that ends around or above the elbow must go
    // without them.
    if (end > 390) ElbowCreases(cr, right, c);
    // The cuff straddles the sleeve's end, from 10 above to 2 below, and at 38 is 2 wider, so it
    // hides the rounded end. Knitted and hoodie cuffs are ribbed, others are a plain darker band.
    ArmPath(cr, right, end - 10, end + 2, 38, 38);
    if (cut == 2 || p == Pattern::Knit) RibBand(cr, Dark(c, 0.15));
    else Solid(cr, Dark(c, 0.2), 2);
}

// A band round the leg between two heights, pushed out by e: straight sides, gently curved
// edges as on a round leg seen from the front (no round caps, unlike LegPath).
static void LegBand(cairo_t* cr, bool right, double y0, double y1, double e) {
    // Centre line and width repeat LegPath's, and DrawSocks has them again as legX and legW; all
    // must change together or legwear slides off the leg. Halfway, at y 568, the left centre is
    // 179 and the leg 38 wide, so e = 4 gives a half-width of 21. Note that e is shared between
    // the two sides.
    auto at = [&](double y) { double x = 180 - (y - 436) / 264 * 2; return right ? Mirror(x) : x; };
    auto w = [&](double y) { return (46 - (y - 436) / 264 * 16 + e) / 2; };
    double a = at(y0), b = at(y1), wa = w(y0), wb = w(y1);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, a - wa, y0);
    // Both edges dip by 0.75 * 4 = 3 units in the middle, so bands stacked on one another keep
    // parallel curves.
    cairo_curve_to(cr, a - wa * 0.5, y0 + 4, a + wa * 0.5, y0 + 4, a + wa, y0);
    cairo_line_to(cr, b + wb, y1);
    cairo_curve_to(cr, b + wb * 0.5, y1 + 4, b - wb * 0.5, y1 + 4, b - wb, y1);
    cairo_close_path(cr);
}

void DrawSocks(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;
    bool right = slot == "socksR";
    if (slot != "socksL" && !right) return;
    Col c = FabricCol(index, 61);
    Col acc = AccentFor(c, index);
    // Ankle, crew, calf, knee and over the knee; each with a plain, ruffled, bowed or folded top.
    const double kTops[5] = {658, 610, 548, 478, 418};
    // Length, cuff and pattern use different steps of index so that they combine freely. Index 7
    // has its top at kTops[2] = 548, cuff 7 / 5 = 1 (the lace frill) and hearts.
    double top = kTops[index % 5];
    int cuff = (index / 5) % 4;
    Pattern p = index % 4 == 0 ? Pattern::Hstripes : index % 4 == 1 ? Pattern::Dots : index % 4 == 2 ? Pattern::Knit : Pattern::Hearts;
    if (p == Pattern::Knit) acc = Dark(c, 0.45);
    double fx = right ? Mirror(175) : 175, out = right ? 1 : -1;
    auto legX = [&](double y) { double x = 180 - (y - 436) / 264 * 2; return right ? Mirror(x) : x; };
    auto legW = [](double y) { return 46 - (y - 436) / 264 * 16; };
    cairo_push_group(cr);
    // Slouchy warmers gather in rings down a wider leg.
    LegBand(cr, right, top, kAnkleY + 4, cuff == 3 ? 16 : 3);
    Fabric(cr, c, p, acc);
    // The first ring starts 30 below the top, clear of the folded band, which is 26 deep. Rings
    // use an e of 20 over the tube's 16 and so stand out by 2 on each side.
    if (cuff == 3)
        for (double y = top + 30; y < kAnkleY - 10; y += 34) {
            LegBand(cr, right, y, y + 6, 20);
            Solid(cr, Dark(c, 0.08), 1.5);
        }
    // The foot is painted after the leg to cover its lower end. Stripes are dropped here, while
    // the other patterns carry on over the foot.
    Ellipse(cr, fx, 716, 25, 15);
    Fabric(cr, c, p == Pattern::Hstripes ? Pattern::Plain : p, acc);
    // The added 2 is half of the e = 4 used for the cuff bands, so x - w and x + w are the band's
    // actual edges. The lace and the bow are placed from them.
    double x = legX(top), w = legW(top) / 2 + 2;
    switch (cuff) {
    case 1:   // a lace frill falling from the top in two tiers
        LegBand(cr, right, top, top + 8, 4);
        RibBand(cr, Dark(c, 0.1));
        for (int tier = 1; tier >= 0; --tier)   // two tiers, the upper one over the lower
            LaceEdge(cr, x - w - 12 - tier * 8, x + w + 12 + tier * 8, [&](double) { return top + 8 + tier * 16; }, 13);
        break;
    case 2:   // a big bow on the outer side
        LegBand(cr, right, top, top + 8, 4);
        RibBand(cr, Dark(c, 0.1));
        // out points away from the other leg, so the bow sits 8 beyond the band's outer edge on
        // either side. A partly transparent accent is replaced, since the leg edge would show
        // through it.
        Bow(cr, x + out * (w + 8), top + 6, 16, acc.a < 1 ? Dark(c, 0.3) : acc, out * 0.35);
        break;
    case 3:   // a deep folded band
        LegBand(cr, right, top, top + 26, 22);
        Solid(cr, Light(c, 0.2), 1.5);
        break;
    default:
        LegBand(cr, right, top, top + 12, 4);
        RibBand(cr, Dark(c, 0.1));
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
    // These three calls enlarge the drawing by 1.3 about (fx, 714), which itself stays put. All
    // numbers below are before scaling: a shaft top of 630 lands at 714 - 84 * 1.3 = 604.8, and
    // strokes thicken too. The scale is still on cr when the function returns, so it also applies
    // to anything drawn afterwards without a restore.
    cairo_translate(cr, fx, 714);
    cairo_scale(cr, 1.3, 1.3);
    cairo_translate(cr, -fx, -714);
    // The shaft always ends 4 below the ankle and is drawn before the foot, whose ellipse then
    // covers the join.
    auto shaft = [&](double top, double e, Col col) {
        LegBand(cr, right, top, kAnkleY + 4, e);
        Solid(cr, col);
    };
    switch (kind) {
    case 0:   // sneaker, low to high top
        // The low sneaker has no shaft. v 1 and v 2 raise one to 684 and 668, before scaling.
        if (v > 0) shaft(700 - v * 16, 6, c);
        Ellipse(cr, fx + toe, 714, 25, 16);
        Solid(cr, c);
        cairo_move_to(cr, fx + toe - 16, 712);   // the toe cap's seam
        cairo_curve_to(cr, fx + toe - 8, 704, fx + toe + 8, 704, fx + toe + 16, 712);
        Seam(cr, Dark(c, 0.4));
        cairo_rectangle(cr, fx + toe - 25, 720, 50, 9);
        Solid(cr, Hex(0xffffff), 2);
        cairo_move_to(cr, fx + toe - 22, 724.5);
        cairo_line_to(cr, fx + toe + 22, 724.5);
        Seam(cr, Hex(0xa9a3b8), 1);
        for (int k = 0; k < 2; ++k) {   // laces criss-cross up the tongue
            cairo_move_to(cr, fx - 7, 700 - k * 7);
            cairo_line_to(cr, fx + 7, 706 - k * 7);
            cairo_move_to(cr, fx + 7, 700 - k * 7);
            cairo_line_to(cr, fx - 7, 706 - k * 7);
        }
        cairo_set_line_width(cr, 2);
        Set(cr, Hex(0xffffff));
        cairo_stroke(cr);
        break;
    case 1:   // mary jane with a strap
        Ellipse(cr, fx + toe, 716, 24 - v * 2, 14);
        Solid(cr, c);
        cairo_rectangle(cr, fx - 16, 698 - v * 6, 32, 6);
        Solid(cr, Dark(c, 0.2), 1.5);
        Button(cr, fx + 10, 701 - v * 6, 3.5 + v, Hex(0xffd166));
        if (v == 2) { Heart(cr, fx + toe * 2, 712, 9); Solid(cr, Light(c, 0.5), 1); }
        break;
    case 2:   // knee boot with a turned cuff
        shaft(630 - v * 24, 8, c);
        cairo_move_to(cr, fx + 2 * s, 650 - v * 24);   // a stitched seam down the shaft
        cairo_line_to(cr, fx + 3 * s, 700);
        Seam(cr, Light(c, 0.35));
        Ellipse(cr, fx + toe, 716, 25, 15);
        Solid(cr, c);
        LegBand(cr, right, 630 - v * 24, 642 - v * 24, 10 + v * 4);
        Solid(cr, Light(c, 0.3), 2);
        break;
    case 3:   // pump on a heel
        Ellipse(cr, fx + toe, 712, 22, 12);
        Solid(cr, c);
        // The heel stands on the side away from the toe. On the left foot toe is -6, so its centre
        // is 13.2 to the right of fx; taking off 3 turns that centre into the left edge of a bar 6
        // wide. v lengthens it downwards from a fixed top.
        cairo_rectangle(cr, fx - toe * 2.2 - 3, 716, 6, 12 + v * 6);
        Solid(cr, Dark(c, 0.2), 1.5);
        Heart(cr, fx + toe, 706, 6 + v * 3);
        Solid(cr, Light(c, 0.5), 1);
        break;
    case 4:   // sandal with crossed straps
        cairo_rectangle(cr, fx - 20 + toe, 722, 42, 7 + v * 4);
        Solid(cr, Dark(c, 0.15), 1.5);
        // Straps edged in the outline colour, so a white pair shows on a pale foot.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, fx - 16, 712); cairo_line_to(cr, fx + 16, 712);
        cairo_move_to(cr, fx - 12, 700); cairo_line_to(cr, fx + 12, 724);
        if (v > 0) { cairo_move_to(cr, fx - 12, 692 - v * 12); cairo_line_to(cr, fx + 12, 692 - v * 12); }
        cairo_set_line_width(cr, 5 + 2 * kDetailLine);
        Set(cr, Ink(c));
        // The path has to survive this first, wider stroke, because the straps are stroked again
        // at 5 on top. What remains visible of the first is an edge of kDetailLine on both sides.
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 5);
        Set(cr, c);
        cairo_stroke(cr);
        // The line cap is context state too, so it goes back to butt before the flower is drawn.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        Flower(cr, fx + toe, 710, 9, Light(c, 0.4), Hex(0xffd166));
        break;
    case 5:   // ankle boot with laces
        shaft(674 - v * 10, 7, c);
        Ellipse(cr, fx + toe * 1.4, 716, 27, 15);
        Solid(cr, c);
        cairo_rectangle(cr, fx + toe * 1.4 - 27, 724, 54, 6 + v * 3);
        Solid(cr, Dark(c, 0.35), 1.5);
        cairo_move_to(cr, fx + toe * 1.4 - 24, 721);
        cairo_line_to(cr, fx + toe * 1.4 + 24, 721);
        Seam(cr, Light(c, 0.4), 1);
        for (int k = 0; k < 3; ++k) { cairo_move_to(cr, fx - 6, 684 + k * 8 - v * 4); cairo_line_to(cr, fx + 6, 684 + k * 8 - v * 4); }
        cairo_set_line_width(cr, 2);
        Set(cr, Hex(0xffffff));
        cairo_stroke(cr);
        break;
    case 6:   // ballet flat, ribbons tied up the ankle
        Ellipse(cr, fx + toe, 718, 23, 11);
        Solid(cr, c);
        // v + 2 ribbons climb 16 apart, each rising 12 from left to right. They share one path, so
        // the edging and the colour are each laid down in a single stroke, as on the sandal.
        for (int k = 0; k <= v + 1; ++k) {
            cairo_move_to(cr, fx - 11, 712 - k * 16);
            cairo_line_to(cr, fx + 11, 700 - k * 16);
        }
        cairo_set_line_width(cr, 3 + 2 * kDetailLine);
        Set(cr, Ink(c));
        cairo_stroke_preserve(cr);
        cairo_set_line_width(cr, 3);
        Set(cr, Light(c, 0.2));
        cairo_stroke(cr);
        Bow(cr, fx + toe, 712, 8, Light(c, 0.25));
        break;
    case 7:   // platform: a tall sole
        Ellipse(cr, fx + toe, 706, 23, 13);
        Solid(cr, c);
        RoundRect(cr, fx + toe - 25, 712, 50, 14 + v * 8, 5);
        Solid(cr, Hex(0xfdf6ee), 2);
        break;
    case 8:   // rain boot, rounded and shiny
        // Top and height change by the same 18 per step, so the lower edge stays at 644 + 80 = 724
        // and only the top rises. The width grows by 6 while the left edge moves out by 3, which
        // keeps the boot centred on fx.
        RoundRect(cr, fx - 21 - v * 3, 644 - v * 18, 42 + v * 6, 80 + v * 18, 12);
        Solid(cr, c);
        Ellipse(cr, fx + toe, 720, 27, 12);
        Solid(cr, c);
        // The shine is at fx - 8 on both feet and is not mirrored, because the light comes from
        // the same side for the pair.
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
        cairo_move_to(cr, fx + toe - 18, 712);   // the moccasin seam round the vamp
        cairo_curve_to(cr, fx + toe - 14, 700, fx + toe + 14, 700, fx + toe + 18, 712);
        Seam(cr, Dark(c, 0.45));
        Bow(cr, fx + toe, 704, 11 + v * 4, Hex(0xe85d75));
        break;
    default:   // bunny slipper, ears up
        Ellipse(cr, fx + toe, 714, 27, 17);
        Solid(cr, Hex(0xfdf6ee));
        // e places one ear on each side, 9 from the middle of the slipper, and s moves the pair 2
        // towards the outside. Raising v lifts the centre by 6 and lengthens the radius by 5, so
        // the ears grow mostly upwards.
        for (int e = -1; e <= 1; e += 2) {
            Ellipse(cr, fx + toe + e * 9 + s * 2, 690 - v * 6, 6, 16 + v * 5);
            Solid(cr, Hex(0xfdf6ee), 2);
        }
        Circle(cr, fx + toe * 2.5, 712, 4);
        // The slipper itself is cream, so this dot is the one place where the colour chosen from
        // index shows.
        Solid(cr, c, 1);
        break;
    }
}


}  // namespace contentgen::wardrobe
