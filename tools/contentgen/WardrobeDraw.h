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

enum class Pattern { Plain, Dots, Stripes, Checks, Flowers, Hearts, Stars, Hstripes, Lace, Count };

// Fills the current path with `base`, the pattern on top (clipped to the path), a soft shading
// at the bottom and a darker outline. The path is consumed.
void Fabric(cairo_t* cr, Col base, Pattern p, Col accent, double outline = 2.5);
// Fills the current path with a flat colour and an outline.
void Solid(cairo_t* cr, Col base, double outline = 2.5);
// Outline colour for a fill.
Col Ink(Col c);

// Deterministic hash-based pick for item variety.
uint32_t Hash(uint32_t a, uint32_t b = 0);

}  // namespace contentgen::wardrobe
