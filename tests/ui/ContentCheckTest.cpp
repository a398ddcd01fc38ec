// Every text id the game uses exists in all five languages and draws without missing glyphs in the
// face its language is drawn with.
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/TextLayout.h"
#include "ui/Localization.h"
#include "UiFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode hands the UTF-8 bytes on unchanged. A file that cannot be opened comes back as an
// empty string, which nlohmann's parse rejects with an exception.
std::string ReadFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Takes an object's own textId, then walks its values, so ids nested deeper are found too:
// {"textId":70,"children":[{"textId":73}]} gives 70 and 73. A textId that is not an integer is
// passed over, and the set absorbs repeats.
void CollectTextIds(const nlohmann::json& j, std::set<int>& out) {
    if (j.is_object()) {
        if (auto it = j.find("textId"); it != j.end() && it->is_number_integer()) out.insert(it->get<int>());
        for (const auto& [k, v] : j.items()) CollectTextIds(v, out);
    } else if (j.is_array()) {
        for (const auto& v : j) CollectTextIds(v, out);
    }
}

// Ids the layouts and the code use, and the ranges the code reaches by arithmetic.
std::set<int> UsedTextIds() {
    std::set<int> ids = {0, 17, 35, 36, 39, 43, 44, 46, 48, 49, 50, 51, 65};
    for (int i = 3; i <= 14; ++i) ids.insert(i);   // theme names and descriptions
    const fs::path src = fs::path(FW_SOURCE_DIR);
    for (const auto& f : fs::recursive_directory_iterator(src / "content")) {
        // The language tables carry a textId on their entries as well; reading them here would
        // count the whole table as used.
        if (f.path().extension() != ".json" || f.path().parent_path().filename() == "Localization") continue;
        CollectTextIds(nlohmann::json::parse(ReadFile(f.path())), ids);
    }
    // Matches a literal number alone: GetStr(39) yields 39, while an id held in a variable or
    // computed yields nothing and has to be listed by hand above.
    const std::regex call(R"(GetStr\(\s*(\d+)\s*\))");
    for (const auto& f : fs::recursive_directory_iterator(src / "src")) {
        const auto ext = f.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        const std::string text = ReadFile(f.path());
        for (std::sregex_iterator m(text.begin(), text.end(), call), end; m != end; ++m) {
            ids.insert(std::stoi((*m)[1]));
        }
    }
    return ids;
}

fw::Localization::LanguageList Table() {
    fw::Localization::LanguageList table;
    for (const auto& f : fs::directory_iterator(fs::path(FW_SOURCE_DIR) / "content" / "Localization")) {
        // Directory order is unspecified. Merge places entries by textId, so files with separate
        // ids may arrive in whatever order.
        if (f.path().extension() == ".json") fw::Localization::Merge(table, nlohmann::json::parse(ReadFile(f.path())));
    }
    return table;
}

// Decodes UTF-8: the lead byte gives the length and the top bits, and each further byte adds six.
// In hex, "é" is C3 A9: length 2, C3 & 1F = 3, then (3 << 6) | 29 = E9.
std::vector<char32_t> CodePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        // The bound on i + k keeps a sequence cut off at the end of the string from reading past
        // it.
        for (int k = 1; k < len && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

TEST(ContentCheck, EveryUsedTextIdExistsInAllFiveLanguages) {
    const auto table = Table();
    for (int id : UsedTextIds()) {
        // An id inside a gap of the table passes this check, as Merge fills gaps with five empty
        // strings; it fails at the emptiness check below. The two ASSERTs guard the indexing that
        // follows them.
        ASSERT_LT(id, static_cast<int>(table.languageData.size())) << "text id " << id << " is missing";
        const auto& strings = table.languageData[id].stringData;
        ASSERT_GE(strings.size(), 5u) << "text id " << id;
        for (int lang = 0; lang < 5; ++lang) EXPECT_FALSE(strings[lang].empty()) << "text id " << id << " language " << lang;
    }
}

class GlyphCheck : public uitest::UiFixture {};

// Each text is cut into runs by script exactly as labels draw it; every character of a run must
// be in the face that run is drawn with, regular and bold.
TEST_F(GlyphCheck, EveryUsedTextDrawsWithoutMissingGlyphs) {
    namespace tl = eng::textlayout;
    std::map<std::string, TTF_Font*> open;
    auto face = [&](tl::Face f, bool bold) {
        const std::string file = tl::FontFile(f, bold);
        // operator[] adds a null entry for a file not seen before, and the reference lets the
        // opened font be stored there for the next run that needs it.
        auto& font = open[file];
        if (!font) font = TTF_OpenFont(file.c_str(), 32);
        return std::make_pair(font, file);
    };
    const auto table = Table();
    for (int id : UsedTextIds()) {
        if (id >= static_cast<int>(table.languageData.size())) continue;   // reported by the test above
        const auto& strings = table.languageData[id].stringData;
        for (size_t lang = 0; lang < strings.size(); ++lang) {
            for (bool bold : {false, true}) {
                const auto layout = tl::Shape(strings[lang], 32, bold, 0);
                for (const auto& line : layout.lines) {
                    for (const auto& run : line.runs) {
                        auto [font, file] = face(run.face, bold);
                        ASSERT_NE(font, nullptr) << file << ": " << TTF_GetError();
                        for (char32_t c : CodePoints(run.text)) {
                            // The space and the two zero-width joiners have no picture of their
                            // own, so a face may lack them.
                            if (c == ' ' || c == 0x200D || c == 0x200C) continue;
                            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                                << "text id " << id << " language " << lang << ": U+" << std::hex
                                << static_cast<uint32_t>(c) << std::dec << " missing in " << file;
                        }
                    }
                }
            }
        }
    }
    for (auto& [file, f] : open) if (f) TTF_CloseFont(f);
}

}  // namespace
