// Head accessories, necklaces and the like, and the things held in the hand.
#include "WardrobeParts.h"

#include <cmath>

namespace contentgen::wardrobe {

void DrawHeadAccessory(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "headAccessory") return;
    Col c = FabricCol(index, 81);
    // bow, crown, beret, headband, flower crown, cat ears, tiara, sun hat, witch hat, cap, beanie,
    // bunny ears; the second of each pair (v = 1) is another cut of it
    int kind = (index - 1) % 12, v = (index - 1) / 12;
    // A witch's hat comes in night colours, animal ears in fur colours.
    if (kind == 8) c = Hex(v ? 0x6b4f9e : 0x2d2b33);
    if (kind == 5) c = Hex(v ? 0x8a5a3b : 0xfdf6ee);
    switch (kind) {
    case 0:
        // A bow on the side of the head, or a big one on top with long tails.
        if (v == 0) Bow(cr, 262, 80, 40, c, 0.25, index % 2 ? Pattern::Dots : Pattern::Plain, AccentFor(c, index));
        else Bow(cr, 200, 60, 70, c, 0, index % 2 ? Pattern::Dots : Pattern::Plain, AccentFor(c, index));
        break;
    case 1: {   // crown: five tall points or three low ones
        int n = v ? 3 : 5;
        double hgt = v ? 26 : 56;
        cairo_move_to(cr, 150, 90);
        for (int k = 0; k <= 2 * n; ++k) {
            double x = 150 + k * 100.0 / (2 * n);
            cairo_line_to(cr, x, k % 2 ? 90 - hgt * 0.45 : 90 - hgt);
        }
        cairo_line_to(cr, 250, 90);
        cairo_close_path(cr);
        Solid(cr, Hex(0xffd166));
        for (int k = 0; k < 3; ++k) Circle(cr, 170 + k * 30, 78, 6);
        Solid(cr, c, 1.5);
        break;
    }
    case 2:   // beret, flat or tilted and full
        if (v == 0) Ellipse(cr, 190, 76, 90, 30);
        else {
            cairo_save(cr);
            cairo_translate(cr, 226, 70);
            cairo_rotate(cr, 0.3);
            Ellipse(cr, 0, 0, 84, 40);
            cairo_restore(cr);
        }
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        Circle(cr, v ? 240 : 190, v ? 30 : 46, 7);
        Solid(cr, Dark(c, 0.2));
        break;
    case 3:   // headband, with a heart or a big side bow
        cairo_set_line_width(cr, 14);
        cairo_arc(cr, kHeadX, kHeadY + 8, 98, M_PI * 1.12, M_PI * 1.88);
        Set(cr, c);
        cairo_stroke(cr);
        if (v == 0) { Heart(cr, 250, 82, 14); Solid(cr, AccentFor(c, 0)); }
        else {
            cairo_move_to(cr, 130, 96); cairo_line_to(cr, 96, 60); cairo_line_to(cr, 92, 118); cairo_close_path(cr);
            cairo_move_to(cr, 130, 96); cairo_line_to(cr, 150, 52); cairo_line_to(cr, 166, 96); cairo_close_path(cr);
            Solid(cr, AccentFor(c, 0));
        }
        break;
    case 4:   // flower crown: a ring of small flowers, or three big blooms on one side
        if (v == 0)
            for (int k = 0; k < 7; ++k) {
                double a = M_PI * (1.12 + k * 0.76 / 6);
                Flower(cr, kHeadX + std::cos(a) * 96, kHeadY + 8 + std::sin(a) * 96, 16,
                       k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
            }
        else
            for (int k = 0; k < 3; ++k)
                Flower(cr, 250 + k * 18, 70 + k * 34, 26 - k * 4, k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
        break;
    case 5:   // cat ears, pointed or round (bear)
        for (int side = 0; side < 2; ++side) {
            double sx = side ? 1 : -1;
            if (v == 0) {
                cairo_move_to(cr, 200 + sx * 40, 78); cairo_line_to(cr, 200 + sx * 78, 30); cairo_line_to(cr, 200 + sx * 92, 98);
                cairo_close_path(cr);
                Solid(cr, c);
                cairo_move_to(cr, 200 + sx * 52, 80); cairo_line_to(cr, 200 + sx * 76, 46); cairo_line_to(cr, 200 + sx * 84, 90);
                cairo_close_path(cr);
            } else {
                Circle(cr, 200 + sx * 70, 62, 30);
                Solid(cr, c);
                Circle(cr, 200 + sx * 70, 64, 16);
            }
            Solid(cr, Hex(0xffc8dd), 0);
        }
        break;
    case 6:   // tiara, a low arch or a tall spire
        cairo_move_to(cr, 156, 86);
        cairo_curve_to(cr, 170, 60, 185, v ? 20 : 52, 200, v ? 4 : 40);
        cairo_curve_to(cr, 215, v ? 20 : 52, 230, 60, 244, 86);
        cairo_close_path(cr);
        Solid(cr, Hex(0xe6e9f5));
        Circle(cr, 200, v ? 44 : 62, 8);
        Solid(cr, c, 1.5);
        break;
    case 7:   // sun hat, wide brim; the second with ribbon tails
        Ellipse(cr, 200, 84, 150, 28);
        Fabric(cr, Hex(0xf3dca4), Pattern::Plain, c);
        Ellipse(cr, 200, 62, 78, 40);
        Fabric(cr, Hex(0xf3dca4), Pattern::Plain, c);
        cairo_rectangle(cr, 122, 68, 156, 14);
        Solid(cr, c, 2);
        if (v) {
            cairo_move_to(cr, 270, 74); cairo_line_to(cr, 330, 170); cairo_line_to(cr, 312, 176); cairo_line_to(cr, 262, 82);
            cairo_close_path(cr);
            Solid(cr, c, 2);
        } else {
            Bow(cr, 256, 75, 18, c);
        }
        break;
    case 8:   // witch hat, straight or bent point
        Ellipse(cr, 200, 88, 128, 22);
        Solid(cr, c);
        cairo_move_to(cr, 140, 84);
        if (v) cairo_curve_to(cr, 170, 30, 230, 4, 292, 30);
        else cairo_line_to(cr, 206, 4);
        cairo_line_to(cr, 260, 84);
        cairo_close_path(cr);
        Solid(cr, c);
        cairo_rectangle(cr, 146, 68, 110, 12);
        Solid(cr, Hex(0xffd166), 1.5);
        break;
    case 9:   // cap with a peak, forwards or backwards
        Ellipse(cr, 200, 78, 92, 44);
        cairo_rectangle(cr, 100, 78, 200, 20);
        Solid(cr, c);
        if (v == 0) Ellipse(cr, 250, 96, 70, 14);
        else Ellipse(cr, 120, 96, 40, 12);
        Solid(cr, Dark(c, 0.15));
        break;
    case 10:   // beanie with a pompom, or a slouchy one
        if (v == 0) {
            Ellipse(cr, 200, 70, 100, 56);
            Fabric(cr, c, Pattern::Knit, Dark(c, 0.45));
            Circle(cr, 200, 12, 22);
            Solid(cr, Hex(0xfdf6ee));
        } else {
            cairo_move_to(cr, 104, 100); cairo_curve_to(cr, 100, 20, 240, -20, 300, 40);
            cairo_curve_to(cr, 320, 60, 310, 90, 296, 100);
            cairo_close_path(cr);
            Fabric(cr, c, Pattern::Knit, Dark(c, 0.45));
        }
        cairo_rectangle(cr, 104, 90, 192, 18);
        RibBand(cr, Dark(c, 0.1));
        break;
    default:   // bunny ears, upright or one flopped
        for (int side = 0; side < 2; ++side) {
            double sx = side ? 1 : -1;
            cairo_save(cr);
            cairo_translate(cr, 200 + sx * 36, 60);
            cairo_rotate(cr, sx * (v && side ? 1.1 : 0.15));
            Ellipse(cr, 0, -40, 16, 52);
            Solid(cr, Hex(0xfdf6ee));
            Ellipse(cr, 0, -40, 8, 40);
            Solid(cr, Hex(0xffc8dd), 0);
            cairo_restore(cr);
        }
        cairo_set_line_width(cr, 10);
        cairo_arc(cr, kHeadX, kHeadY + 8, 98, M_PI * 1.15, M_PI * 1.85);
        Set(cr, c);
        cairo_stroke(cr);
        break;
    }
}

// A chain or cord with a dark edge, so it shows on a top of any colour.
void Cord(cairo_t* cr, double w, Col c) {
    cairo_path_t* path = cairo_copy_path(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, w + 2.5);
    Set(cr, Hex(0x4a3340, 0.85));
    cairo_stroke(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    cairo_set_line_width(cr, w);
    Set(cr, c);
    cairo_stroke(cr);
}

void DrawAccessory(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0 || slot != "accessory") return;
    Col c = FabricCol(index, 91);
    // pearls, pendant, scarf, bow tie, bag, belt, choker, medal, satchel, braces, tie, collar, lei;
    // the second of each pair (v = 1) is another cut of it
    int kind = (index - 1) % 13, v = (index - 1) / 13;
    const Col gold = Hex(0xd8b04a), dark = Hex(0x4a3340);
    switch (kind) {
    case 0:   // pearls: one strand at the collar, or a long double strand
        for (int strand = 0; strand <= v; ++strand) {
            double ry = 26 + strand * 34 + v * 10, rx = 34 + strand * 8;
            for (int k = 0; k < 11 + strand * 4; ++k) {
                double a = M_PI * (0.12 + k * 0.76 / (10 + strand * 4));
                Circle(cr, 200 + std::cos(a) * rx, 270 + std::sin(a) * ry, 5);
            }
            Set(cr, index % 2 ? Hex(0xfdfbf5) : Hex(0xffd166));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.8);
            Set(cr, dark);
            cairo_stroke(cr);
        }
        break;
    case 1:   // pendant: a short chain and a charm, or a long chain and a locket
        cairo_arc(cr, 200, 272, 30, M_PI * 0.15, M_PI * 0.85);
        if (v) { cairo_new_path(cr); cairo_move_to(cr, 172, 268); cairo_curve_to(cr, 176, 330, 224, 330, 228, 268); }
        Cord(cr, 2.5, gold);
        if (v) { Heart(cr, 200, 340, 20); Solid(cr, gold, 2); Heart(cr, 200, 340, 11); Solid(cr, c, 1.5); }
        else if (index % 2) { Heart(cr, 200, 306, 10); Solid(cr, c, 2); }
        else { Star(cr, 200, 306, 11, 5); Solid(cr, c, 2); }
        break;
    case 2:   // knitted scarf: one tail, or both long tails hanging down with a fringe
        Ellipse(cr, 200, 286, 50, 18);
        Fabric(cr, c, Pattern::Knit, Dark(c, 0.45));
        cairo_move_to(cr, 222, 290); cairo_line_to(cr, 244, 360 + v * 40); cairo_line_to(cr, 224, 362 + v * 40); cairo_line_to(cr, 212, 294);
        cairo_close_path(cr);
        if (v) { cairo_move_to(cr, 178, 290); cairo_line_to(cr, 166, 400); cairo_line_to(cr, 186, 402); cairo_line_to(cr, 190, 294); cairo_close_path(cr); }
        Fabric(cr, c, Pattern::Knit, Dark(c, 0.45));
        cairo_set_line_width(cr, 2);
        Set(cr, Dark(c, 0.2));
        for (int k = 0; k < 5; ++k) {
            double t = k / 4.0;
            cairo_move_to(cr, 224 + t * 20, 362 + v * 40 - t * 2);
            cairo_line_to(cr, 224 + t * 20, 372 + v * 40 - t * 2);
            if (v) { cairo_move_to(cr, 166 + t * 20, 400 + t * 2); cairo_line_to(cr, 166 + t * 20, 410 + t * 2); }
        }
        cairo_stroke(cr);
        break;
    case 3:   // bow tie, or a big ribbon bow with tails
        if (v) {
            Bow(cr, 200, 292, 42, c);
            break;
        }
        cairo_move_to(cr, 200, 290); cairo_line_to(cr, 176, 276); cairo_line_to(cr, 176, 304); cairo_close_path(cr);
        cairo_move_to(cr, 200, 290); cairo_line_to(cr, 224, 276); cairo_line_to(cr, 224, 304); cairo_close_path(cr);
        Solid(cr, c);
        RoundRect(cr, 194, 283, 12, 14, 3);
        Solid(cr, Dark(c, 0.2));
        break;
    case 4:   // shoulder bag on a strap, or a round bag
        cairo_move_to(cr, 166, 284); cairo_line_to(cr, 246, 410);
        Cord(cr, 4, Dark(c, 0.25));
        if (v) {
            Circle(cr, 254, 426, 30);
            Fabric(cr, c, Pattern::Flowers, AccentFor(c, index));
        } else {
            RoundRect(cr, 222, 398, 62, 50, 12);
            Fabric(cr, c, index % 2 ? Pattern::Hearts : Pattern::Plain, AccentFor(c, index));
            cairo_move_to(cr, 222, 412); cairo_curve_to(cr, 240, 432, 266, 432, 284, 412);
            Solid(cr, Dark(c, 0.12), 2);
        }
        Circle(cr, 253, 426, 5);
        Solid(cr, Hex(0xffd166), 1);
        break;
    case 5:   // belt with a buckle, or a sash with a big bow
        cairo_rectangle(cr, 162, 372, 76, 14);
        Solid(cr, c);
        if (v) {
            Bow(cr, 230, 379, 26, Light(c, 0.2), -0.2);
        } else {
            RoundRect(cr, 190, 369, 20, 20, 4);
            Solid(cr, Hex(0xffd166));
        }
        break;
    case 6:   // ribbon choker with a charm, or a wide lace choker
        if (v) {
            // Hugs the neck above where it widens into the shoulders.
            cairo_rectangle(cr, 184, 250, 32, 14);
            Fabric(cr, Hex(0x2d2b33), Pattern::Lace, Hex(0xffffff, 0.5), 1.5);
            for (int k = 0; k < 5; ++k) Circle(cr, 187 + k * 6.5, 266, 3.5);
            Solid(cr, Hex(0x2d2b33), 1);
        } else {
            cairo_rectangle(cr, 186, 262, 28, 9);
            Solid(cr, c, 1.5);
            Heart(cr, 200, 280, 8);
            Solid(cr, Hex(0xffd166), 1.5);
        }
        break;
    case 7:   // a rosette medal on a ribbon, or a star brooch
        if (v) {
            Star(cr, 226, 314, 18, 8);
            Solid(cr, Hex(0xffd166), 2);
            Circle(cr, 226, 314, 4);
            Solid(cr, c, 1);
            break;
        }
        cairo_move_to(cr, 176, 282); cairo_line_to(cr, 200, 330); cairo_line_to(cr, 224, 282);
        Cord(cr, 7, c);
        for (int k = 0; k < 10; ++k) {
            double a = k * M_PI / 5;
            Circle(cr, 200 + std::cos(a) * 12, 338 + std::sin(a) * 12, 6);
        }
        Solid(cr, Light(c, 0.3), 1.2);
        Circle(cr, 200, 338, 10);
        Solid(cr, Hex(0xffd166), 1.5);
        Star(cr, 200, 338, 7, 3);
        Solid(cr, Hex(0xffffff), 0);
        break;
    case 8:   // satchel on the left hip with a flap, or a small heart purse
        cairo_move_to(cr, 234, 284); cairo_line_to(cr, 150, 400);
        Cord(cr, 4, Dark(c, 0.3));
        if (v) {
            Heart(cr, 146, 414, 30);
            Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
            break;
        }
        RoundRect(cr, 118, 392, 58, 46, 8);
        Fabric(cr, c, Pattern::Checks, AccentFor(c, index));
        cairo_move_to(cr, 118, 398); cairo_line_to(cr, 176, 398); cairo_line_to(cr, 170, 420); cairo_line_to(cr, 124, 420);
        cairo_close_path(cr);
        Solid(cr, Dark(c, 0.15), 2);
        break;
    case 9:   // braces over the shoulders, or a camera on a strap
        if (v) {
            cairo_move_to(cr, 166, 282); cairo_line_to(cr, 228, 360);
            Cord(cr, 4, Dark(c, 0.3));
            RoundRect(cr, 206, 350, 50, 34, 6);
            Solid(cr, Hex(0x3d3a5c));
            Circle(cr, 231, 367, 11);
            Solid(cr, Hex(0xc9c6d6), 2);
            cairo_rectangle(cr, 212, 344, 12, 8);
            Solid(cr, Hex(0x3d3a5c), 1.5);
        } else {
            for (int side = 0; side < 2; ++side) {
                double x = side ? 226 : 174;
                cairo_rectangle(cr, x - 5, 280, 10, 100);
                Solid(cr, c, 1.5);
                Circle(cr, x, 370, 5);
                Solid(cr, Hex(0xffd166), 1.2);
            }
        }
        break;
    case 10:   // necktie, long and narrow or short and wide
        cairo_move_to(cr, 192, 276); cairo_line_to(cr, 208, 276); cairo_line_to(cr, 204, 290); cairo_line_to(cr, 196, 290);
        cairo_close_path(cr);
        cairo_move_to(cr, 196, 290); cairo_line_to(cr, 204, 290);
        cairo_line_to(cr, 212 + v * 8, 370 - v * 40); cairo_line_to(cr, 200, 384 - v * 40); cairo_line_to(cr, 188 - v * 8, 370 - v * 40);
        cairo_close_path(cr);
        Fabric(cr, c, v ? Pattern::Dots : Pattern::Stripes, AccentFor(c, index));
        break;
    case 11:   // sailor collar with a knot, or a round collar
        if (v) {
            Ellipse(cr, 180, 286, 26, 16);
            Ellipse(cr, 220, 286, 26, 16);
            Solid(cr, Hex(0xffffff), 2);
        } else {
            cairo_move_to(cr, 152, 276); cairo_line_to(cr, 248, 276); cairo_line_to(cr, 252, 318); cairo_line_to(cr, 200, 330);
            cairo_line_to(cr, 148, 318);
            cairo_close_path(cr);
            Fabric(cr, Hex(0x3d5a9c), Pattern::Plain, Hex(0xffffff));
            cairo_move_to(cr, 186, 322); cairo_line_to(cr, 214, 322); cairo_line_to(cr, 200, 352); cairo_close_path(cr);
            Solid(cr, c, 2);
        }
        break;
    default:   // flower lei round the neck, or one corsage at the chest
        if (v) {
            Flower(cr, 168, 318, 20, c, Hex(0xffd166));
            Ellipse(cr, 150, 334, 10, 6);
            Solid(cr, Hex(0x6fbf73), 1.5);
        } else {
            for (int k = 0; k < 9; ++k) {
                double a = M_PI * (0.05 + k * 0.9 / 8);
                Flower(cr, 200 + std::cos(a) * 46, 276 + std::sin(a) * 40, 12, k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
            }
        }
        break;
    }
}

void Stick(cairo_t* cr, double x0, double y0, double x1, double y1, double w, Col c) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_set_line_width(cr, w + 3);
    Set(cr, Ink(c));
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, w);
    Set(cr, c);
    cairo_stroke(cr);
}

