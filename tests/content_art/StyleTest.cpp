// The style sheet holds well-formed values, and every "$name" a layout uses is defined in the
// section its field reads from (colours in the palette, sizes in fontSizes), so no screen falls
// back to a default colour or size by a typo.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Both tests parse JSON straight from the source tree's content folder, not through the game's
// loaders. The first judges the sheet on its own; the second gathers references from each layout
// file with Refs, then looks every name up in the sheet. Each test reads the sheet anew, so they
// share no state and can run in either order.
const fs::path kAuthored = fs::path(FW_SOURCE_DIR) / "content";

// A file that cannot be opened gives an empty stream, on which json::parse throws, so the calling
// test fails rather than carrying on with empty data.
json Read(const fs::path& f) {
    std::ifstream in(f);
    return json::parse(in);
}

// Walks a layout node tree and reports each "$name" with the section it must come from.
void Refs(const json& j, const std::string& key, std::vector<std::pair<std::string, std::string>>& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() > 1 && s[0] == '$') {
            // The section follows from the field's key: "color": "$gem" gives {"gem", "palette"},
            // while the same text under another key gives an empty section, which the caller takes
            // as any section.
            std::string section = key == "fontSize" ? "fontSizes" : (key == "color" || key == "outline") ? "palette" : "";
            out.emplace_back(s.substr(1), section);
        }
    } else if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) Refs(it.value(), it.key(), out);
    } else if (j.is_array()) {
        // Elements keep the array's own key, so strings listed under "color" are still matched to
        // the palette.
        for (const auto& v : j) Refs(v, key, out);
    }
}

}  // namespace

TEST(Style, SheetValuesAreWellFormed) {
    json style = Read(kAuthored / "Style.json");
    const std::regex colour("^#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?$");
    ASSERT_TRUE(style["palette"].is_object());
    for (const char* required : {"primary", "primaryDark", "secondary", "accent", "text", "textLight",
                                 "textOnPrimary", "panel", "mask", "gem", "heart", "success", "danger", "gold"})
        EXPECT_TRUE(style["palette"].contains(required)) << required;
    // The type test comes first because get<std::string> throws on a value that is not a string.
    for (auto& [name, v] : style["palette"].items())
        EXPECT_TRUE(v.is_string() && std::regex_match(v.get<std::string>(), colour)) << name << ": " << v;
    for (const char* section : {"fontSizes", "radii", "spacing"}) {
        ASSERT_TRUE(style[section].is_object()) << section;
        for (auto& [name, v] : style[section].items())
            EXPECT_TRUE(v.is_number_integer() && v.get<int>() > 0) << section << "." << name << ": " << v;
    }
    for (const char* role : {"title", "heading", "body", "button", "small"})
        EXPECT_TRUE(style["fontSizes"].contains(role)) << role;
}

TEST(Style, EveryLayoutReferenceIsDefined) {
    json style = Read(kAuthored / "Style.json");
    size_t refs = 0;
    for (const char* dir : {"Popups", "Screens", "Prefabs"}) {
        if (!fs::is_directory(kAuthored / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kAuthored / dir)) {
            if (e.path().extension() != ".json") continue;
            std::vector<std::pair<std::string, std::string>> found;
            Refs(Read(e.path()), "", found);
            for (const auto& [name, section] : found) {
                ++refs;
                if (!section.empty()) {
                    EXPECT_TRUE(style[section].contains(name))
                        << e.path().filename() << ": $" << name << " is not in " << section;
                } else {
                    bool any = false;
                    for (const char* s : {"palette", "fontSizes", "radii", "spacing"}) any = any || style[s].contains(name);
                    EXPECT_TRUE(any) << e.path().filename() << ": $" << name << " is not in the style sheet";
                }
            }
        }
    }
    // Missing folders are skipped above, so without this count a run that found no references
    // would pass.
    EXPECT_GT(refs, 0u);
}
