#include "TextLayout.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <tuple>

#include "ContentError.h"
#include "Engine.h"
#include "Log.h"
#include "Resources.h"

namespace eng::textlayout {

namespace {

struct FontSource {
    std::string file;
    int index = 0;
};

// Content fonts first; the system's Noto files keep text readable before the generator has run.
FontSource Locate(Face face, bool bold, bool system = false) {
    const char* res = nullptr;
    const char* ext = ".ttf";
    const char* sys = nullptr;
    int sysIndex = 0;
    switch (face) {
        case Face::Latin:
            res = bold ? "Fonts/NotoSans-Bold" : "Fonts/NotoSans-Regular";
            sys = bold ? "truetype/noto/NotoSans-Bold.ttf" : "truetype/noto/NotoSans-Regular.ttf";
            break;
        case Face::Devanagari:
            res = bold ? "Fonts/NotoSansDevanagari-Bold" : "Fonts/NotoSansDevanagari-Regular";
            sys = bold ? "truetype/noto/NotoSansDevanagari-Bold.ttf" : "truetype/noto/NotoSansDevanagari-Regular.ttf";
            break;
        case Face::Cjk:
            res = "Fonts/NotoSansCJK";
            ext = ".otf";
            sys = bold ? "opentype/noto/NotoSansCJK-Bold.ttc" : "opentype/noto/NotoSansCJK-Regular.ttc";
            sysIndex = 2;   // the simplified Chinese face of the collection
            break;
    }
    if (Engine::HasCurrent() && !system) {
        std::string f = Resources::Get().Locate(res, ext);
        if (!f.empty()) return {f, 0};
    }
    for (const char* base : {"/usr/share/fonts/", "/usr/local/share/fonts/"}) {
        std::string f = std::string(base) + sys;
        std::error_code ec;
        if (std::filesystem::exists(f, ec)) return {f, sysIndex};
    }
    if (system) return {};
    throw ContentError(std::string(res) + ext, "font file is missing");
}

const char* ScriptTag(Face face, const std::string& text) {
    if (face == Face::Devanagari) return "Deva";
    if (face == Face::Cjk) return "Hani";
    for (unsigned char c : text)
        if (c == 0xD0 || c == 0xD1) return "Cyrl";   // lead bytes of U+0400..U+047F
    return "Latn";
}

struct FontKey {
    std::string file;
    int index, outline;
    bool bold;
    bool operator<(const FontKey& o) const {
        return std::tie(file, index, outline, bold) < std::tie(o.file, o.index, o.outline, o.bold);
    }
};

struct OpenFont {
    TTF_Font* font = nullptr;
    int px = 0;          // the pixel size it is set to
    uint64_t used = 0;   // the font call that last asked for it
};

// An open font holds its own copy of the file's shaping tables (which HarfBuzz prepares at its
// first shaping, most of a millisecond) and a glyph cache, about 200 KB; so one font of a file,
// weight and outline serves every pixel size, set to the size asked for, and only the most
// recently used stay open. Every caller uses the font it gets before asking for another but one
// (outline and plain, at one size), so the one just returned is never changed or closed.
constexpr size_t kOpenFontCap = 16;
uint64_t g_fontCalls = 0;

std::map<FontKey, OpenFont>& Fonts() {
    static std::map<FontKey, OpenFont> fonts;
    return fonts;
}

std::map<std::tuple<int, bool, bool>, FontSource>& Sources() {
    static std::map<std::tuple<int, bool, bool>, FontSource> sources;
    return sources;
}

bool g_atexit = false;   // the fonts are closed at exit too (text measured without an engine)
bool g_ttfOurs = false;  // we started the font engine and have not stopped it

bool EnsureTtf() {
    if (TTF_WasInit()) return true;
    if (TTF_Init() != 0) {
        Log::Error(std::string("text: cannot start the font engine: ") + TTF_GetError());
        return false;
    }
    if (!g_atexit) {
        // Build the caches first: exit runs handlers and static destructors in reverse order, so
        // the handler then still finds them alive.
        Fonts();
        Sources();
        std::atexit([] { ReleaseFonts(); });
    }
    g_atexit = true;
    g_ttfOurs = true;
    return true;
}

TTF_Font* Font(Face face, bool bold, int px, int outline = 0, bool system = false) {
    if (!EnsureTtf()) return nullptr;
    auto& sources = Sources();
    auto sk = std::make_tuple(static_cast<int>(face), bold, system);
    auto sit = sources.find(sk);
    // Look again when the file went away (tests make several engines over different content).
    if (sit == sources.end() || (!sit->second.file.empty() && !std::filesystem::exists(sit->second.file)))
        sit = sources.insert_or_assign(sk, Locate(face, bold, system)).first;
    const FontSource& src = sit->second;
    if (src.file.empty()) return nullptr;
    px = std::clamp(px, 1, 1024);
    FontKey key{src.file, src.index, outline, bold};
    auto& fonts = Fonts();
    auto it = fonts.find(key);
    if (it != fonts.end()) {
        it->second.used = ++g_fontCalls;
        if (it->second.px != px && TTF_SetFontSize(it->second.font, px) != 0)
            throw ContentError(src.file, std::string("font cannot be sized: ") + TTF_GetError());
        it->second.px = px;
        return it->second.font;
    }
    if (fonts.size() >= kOpenFontCap) {
        auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                       [](const auto& a, const auto& b) { return a.second.used < b.second.used; });
        TTF_CloseFont(oldest->second.font);
        fonts.erase(oldest);
    }
    TTF_Font* f = TTF_OpenFontIndex(src.file.c_str(), px, src.index);
    if (!f) throw ContentError(src.file, std::string("font cannot be opened: ") + TTF_GetError());
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontDirection(f, TTF_DIRECTION_LTR);
    // The CJK collection has a real bold file; the others are separate files already.
    if (outline > 0) TTF_SetFontOutline(f, outline);
    // The content ships one CJK weight: bold is drawn emboldened.
    if (face == Face::Cjk && bold && src.file.find("Bold") == std::string::npos) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    fonts[key] = {f, px, ++g_fontCalls};
    return f;
}

char32_t Decode(const std::string& s, size_t& i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + n > s.size()) n = 1;
    char32_t cp = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
    for (int k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return n == 1 && c >= 0x80 ? U'\uFFFD' : cp;
}

bool IsCjk(char32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

// A piece that is never broken: a word (its runs by face) or one CJK character.
struct Token {
    std::vector<Run> runs;
    int width = 0;
    bool spaceBefore = false;
    bool newlineBefore = false;
};

int RunWidth(const std::string& text, Face face, int px, bool bold, bool system = false) {
    TTF_Font* f = Font(face, bold, px, 0, system);
    if (!f || text.empty()) return 0;
    TTF_SetFontScriptName(f, ScriptTag(face, text));
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
    return w;
}

// A font is a face and whether it is the system's copy: ids 0..5.
int FontIdOf(Face face, bool system) { return static_cast<int>(face) * 2 + (system ? 1 : 0); }
Face FaceOfId(int id) { return static_cast<Face>(id / 2); }
bool SystemOfId(int id) { return id % 2 == 1; }

bool Provides(int id, bool bold, int px, char32_t cp) {
    TTF_Font* f = Font(FaceOfId(id), bold, px, 0, SystemOfId(id));
    return f && TTF_GlyphIsProvided32(f, cp);
}

// The font for a code point that asks for `face`: its content font, else the system's copy of the
// face, else whichever other face has the glyph (symbols such as arrows), else the content font.
int PickFont(Face face, bool bold, int px, char32_t cp) {
    int first = FontIdOf(face, false);
    if (Provides(first, bold, px, cp)) return first;
    if (Provides(FontIdOf(face, true), bold, px, cp)) return FontIdOf(face, true);
    for (Face other : {Face::Latin, Face::Cjk, Face::Devanagari}) {
        if (other == face) continue;
        for (bool sys : {false, true})
            if (Provides(FontIdOf(other, sys), bold, px, cp)) return FontIdOf(other, sys);
    }
    return first;
}

}  // namespace

int FaceOf(char32_t cp) {
    if ((cp >= 0x0900 && cp <= 0x097F) || (cp >= 0xA8E0 && cp <= 0xA8FF) || (cp >= 0x1CD0 && cp <= 0x1CFF) ||
        cp == 0x200C || cp == 0x200D)
        return cp >= 0x200C && cp <= 0x200D ? -1 : static_cast<int>(Face::Devanagari);
    if (IsCjk(cp) || (cp >= 0x3000 && cp <= 0x303F)) return static_cast<int>(Face::Cjk);
    if (cp < 0x80) {
        bool letter = (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        return letter ? static_cast<int>(Face::Latin) : -1;
    }
    if ((cp >= 0x2000 && cp <= 0x206F) || cp == 0xA0) return -1;   // general punctuation, no-break space
    return static_cast<int>(Face::Latin);
}

bool ShapingAvailable() {
    if (!EnsureTtf()) return false;
    TTF_Font* f = Font(Face::Latin, false, 16);
    return f && TTF_SetFontScriptName(f, "Latn") == 0;
}

std::string FontFile(Face face, bool bold) { return Locate(face, bold).file; }

int MeasureRun(const std::string& utf8, Face face, int px, bool bold) { return RunWidth(utf8, face, px, bold); }

namespace {

struct ShapeKey {
    std::string text;
    int px, wrap;
    bool bold;
    bool operator<(const ShapeKey& o) const { return std::tie(px, wrap, bold, text) < std::tie(o.px, o.wrap, o.bold, o.text); }
};
constexpr size_t kShapeCacheCap = 1024;
std::map<ShapeKey, Layout>& ShapeCache() {
    static std::map<ShapeKey, Layout> cache;
    return cache;
}
Layout ShapeUncached(const std::string& utf8, int px, bool bold, int wrapWidth);

}  // namespace

void ReleaseFonts() {
    for (auto& [key, open] : Fonts()) TTF_CloseFont(open.font);
    Fonts().clear();
    ShapeCache().clear();
    Sources().clear();
    if (g_ttfOurs && TTF_WasInit()) TTF_Quit();
    g_ttfOurs = false;
}

void ClearCache() {
    ShapeCache().clear();
    Sources().clear();   // opened fonts stay (keyed by file); which file a face uses is looked up again
}

// Labels are measured and drawn again and again with the same text: keep the last layouts.
Layout Shape(const std::string& utf8, int px, bool bold, int wrapWidth) {
    ShapeKey key{utf8, px, wrapWidth, bold};
    auto& cache = ShapeCache();
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    Layout lay = ShapeUncached(utf8, px, bold, wrapWidth);
    if (cache.size() >= kShapeCacheCap) cache.clear();
    cache.emplace(std::move(key), lay);
    return lay;
}

namespace {

Layout ShapeUncached(const std::string& utf8, int px, bool bold, int wrapWidth) {
    Layout out;
    out.px = px;
    if (px <= 0) return out;

    // Cut into tokens; within a token, cut runs where the face changes. Neutral characters stay
    // with the face before them when it has the glyph, else they go to the Latin face.
    std::vector<Token> tokens;
    bool pendingSpace = false, pendingNewline = false;
    Token cur;
    int curFont = -1;
    bool usedFont[6] = {true, false, false, false, false, false};
    auto flush = [&]() {
        if (cur.runs.empty()) return;
        tokens.push_back(std::move(cur));
        cur = Token{};
        curFont = -1;
    };
    auto append = [&](const std::string& bytes, int font) {
        Face face = FaceOfId(font);
        bool sys = SystemOfId(font);
        if (cur.runs.empty()) {
            cur.spaceBefore = pendingSpace;
            cur.newlineBefore = pendingNewline;
            pendingSpace = pendingNewline = false;
        }
        if (cur.runs.empty() || cur.runs.back().face != face || cur.runs.back().fallback != sys)
            cur.runs.push_back(Run{"", face, sys, 0, 0});
        cur.runs.back().text += bytes;
        usedFont[font] = true;
    };
    for (size_t i = 0; i < utf8.size();) {
        size_t start = i;
        char32_t cp = Decode(utf8, i);
        std::string bytes = utf8.substr(start, i - start);
        if (cp == '\r') continue;
        if (cp == '\n') {
            flush();
            if (pendingNewline || tokens.empty()) tokens.push_back(Token{{Run{"", Face::Latin, false, 0, 0}}, 0, false, pendingNewline});
            pendingNewline = true;
            pendingSpace = false;
            continue;
        }
        if (cp == ' ' || cp == '\t') {
            flush();
            pendingSpace = true;
            continue;
        }
        int face = FaceOf(cp);
        bool cjkPunct = (cp >= 0x3000 && cp <= 0x303F) || (cp >= 0xFF01 && cp <= 0xFF0F) || (cp >= 0xFF1A && cp <= 0xFF1F);
        if (face == static_cast<int>(Face::Cjk) && cjkPunct && !cur.runs.empty()) {
            append(bytes, PickFont(Face::Cjk, bold, px, cp));   // CJK punctuation stays with the character before it
            flush();
            continue;
        }
        if (face == static_cast<int>(Face::Cjk)) {
            flush();
            append(bytes, PickFont(Face::Cjk, bold, px, cp));
            if (!cjkPunct) flush();
            continue;
        }
        if (face < 0) {
            int f = curFont >= 0 && Provides(curFont, bold, px, cp) ? curFont : PickFont(Face::Latin, bold, px, cp);
            append(bytes, f);
        } else {
            int f = PickFont(static_cast<Face>(face), bold, px, cp);
            append(bytes, f);
            curFont = f;
        }
    }
    flush();
    if (pendingNewline) tokens.push_back(Token{{Run{"", Face::Latin, false, 0, 0}}, 0, false, true});

    // Metrics of the faces in use; every line shares one baseline distance.
    int ascent = 0, descent = 0;
    for (int f = 0; f < 6; ++f) {
        if (!usedFont[f]) continue;
        TTF_Font* font = Font(FaceOfId(f), bold, px, 0, SystemOfId(f));
        if (!font) continue;
        ascent = std::max(ascent, TTF_FontAscent(font));
        descent = std::max(descent, -TTF_FontDescent(font));
    }
    out.ascent = ascent;
    out.lineHeight = ascent + descent;
    int space = RunWidth(" ", Face::Latin, px, bold);

    for (auto& t : tokens) {
        int x = 0;
        for (auto& r : t.runs) {
            r.x = x;
            r.width = RunWidth(r.text, r.face, px, bold, r.fallback);
            x += r.width;
        }
        t.width = x;
    }

    out.lines.emplace_back();
    for (auto& t : tokens) {
        Line* line = &out.lines.back();
        bool empty = line->runs.empty();
        int gap = (!empty && t.spaceBefore) ? space : 0;
        bool overflow = wrapWidth > 0 && !empty && line->width + gap + t.width > wrapWidth;
        if (t.newlineBefore || overflow) {
            out.lines.emplace_back();
            line = &out.lines.back();
            gap = 0;
        }
        int x0 = line->width + gap;
        for (auto& r : t.runs) {
            if (r.text.empty()) continue;
            Run placed = r;
            placed.x = x0 + r.x;
            line->runs.push_back(std::move(placed));
        }
        line->width = x0 + t.width;
    }
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    out.height = static_cast<int>(out.lines.size()) * out.lineHeight;
    if (out.width == 0) out.height = 0;
    return out;
}

}  // namespace

SDL_Surface* Render(const Layout& layout, bool bold, int outlinePx, HAlign align, int pad) {
    if (layout.width <= 0 || layout.height <= 0) return nullptr;
    pad = std::max({pad, outlinePx, 0});
    SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, layout.width + 2 * pad, layout.height + 2 * pad, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
    if (!dst) return nullptr;
    SDL_FillRect(dst, nullptr, SDL_MapRGBA(dst->format, 255, 255, 255, 0));
    SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < layout.lines.size(); ++li) {
        const Line& line = layout.lines[li];
        int off = align == HAlign::Left ? 0 : align == HAlign::Right ? layout.width - line.width
                                                                       : (layout.width - line.width) / 2;
        int top = static_cast<int>(li) * layout.lineHeight;
        for (const Run& r : line.runs) {
            TTF_Font* f = Font(r.face, bold, layout.px, outlinePx, r.fallback);
            TTF_Font* plain = Font(r.face, bold, layout.px, 0, r.fallback);
            if (!f || !plain) continue;
            TTF_SetFontScriptName(f, ScriptTag(r.face, r.text));
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, r.text.c_str(), white);
            if (!glyphs) continue;
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
            // Outlined glyphs come out grown by the outline on every side.
            int grow = outlinePx > 0 ? outlinePx : 0;
            SDL_Rect at{pad - grow + off + r.x, pad - grow + top + layout.ascent - TTF_FontAscent(plain), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, dst, &at);
            SDL_FreeSurface(glyphs);
        }
    }
    return dst;
}

}  // namespace eng::textlayout