// A balloon floats up and out beside the head, clear of the hair, on a string from the hand.
void Balloon(cairo_t* cr, double hx, double hy, int shape, Col c) {
    const double bx = hx + 72, by = hy - 268;
    // Party colours: a gold star, a bunch in pink and gold; the round and heart take the item's.
    if (shape == 2) c = Hex(0xffd166);
    if (shape == 3) c = Hex(0xff6b8b);
    cairo_set_line_width(cr, 2.2);
    Set(cr, Hex(0x6b5b73));
    cairo_move_to(cr, hx, hy);
    cairo_curve_to(cr, hx + 30, hy - 80, hx + 50, hy - 160, bx, by + 40);
    cairo_stroke(cr);
    switch (shape) {
    case 0: Ellipse(cr, bx, by, 34, 40); break;
    case 1: Heart(cr, bx, by + 4, 42); break;
    case 2: Star(cr, bx, by, 44, 22, 5); break;
    default:   // a bunch of three
        cairo_set_line_width(cr, 2.2);
        Set(cr, Hex(0x6b5b73));
        cairo_move_to(cr, bx, by + 40); cairo_line_to(cr, bx - 34, by - 10);
        cairo_move_to(cr, bx, by + 40); cairo_line_to(cr, bx + 30, by - 26);
        cairo_stroke(cr);
        Ellipse(cr, bx - 34, by - 30, 26, 31);
        Fabric(cr, Light(c, 0.3), Pattern::Plain, c);
        Ellipse(cr, bx + 30, by - 50, 24, 29);
        Fabric(cr, Hex(0xffd166), Pattern::Plain, c);
        Ellipse(cr, bx, by + 4, 27, 32);
        break;
    }
    Fabric(cr, c, Pattern::Plain, AccentFor(c, 0));
    Ellipse(cr, bx - 12, by - 14, 6, 10);
    Set(cr, Hex(0xffffff, 0.6));
    cairo_fill(cr);
}

