/*
 * Provides the cairo drawing vocabulary of the picture generator and the loop that renders
 * pictures to files. Shape functions only append a closed sub-path; a fill or stroke then paints
 * and clears whatever has been collected, so callers trace first and paint second, and can combine
 * shapes. Colours, line widths and joins stay set on the context until changed. Render gives each
 * picture its own surface and context, which lets WriteAll spread the work over threads.
 */
#include "UiKitDraw.h"

#include "PngFile.h"

#include <atomic>
#include <mutex>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <thread>

namespace contentgen::ui {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    throw std::invalid_argument("bad hex colour digit");
}
// Reads two characters without looking for the end of the string; Hex checks the length first.
double Byte(const char* p) { return (HexDigit(p[0]) * 16 + HexDigit(p[1])) / 255.0; }
}  // namespace

// Accepts six or eight digits with an optional leading #. An alpha in the string is multiplied by
// the argument: f2 with 0.5 gives about 0.47.
Rgba Hex(const char* hex, double alpha) {
    const char* p = hex[0] == '#' ? hex + 1 : hex;
    size_t n = std::char_traits<char>::length(p);
    if (n != 6 && n != 8) throw std::invalid_argument(std::string("bad hex colour ") + hex);
    Rgba c{Byte(p), Byte(p + 2), Byte(p + 4), n == 8 ? Byte(p + 6) : 1.0};
    c.a *= alpha;
    return c;
}

Rgba Mix(Rgba a, Rgba b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}
// White takes over the alpha of c, so only the colour moves: 0.2 with t = 0.25 becomes 0.4. Darker
// works the same way towards black.
Rgba Lighter(Rgba c, double t) { return Mix(c, Rgba{1, 1, 1, c.a}, t); }
Rgba Darker(Rgba c, double t) { return Mix(c, Rgba{0, 0, 0, c.a}, t); }
void Set(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
void SetA(cairo_t* cr, Rgba c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }

void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Limits the radius so that opposite corners cannot overlap: a 128x20 box asked for 32 gets
    // 10.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_close_path(cr);
}

// Traces a unit circle under a scaled matrix. Restoring the matrix leaves the path in place, so a
// later stroke has an even width. A zero radius puts the context into an error state.
void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_close_path(cr);
    cairo_restore(cr);
}

void Heart(cairo_t* cr, double cx, double cy, double s) {
    // Two lobes meeting in a point; s is half the width.
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.95);
    cairo_curve_to(cr, cx - s * 0.35, cy + s * 0.6, cx - s * 1.05, cy + s * 0.15, cx - s * 1.0, cy - s * 0.35);
    cairo_curve_to(cr, cx - s * 0.95, cy - s * 0.95, cx - s * 0.2, cy - s * 1.05, cx, cy - s * 0.5);
    cairo_curve_to(cr, cx + s * 0.2, cy - s * 1.05, cx + s * 0.95, cy - s * 0.95, cx + s * 1.0, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 1.05, cy + s * 0.15, cx + s * 0.35, cy + s * 0.6, cx, cy + s * 0.95);
    cairo_close_path(cr);
}

void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top and steps half a point at a time, 36 degrees for five points,
        // alternating between ro and ri.
        double a = rot - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? ro : ri;
        if (i == 0)
            cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
        else
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr);
}

void Gem(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx - s * 0.55, cy - s * 0.6);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.6);
    cairo_line_to(cr, cx + s, cy - s * 0.15);
    cairo_line_to(cr, cx, cy + s * 0.9);
    cairo_line_to(cr, cx - s, cy - s * 0.15);
    cairo_close_path(cr);
}

// y0 and y1 are coordinates in the drawing, not relative to the shape. The gradient stays the
// current source afterwards, so set a colour before the next stroke.
void FillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

void FillRadial(cairo_t* cr, double cx, double cy, double r, Rgba inner, Rgba outer) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr, p);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

