#include "WardrobeDraw.h"

#include <algorithm>
#include <cmath>

namespace contentgen::wardrobe {

Col Hex(uint32_t rgb, double a) {
    return {((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, a};
}
Col Mix(Col a, Col b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Col Light(Col c, double t) { return Mix(c, {1, 1, 1, c.a}, t); }
Col Dark(Col c, double t) { return Mix(c, {0.18, 0.1, 0.16, c.a}, t); }
void Set(cairo_t* cr, Col c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
Col Ink(Col c) { return Dark(c, 0.45); }

void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}
void Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}
void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    r = std::min({r, w / 2, h / 2});
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}
void Limb(cairo_t* cr, double x0, double y0, double w0, double x1, double y1, double w1) {
    double dx = x1 - x0, dy = y1 - y0, len = std::hypot(dx, dy);
    if (len < 1e-6) return;
    double nx = -dy / len, ny = dx / len, a = std::atan2(dy, dx);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, x0 + nx * w0 / 2, y0 + ny * w0 / 2);
    cairo_line_to(cr, x1 + nx * w1 / 2, y1 + ny * w1 / 2);
    cairo_arc_negative(cr, x1, y1, w1 / 2, a + M_PI / 2, a - M_PI / 2);
    cairo_line_to(cr, x0 - nx * w0 / 2, y0 - ny * w0 / 2);
    cairo_arc_negative(cr, x0, y0, w0 / 2, a - M_PI / 2, a + M_PI / 2);
    cairo_close_path(cr);
}
void Heart(cairo_t* cr, double cx, double cy, double s) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + s * 0.9);
    cairo_curve_to(cr, cx - s * 1.2, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx + s * 0.9, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9);
    cairo_close_path(cr);
}
void Star(cairo_t* cr, double cx, double cy, double ro, double ri, int points, double rot) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        double r = (i % 2) ? ri : ro;
        double a = rot - M_PI / 2 + i * M_PI / points;
        double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) cairo_move_to(cr, x, y); else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
}
void Flower(cairo_t* cr, double cx, double cy, double r, Col petal, Col centre) {
    for (int i = 0; i < 5; ++i) {
        double a = i * 2 * M_PI / 5 - M_PI / 2;
        Circle(cr, cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, r * 0.48);
    }
    Set(cr, petal);
    cairo_fill(cr);
    Circle(cr, cx, cy, r * 0.32);
    Set(cr, centre);
    cairo_fill(cr);
}

uint32_t Hash(uint32_t a, uint32_t b) {
    uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15; h *= 0x2C1B3C6Du; h ^= h >> 12; h *= 0x297A2D39u; h ^= h >> 15;
    return h;
}

static void PatternOver(cairo_t* cr, Pattern p, Col accent, double x0, double y0, double x1, double y1) {
    Set(cr, accent);
    switch (p) {
    case Pattern::Plain:
    case Pattern::Count:
        break;
    case Pattern::Dots:
        for (double y = y0; y < y1; y += 16)
            for (double x = x0 + (static_cast<int>((y - y0) / 16) % 2) * 8; x < x1; x += 16) Circle(cr, x, y, 3.2);
        cairo_fill(cr);
        break;
    case Pattern::Stripes:
        cairo_set_line_width(cr, 5);
        for (double x = x0 - (y1 - y0); x < x1; x += 16) {
            cairo_move_to(cr, x, y0);
            cairo_line_to(cr, x + (y1 - y0), y1);
        }
        cairo_stroke(cr);
        break;
    case Pattern::Hstripes:
        for (double y = y0; y < y1; y += 18) cairo_rectangle(cr, x0, y, x1 - x0, 8);
        cairo_fill(cr);
        break;
    case Pattern::Checks: {
        Col a = accent; a.a *= 0.45;
        Set(cr, a);
        for (double x = x0; x < x1; x += 24) cairo_rectangle(cr, x, y0, 12, y1 - y0);
        for (double y = y0; y < y1; y += 24) cairo_rectangle(cr, x0, y, x1 - x0, 12);
        cairo_fill(cr);
        break;
    }
    case Pattern::Flowers:
        for (double y = y0; y < y1; y += 30)
            for (double x = x0 + (static_cast<int>((y - y0) / 30) % 2) * 15; x < x1; x += 30)
                Flower(cr, x, y, 8, accent, Hex(0xfff3a0));
        break;
    case Pattern::Hearts:
        for (double y = y0; y < y1; y += 26)
            for (double x = x0 + (static_cast<int>((y - y0) / 26) % 2) * 13; x < x1; x += 26) Heart(cr, x, y, 5);
        cairo_fill(cr);
        break;
    case Pattern::Stars:
        for (double y = y0; y < y1; y += 28)
            for (double x = x0 + (static_cast<int>((y - y0) / 28) % 2) * 14; x < x1; x += 28) Star(cr, x, y, 6, 2.6);
        cairo_fill(cr);
        break;
    case Pattern::Lace:
        cairo_set_line_width(cr, 1.6);
        for (double y = y0; y < y1; y += 14)
            for (double x = x0 + (static_cast<int>((y - y0) / 14) % 2) * 7; x < x1; x += 14) Circle(cr, x, y, 4);
        cairo_stroke(cr);
        break;
    }
}

void Fabric(cairo_t* cr, Col base, Pattern p, Col accent, double outline) {
    double x0, y0, x1, y1;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    cairo_path_t* path = cairo_copy_path(cr);
    Set(cr, base);
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    PatternOver(cr, p, accent, x0, y0, x1 + 16, y1 + 16);
    // Soft shading towards the hem and a light sheen at the top.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0.16);
    cairo_pattern_add_color_stop_rgba(g, 0.45, 1, 1, 1, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.25, 0.1, 0.2, 0.16);
    cairo_set_source(cr, g);
    cairo_new_path(cr);
    cairo_rectangle(cr, x0 - 2, y0 - 2, x1 - x0 + 4, y1 - y0 + 4);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, path);
    cairo_path_destroy(path);
    if (outline > 0) {
        Set(cr, Ink(base));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    }
    cairo_new_path(cr);
}

void Solid(cairo_t* cr, Col base, double outline) {
    Set(cr, base);
    if (outline > 0) {
        cairo_fill_preserve(cr);
        Set(cr, Ink(base));
        cairo_set_line_width(cr, outline);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

}  // namespace contentgen::wardrobe
