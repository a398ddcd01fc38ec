// Drawing vocabulary of the wardrobe art: colours, soft shapes, fabric patterns. All drawing is in
// "doll space": a 400 x 760 pixel page, y down, the doll standing in its middle with its feet
// near the bottom. The generator crops each drawn part to its pixels afterwards.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>

namespace contentgen::wardrobe {

constexpr int kPageW = 400, kPageH = 760;

struct Col {
    double r = 1, g = 1, b = 1, a = 1;
};
Col Hex(uint32_t rgb, double a = 1.0);
Col Mix(Col a, Col b, double t);
Col Light(Col c, double t);
Col Dark(Col c, double t);
void Set(cairo_t* cr, Col c);

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Circle(cairo_t* cr, double cx, double cy, double r);
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A tapered limb from (x0,y0) width w0 to (x1,y1) width w1 with round ends.
void Limb(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1);
void Heart(cairo_t* cr, double cx, double cy, double s);
void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points = 5, double rot = 0);
void Flower(cairo_t* cr, double cx, double cy, double r, Col petal, Col centre);

// The prints before Count are picked for an item at random; the materials after it (denim, knit)
// only where a garment is made of them.
enum class Pattern { Plain, Dots, Stripes, Checks, Flowers, Hearts, Stars, Hstripes, Lace, Plaid, Count, Denim, Knit };

// One outline weight for every shape, a finer one for inner detail (seams, pleats, folds).
constexpr double kOutline = 2.5, kDetailLine = 1.5;
// Parts whose bone scales them down (the head) draw their outlines thicker by this factor, so the
// weight is the same on the doll; set per thread for the part being drawn (1 otherwise).
void SetOutlineScale(double s);

// Fills the current path with `base`, the pattern on top (clipped to the path), cel shading
// (Shade) and the outline: kOutline, or kDetailLine when `outline` asks for a fine one (< 2),
// none at 0. The path is consumed.
void Fabric(cairo_t* cr, Col base, Pattern p, Col accent, double outline = kOutline);
// The same with a plain fill.
void Solid(cairo_t* cr, Col base, double outline = kOutline);
// Cel shading of the current path under the light from the upper left: a hard-edged shadow tone
// on the side away from the light and a highlight along the lit edge, each sized to the shape.
// The path is kept.
void Shade(cairo_t* cr);
// Outline colour for a fill.
Col Ink(Col c);

// ---- fabric detail, drawn over a garment
// A line of running stitches along the current path (consumed).
void Seam(cairo_t* cr, Col c, double w = 1.3);
// A sewn button with two holes.
void Button(cairo_t* cr, double x, double y, double r, Col c);
// A tied bow: two loops, a knot and two tails; s is the half width, angle tilts it.
void Bow(cairo_t* cr, double x, double y, double s, Col c, double angle = 0, Pattern p = Pattern::Plain,
         Col accent = {1, 1, 1, 0.9});
// A knitted rib (a hem band, a cuff): the current path filled with fine upright ribs (consumed).
void RibBand(cairo_t* cr, Col c);
// A lace trim of scallops with eyelets between x0 and x1, hanging below the height y(x).
void LaceEdge(cairo_t* cr, double x0, double x1, const std::function<double(double)>& y, double depth = 9,
              Col c = {1, 1, 1, 0.95});
// Soft folds: n fine shadow lines fanning from the top edge (x0..x1 at yTop) to the hem
// (h0..h1 at yHem), each ending in a small crease.
void Folds(cairo_t* cr, Col base, int n, double x0, double x1, double yTop, double h0, double h1, double yHem);

// Deterministic hash-based pick for item variety.
uint32_t Hash(uint32_t a, uint32_t b = 0);

}  // namespace contentgen::wardrobe