// Imitates a blur with six stacked layers, the widest reaching spread / 2 beyond the box. Overlap
// darkens the middle: alpha 0.35 adds up to about 0.30.
void ShadowRoundRect(cairo_t* cr, double x, double y, double w, double h, double r, double dy,
                     double spread, double alpha) {
    const int layers = 6;
    for (int i = layers; i >= 1; --i) {
        double g = spread * i / layers;
        RoundRect(cr, x - g / 2, y + dy - g / 2, w + g, h + g, r + g / 2);
        cairo_set_source_rgba(cr, 0.25, 0.1, 0.3, alpha / layers);
        cairo_fill(cr);
    }
}

void ShadowCircle(cairo_t* cr, double cx, double cy, double r, double dy, double spread,
                  double alpha) {
    const int layers = 6;
    for (int i = layers; i >= 1; --i) {
        Circle(cr, cx, cy + dy, r + spread * i / layers / 2);
        cairo_set_source_rgba(cr, 0.25, 0.1, 0.3, alpha / layers);
        cairo_fill(cr);
    }
}

// Half of the stroke lies outside the shape, so the result is w / 2 larger on every side.
void FillOutline(cairo_t* cr, Rgba fill, double w, Rgba outline) {
    Set(cr, fill);
    cairo_fill_preserve(cr);
    Set(cr, outline);
    cairo_set_line_width(cr, w);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

void Gloss(cairo_t* cr, double x, double y, double w, double h, double r, double alpha) {
    cairo_save(cr);
    RoundRect(cr, x, y, w, h, r);
    cairo_clip(cr);
    RoundRect(cr, x + w * 0.06, y + h * 0.06, w * 0.88, h * 0.42, r * 0.8);
    // The gradient ends at 0.5 h, just below the highlight's edge at 0.48 h, where only 4% of
    // alpha is left.
    FillVertical(cr, y, y + h * 0.5, Rgba{1, 1, 1, alpha}, Rgba{1, 1, 1, 0});
    cairo_restore(cr);
}

void Label(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgba c,
           bool bold, double outline, Rgba outlineColour) {
    cairo_save(cr);
    cairo_select_font_face(cr, "Noto Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // Centres the visible ink: with width 100, x_bearing 3 and cx = 200 the text starts at 147 and
    // its ink spans 150 to 250.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_text_path(cr, text.c_str());
    if (outline > 0) {
        Set(cr, outlineColour);
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Stroked before the fill, which then covers the inner half; an outline of 26 shows as 13
        // px.
        cairo_stroke_preserve(cr);
    }
    Set(cr, c);
    cairo_fill(cr);
    cairo_restore(cr);
}

cairo_surface_t* Render(const Picture& p) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, p.w, p.h);
    cairo_t* cr = cairo_create(s);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_GOOD);
    p.draw(cr, p.w, p.h);
    // Cairo errors stick to the context, so one check after drawing catches any earlier failure.
    // On success the caller owns the surface.
    cairo_status_t st = cairo_status(cr);
    cairo_destroy(cr);
    if (st != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        throw std::runtime_error("drawing " + p.path + ": " + cairo_status_to_string(st));
    }
    cairo_surface_flush(s);
    return s;
}

void WriteAll(const std::string& out, const std::vector<Picture>& pictures, int threads) {
    namespace fs = std::filesystem;
    for (const auto& p : pictures) fs::create_directories(fs::path(out) / fs::path(p.path).parent_path());
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::string error;
    std::mutex m;
    auto work = [&] {
        // The atomic increment hands each index to one thread, and a failure stops all of them
        // from taking more.
        for (size_t i; !failed && (i = next++) < pictures.size();) {
            try {
                cairo_surface_t* s = Render(pictures[i]);
                std::string file = (fs::path(out) / (pictures[i].path + ".png")).string();
                struct Release {
                    cairo_surface_t* s;
                    ~Release() { cairo_surface_destroy(s); }
                } release{s};
                WritePngFile(s, file);
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(m);
                // Keeps only the first error; it is read after the joins.
                if (!failed) error = e.what();
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    // Starts at 1 because the calling thread works too.
    for (int t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (failed) throw std::runtime_error(error);
}

}  // namespace contentgen::ui

// Fontconfig (behind the labels' font lookup) keeps its caches until the process ends; sanitizer
// builds should not report them as leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
