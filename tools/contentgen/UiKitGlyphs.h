// Icon glyphs of the UI kit: every icon is a filled shape with a soft gradient, a white outline
// and a small drop shadow, so it reads on any background.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "UiKitDraw.h"

namespace contentgen::ui::glyph {

// Draws the path built by shape in the icon style: shadow, white outline, gradient fill.
void Styled(cairo_t* cr, const std::function<void()>& shape, Rgba colour, double outline = 9,
            double y0 = 0, double y1 = 128);

void HeartIcon(cairo_t* cr, double cx, double cy, double s);
void GemIcon(cairo_t* cr, double cx, double cy, double s);
void StarIcon(cairo_t* cr, double cx, double cy, double s, bool lit);
void Cross(cairo_t* cr, double cx, double cy, double s, Rgba c);
void Arrow(cairo_t* cr, double cx, double cy, double s, Rgba c);   // pointing left
void Play(cairo_t* cr, double cx, double cy, double s, Rgba c);
void Dress(cairo_t* cr, double cx, double cy, double s, Rgba c);
void Hand(cairo_t* cr, double cx, double cy, double s);
void AdsLogo(cairo_t* cr, int w, int h);

struct Icon {
    std::string name;   // "icon_settings", "cat_hair"
    std::function<void(cairo_t*, int, int)> draw;
};
// Every 128x128 icon other than heart, gem, stars and the red dot.
std::vector<Icon> Icons();

}  // namespace contentgen::ui::glyph
