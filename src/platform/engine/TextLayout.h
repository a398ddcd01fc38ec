// Text shaping and layout shared by Text (measuring) and Display (drawing). A text is cut into
// runs by script, each run shaped by HarfBuzz (SDL_ttf) in its Noto face: Devanagari, CJK, or the
// Latin face (which also covers Vietnamese and Cyrillic). Lines break at spaces and between CJK
// characters, and at "\n".
//   auto lay = eng::textlayout::Shape("Xin chào", 48, false, 400);
//   SDL_Surface* s = eng::textlayout::Render(lay, false, 0, eng::HAlign::Center);  // white RGBA
#pragma once
#include <string>
#include <vector>

#include "Text.h"

struct SDL_Surface;
typedef struct _TTF_Font TTF_Font;

namespace eng::textlayout {

enum class Face { Latin, Devanagari, Cjk };

struct Run {
    std::string text;
    Face face = Face::Latin;
    bool fallback = false;   // drawn with the system's font of the face (a glyph the content font lacks)
    int x = 0;       // offset within its line, pixels
    int width = 0;
};

struct Line {
    std::vector<Run> runs;
    int width = 0;
};

struct Layout {
    std::vector<Line> lines;
    int px = 0;          // font pixel size
    int width = 0, height = 0;
    int ascent = 0, lineHeight = 0;
};

// Lays out utf8 at px pixels; wrapWidth <= 0 keeps each paragraph on one line.
Layout Shape(const std::string& utf8, int px, bool bold, int wrapWidth);
// Draws the layout in white (tint it when drawing); outlinePx > 0 draws only the outline. The
// surface has `pad` pixels on each side (draw the fill of an outlined text with the outline's pad,
// so both line up). Returns an RGBA32 surface the caller frees, or null for an empty layout.
SDL_Surface* Render(const Layout& layout, bool bold, int outlinePx, HAlign align, int pad = 0);
// The shaped width of one run in a face (tests compare clusters with their letters).
int MeasureRun(const std::string& utf8, Face face, int px, bool bold);
// The face a code point asks for; -1 for neutral characters (spaces, digits, punctuation).
int FaceOf(char32_t cp);
// Forgets the layouts kept for reuse (a new engine may bring other fonts).
void ClearCache();
// Closes every open font (the display does this when it goes; fonts reopen when next needed).
void ReleaseFonts();
// True when SDL_ttf was built with HarfBuzz (complex scripts shape correctly).
bool ShapingAvailable();
// The font file chosen for a face (content first, then the system's Noto files).
std::string FontFile(Face face, bool bold);

}  // namespace eng::textlayout