void DrawHand(int index, const std::string& slot, cairo_t* cr) {
    if (index == 0) return;
    Col c = FabricCol(index, 101);
    const double hx = Mirror(132), hy = 466;
    int kind = index - 1;
    // Balloons float on a string in front of the hair and hats; everything else is gripped in the
    // fist (the arm is drawn over it).
    const bool balloon = kind == 4 || kind == 8 || kind == 15 || kind == 21;
    if (slot != (balloon ? "handFront" : "hand")) return;
    if (balloon) {
        Balloon(cr, hx, hy, kind == 4 ? 0 : kind == 8 ? 1 : kind == 15 ? 3 : 2, c);
        return;
    }
    cairo_translate(cr, hx, hy);
    cairo_scale(cr, 1.45, 1.45);
    // Upright things lean out, away from the forearm; bags hang straight down; a cupcake and a
    // teacup are held level.
    if (kind != 3 && kind != 18 && kind != 12 && kind != 22) cairo_rotate(cr, 0.55);
    cairo_translate(cr, -hx, -hy);
    switch (kind) {
    case 0:   // bouquet in paper
        cairo_move_to(cr, hx - 22, hy - 24); cairo_line_to(cr, hx + 22, hy - 24); cairo_line_to(cr, hx + 3, hy + 26); cairo_line_to(cr, hx - 3, hy + 26);
        cairo_close_path(cr);
        Fabric(cr, Hex(0xfdf3e1), Pattern::Plain, c, 2);
        for (int k = 0; k < 5; ++k) Flower(cr, hx - 20 + (k % 3) * 20, hy - 34 - (k / 3) * 16, 12, k % 2 ? c : Light(c, 0.5), Hex(0xffd166));
        break;
    case 1:   // ice cream: the cone's tip in the fist, two scoops above
        cairo_move_to(cr, hx - 13, hy - 16); cairo_line_to(cr, hx + 13, hy - 16); cairo_line_to(cr, hx, hy + 10); cairo_close_path(cr);
        Fabric(cr, Hex(0xe0a86a), Pattern::Checks, Hex(0xb87a3e), 2);
        Circle(cr, hx, hy - 24, 15);
        Solid(cr, c);
        Circle(cr, hx, hy - 44, 12);
        Solid(cr, Light(c, 0.4));
        Circle(cr, hx + 3, hy - 58, 4);
        Solid(cr, Hex(0xe85d75), 1);
        break;
    case 2:   // star wand
        Stick(cr, hx, hy + 14, hx + 12, hy - 56, 4, Hex(0xfdfdfd));
        Star(cr, hx + 14, hy - 68, 20, 9);
        Solid(cr, Hex(0xffd166));
        break;
    case 3:   // purse hanging from the hand
        cairo_set_line_width(cr, 3);
        Set(cr, Dark(c, 0.3));
        cairo_arc(cr, hx, hy + 12, 13, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        RoundRect(cr, hx - 22, hy + 10, 44, 32, 10);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        break;
    case 5:   // swirl lollipop on a long stick
        Stick(cr, hx, hy + 12, hx, hy - 30, 3.5, Hex(0xffffff));
        Circle(cr, hx, hy - 50, 21);
        Fabric(cr, c, Pattern::Stripes, Hex(0xffffff, 0.9));
        break;
    case 6:   // teddy held by its paw
        Circle(cr, hx + 4, hy + 22, 20);
        Circle(cr, hx + 4, hy - 8, 16);
        Circle(cr, hx - 8, hy - 22, 7);
        Circle(cr, hx + 16, hy - 22, 7);
        Solid(cr, Hex(0xc9956a));
        Circle(cr, hx + 4, hy - 4, 6);
        Solid(cr, Hex(0xe8c4a0), 1);
        cairo_move_to(cr, hx - 6, hy + 8); cairo_line_to(cr, hx + 14, hy + 8); cairo_line_to(cr, hx + 4, hy + 16); cairo_close_path(cr);
        Solid(cr, c, 1);
        break;
    case 7:   // folding fan
        cairo_move_to(cr, hx, hy + 6);
        cairo_arc(cr, hx, hy + 6, 46, M_PI * 1.15, M_PI * 1.85);
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Hstripes, AccentFor(c, index));
        break;
    case 9:   // parasol with a frill
        Stick(cr, hx, hy + 14, hx - 6, hy - 70, 3, Hex(0x8a5a3b));
        cairo_move_to(cr, hx - 56, hy - 60);
        cairo_curve_to(cr, hx - 50, hy - 118, hx + 38, hy - 118, hx + 44, hy - 60);
        for (int k = 0; k < 5; ++k) {
            double x0 = hx + 44 - k * 20, x1 = x0 - 20;
            cairo_curve_to(cr, x0 - 4, hy - 50, x1 + 4, hy - 50, x1, hy - 60);
        }
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Lace, Hex(0xffffff, 0.8));
        break;
    case 10:   // hand mirror
        Stick(cr, hx, hy + 14, hx, hy - 14, 7, Hex(0xffd166));
        Ellipse(cr, hx, hy - 40, 20, 26);
        Solid(cr, Hex(0xffd166));
        Ellipse(cr, hx, hy - 40, 14, 20);
        Solid(cr, Hex(0xd6ecff), 1.5);
        break;
    case 11:   // one long-stemmed rose
        Stick(cr, hx, hy + 18, hx + 8, hy - 66, 3, Hex(0x4f9d5a));
        Ellipse(cr, hx + 18, hy - 30, 9, 5);
        Solid(cr, Hex(0x6fbf73), 1.5);
        Circle(cr, hx + 9, hy - 78, 14);
        Solid(cr, Hex(0xe85d75));
        cairo_arc(cr, hx + 9, hy - 78, 7, 0, 5);
        cairo_set_line_width(cr, 2);
        Set(cr, Dark(Hex(0xe85d75), 0.3));
        cairo_stroke(cr);
        break;
    case 12:   // cupcake on the palm
        cairo_move_to(cr, hx - 18, hy - 20); cairo_line_to(cr, hx + 18, hy - 20); cairo_line_to(cr, hx + 12, hy + 4); cairo_line_to(cr, hx - 12, hy + 4);
        cairo_close_path(cr);
        Fabric(cr, Hex(0xf7a6e0), Pattern::Stripes, Hex(0xffffff, 0.8), 2);
        Ellipse(cr, hx, hy - 26, 22, 12);
        Ellipse(cr, hx, hy - 36, 15, 10);
        Solid(cr, Hex(0xfff1f5));
        Circle(cr, hx, hy - 48, 6);
        Solid(cr, Hex(0xe85d75), 1.5);
        break;
    case 13:   // microphone
        Stick(cr, hx, hy + 20, hx, hy - 20, 9, Hex(0x3d3a5c));
        Circle(cr, hx, hy - 32, 14);
        Fabric(cr, Hex(0xc9c6d6), Pattern::Checks, Hex(0x8a87a0), 2);
        break;
    case 14:   // cotton candy cloud
        Stick(cr, hx, hy + 14, hx, hy - 26, 3, Hex(0xfdfdfd));
        // One outline round the whole fluffy cloud: drawn under the fill, as the hair's is.
        for (int k = 0; k < 6; ++k) Circle(cr, hx + std::cos(k * 1.05) * 18, hy - 56 + std::sin(k * 1.05) * 16, 16);
        Circle(cr, hx, hy - 56, 26);
        cairo_set_line_width(cr, kOutline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        Set(cr, Ink(Light(c, 0.45)));
        cairo_stroke_preserve(cr);
        Set(cr, Light(c, 0.45));
        cairo_fill_preserve(cr);
        Shade(cr);
        cairo_new_path(cr);
        break;
    case 16:   // heart wand with ribbons
        Stick(cr, hx, hy + 14, hx - 8, hy - 50, 4, Hex(0xfdfdfd));
        Heart(cr, hx - 10, hy - 64, 22);
        Solid(cr, c);
        cairo_set_line_width(cr, 3);
        Set(cr, Light(c, 0.4));
        cairo_move_to(cr, hx - 8, hy - 50); cairo_curve_to(cr, hx + 18, hy - 40, hx + 4, hy - 20, hx + 24, hy - 8);
        cairo_stroke(cr);
        break;
    case 17:   // ice lolly
        Stick(cr, hx, hy + 10, hx, hy - 14, 6, Hex(0xe0b27a));
        RoundRect(cr, hx - 14, hy - 62, 28, 48, 13);
        Fabric(cr, c, Pattern::Hstripes, Light(c, 0.5));
        break;
    case 18:   // shopping bag
        cairo_set_line_width(cr, 3);
        Set(cr, Dark(c, 0.35));
        cairo_move_to(cr, hx - 12, hy + 18); cairo_curve_to(cr, hx - 12, hy - 6, hx + 12, hy - 6, hx + 12, hy + 18);
        cairo_stroke(cr);
        cairo_move_to(cr, hx - 26, hy + 14); cairo_line_to(cr, hx + 26, hy + 14); cairo_line_to(cr, hx + 30, hy + 66); cairo_line_to(cr, hx - 30, hy + 66);
        cairo_close_path(cr);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        Heart(cr, hx, hy + 40, 12);
        Solid(cr, Hex(0xffffff), 1);
        break;
    case 19:   // bunny plush with long ears
        Ellipse(cr, hx - 7, hy - 40, 6, 18);
        Ellipse(cr, hx + 9, hy - 42, 6, 18);
        Circle(cr, hx + 1, hy - 14, 15);
        Ellipse(cr, hx + 1, hy + 18, 16, 19);
        Solid(cr, Hex(0xfdf6ee));
        Ellipse(cr, hx - 7, hy - 40, 3, 12);
        Ellipse(cr, hx + 9, hy - 42, 3, 12);
        Solid(cr, Hex(0xffc8dd), 0);
        break;
    case 20:   // a book held at its spine
        cairo_save(cr);
        cairo_translate(cr, hx, hy - 10);
        cairo_rotate(cr, -0.25);
        RoundRect(cr, -24, -34, 48, 60, 4);
        Fabric(cr, c, Pattern::Plain, AccentFor(c, index));
        cairo_rectangle(cr, -24, -34, 8, 60);
        Solid(cr, Dark(c, 0.25), 1.5);
        Star(cr, 6, -6, 10, 4);
        Solid(cr, Hex(0xffd166), 1);
        cairo_restore(cr);
        break;
    default:   // teacup on a saucer
        Ellipse(cr, hx, hy - 4, 28, 7);
        Solid(cr, Hex(0xfdfdfd));
        cairo_move_to(cr, hx - 20, hy - 34); cairo_line_to(cr, hx + 20, hy - 34);
        cairo_curve_to(cr, hx + 20, hy - 10, hx + 10, hy - 8, hx, hy - 8);
        cairo_curve_to(cr, hx - 10, hy - 8, hx - 20, hy - 10, hx - 20, hy - 34);
        cairo_close_path(cr);
        Fabric(cr, Hex(0xfdfdfd), Pattern::Flowers, c);
        cairo_arc(cr, hx + 22, hy - 24, 8, -M_PI / 2, M_PI / 2);
        cairo_set_line_width(cr, 4);
        Set(cr, Hex(0xfdfdfd));
        cairo_stroke(cr);
        break;
    }
}

}  // namespace contentgen::wardrobe
