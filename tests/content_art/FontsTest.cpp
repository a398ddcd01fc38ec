// Every character of every localized text has a glyph in the face the game draws it with: the
// subset CJK face must keep all Chinese characters, the Devanagari face the Hindi ones, and the
// main face the Latin, Vietnamese and Cyrillic ones.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path kFontsContent = FW_CONTENT_DIR;

void Decode(const std::string& s, std::set<char32_t>& out) {
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0xff >> (n + 1));
        for (int k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (s[i + k] & 0x3f);
        out.insert(cp);
        i += n;
    }
}

void Collect(const nlohmann::json& j, std::set<char32_t>& out) {
    if (j.is_string())
        Decode(j.get<std::string>(), out);
    else if (j.is_structured())
        for (const auto& v : j) Collect(v, out);
}

bool IsCjk(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) || (c >= 0xff00 && c <= 0xffef) ||
           (c >= 0x3000 && c <= 0x303f);
}
bool IsDevanagari(char32_t c) { return c >= 0x0900 && c <= 0x097f; }

struct Font {
    TTF_Font* f;
    explicit Font(const fs::path& p) : f(TTF_OpenFont(p.c_str(), 24)) {}
    ~Font() {
        if (f) TTF_CloseFont(f);
    }
    bool Has(char32_t c) const { return TTF_GlyphIsProvided32(f, Uint32(c)) != 0; }
};

}  // namespace

TEST(Fonts, EveryLocalizedCharacterHasAGlyph) {
    ASSERT_EQ(TTF_Init(), 0);
    {
        const char* files[] = {"NotoSans-Regular.ttf", "NotoSans-Bold.ttf", "NotoSansDevanagari-Regular.ttf",
                               "NotoSansDevanagari-Bold.ttf", "NotoSansCJK.otf"};
        for (const char* f : files) ASSERT_TRUE(fs::exists(kFontsContent / "Fonts" / f)) << f;
        Font latin(kFontsContent / "Fonts" / "NotoSans-Regular.ttf");
        Font deva(kFontsContent / "Fonts" / "NotoSansDevanagari-Regular.ttf");
        Font cjk(kFontsContent / "Fonts" / "NotoSansCJK.otf");
        ASSERT_TRUE(latin.f && deva.f && cjk.f) << TTF_GetError();

        std::set<char32_t> chars;
        size_t files_read = 0;
        for (const auto& e : fs::directory_iterator(kFontsContent / "Localization")) {
            if (e.path().extension() != ".json") continue;
            std::ifstream in(e.path());
            Collect(nlohmann::json::parse(in), chars);
            ++files_read;
        }
        ASSERT_GT(files_read, 0u);
        for (char32_t c : chars) {
            if (c < 0x20) continue;
            if (IsCjk(c))
                EXPECT_TRUE(cjk.Has(c)) << "CJK face lacks U+" << std::hex << uint32_t(c);
            else if (IsDevanagari(c))
                EXPECT_TRUE(deva.Has(c)) << "Devanagari face lacks U+" << std::hex << uint32_t(c);
            else
                EXPECT_TRUE(latin.Has(c) || cjk.Has(c)) << "no face has U+" << std::hex << uint32_t(c);
        }
        // The CJK face is cut down, yet keeps ASCII for mixed lines such as "x2" or names.
        for (char32_t c = 0x21; c < 0x7f; ++c) EXPECT_TRUE(cjk.Has(c)) << char(c);
        EXPECT_LT(fs::file_size(kFontsContent / "Fonts" / "NotoSansCJK.otf"), 3u * 1024 * 1024);
    }
    TTF_Quit();
}
