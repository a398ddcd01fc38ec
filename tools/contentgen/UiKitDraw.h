// Drawing helpers shared by the UI kit, faces and scene pictures: colours, rounded shapes,
// soft shadows, gradients, simple glyphs and PNG output. Everything is plain Cairo so the output
// is the same bytes on every run.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace contentgen::ui {

struct Rgba {
    double r = 1, g = 1, b = 1, a = 1;
};
// "#rrggbb" or "#rrggbbaa".
Rgba Hex(const char* hex, double alpha = 1.0);
Rgba Mix(Rgba a, Rgba b, double t);
Rgba Lighter(Rgba c, double t);   // towards white
Rgba Darker(Rgba c, double t);    // towards black
void Set(cairo_t* cr, Rgba c);
void SetA(cairo_t* cr, Rgba c, double alpha);

// Paths (no fill or stroke).
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
void Circle(cairo_t* cr, double cx, double cy, double r);
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void Heart(cairo_t* cr, double cx, double cy, double s);           // s = half width
void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points = 5, double rot = 0);
void Gem(cairo_t* cr, double cx, double cy, double s);

// Fills the current path with a top-to-bottom gradient and keeps nothing.
void FillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom);
void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer);
// A soft drop shadow under a rounded rect: several widening translucent layers.
void ShadowRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, double dy,
                     double spread, double alpha);
void ShadowCircle(cairo_t* cr, double cx, double cy, double r, double dy, double spread,
                  double alpha);
// Fills the current path, then strokes it with a white outline of width w (path consumed).
void FillOutline(cairo_t* cr, Rgba fill, double w, Rgba outline = Rgba{1, 1, 1, 1});
// A glossy highlight across the top part of a rounded rect.
void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha);

// A simple sans label centred at (cx, cy).
void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgba c,
           bool bold = true, double outline = 0, Rgba outlineColour = Rgba{1, 1, 1, 1});

// One picture: the resource path it is written to, its size and how it is drawn.
struct Picture {
    std::string path;   // resource path, "UI/panel"
    int w = 128, h = 128;
    std::function<void(cairo_t*, int w, int h)> draw;
};
// Draws and writes every picture under out, spread over the given number of threads.
void WriteAll(const std::string& out, const std::vector<Picture>& pictures, int threads);
// Draws one picture into a new image surface (caller destroys it).
cairo_surface_t* Render(const Picture& p);

// The pictures of each group, in a fixed order.
std::vector<Picture> KitPictures();       // UI/...
std::vector<Picture> FacePictures();      // Avatars/, Emoji/
std::vector<Picture> ScenePictures();     // Themes/, Backgrounds/, Recommend/

// A small deterministic generator for scattered decoration.
class Lcg {
public:
    explicit Lcg(uint32_t seed) : s_(seed * 2654435761u + 12345u) {}
    double Next() {
        s_ = s_ * 1664525u + 1013904223u;
        return (s_ >> 8) / double(1u << 24);
    }
    double Range(double a, double b) { return a + (b - a) * Next(); }

private:
    uint32_t s_;
};

}  // namespace contentgen::ui
