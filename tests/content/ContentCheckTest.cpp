// The shipped content against what the code needs: every skin name used anywhere exists in the
// character's data, the designer tables hold what their readers require, the locked items can be
// unlocked, the pictures are present and the whole content stays small.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/Configs.h"
#include "core/ItemCategory.h"
#include "platform/engine/Log.h"
#include "platform/skeleton/Skeleton.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using fw::Configs;

// Both arrays are indexed by category and must keep the order of fw::kItemCategories and the
// Configs category constants, because the same index also selects the state string. They differ
// only at index 9, where the folder is "headaccessory" and the stem "ha", giving names such as
// "headaccessory/ha16".
const char* kFolders[12] = {"skin", "hair", "eyes", "dress", "top", "coat",
                            "bottom", "socks", "shoes", "headaccessory", "accessory", "hand"};
const char* kStems[12] = {"skin", "hair", "eyes", "dress", "top", "coat",
                          "bottom", "socks", "shoes", "ha", "accessory", "hand"};

// A file that cannot be opened gives a null value, which callers can test for; malformed JSON
// throws from parse instead.
json ReadJson(const fs::path& p) {
    std::ifstream in(p);
    if (!in) return nullptr;
    return json::parse(in);
}

// Returns the strings under one key of a table. An entry that is itself an array contributes its
// first element. A missing file or key gives an empty list, which the callers' size checks then
// report.
std::vector<std::string> Strings(const char* table, const char* key) {
    json j = ReadJson(fs::path(FW_CONTENT_DIR) / "Tables" / (std::string(table) + ".json"));
    std::vector<std::string> out;
    if (j.is_object() && j.contains(key))
        for (const auto& s : j.at(key)) out.push_back(s.is_array() ? s.at(0).get<std::string>() : s.get<std::string>());
    return out;
}

// The outfit string's cells as skin names (the wardrobe's decoding of stored outfits).
std::vector<std::string> Decode(const std::string& outfit) {
    // Each category takes two characters, in array order: "07" in the first cell becomes
    // "skin/skin07", and "ne" in the tenth becomes "headaccessory/hanone". A blank cell still adds
    // an empty name, so a position in the result remains a category index.
    std::vector<std::string> names;
    for (size_t k = 0; k + 1 < outfit.size() && k / 2 < 12; k += 2) {
        std::string cell = outfit.substr(k, 2);
        if (cell == "  ") { names.push_back(""); continue; }
        size_t c = k / 2;
        names.push_back(std::string(kFolders[c]) + "/" + kStems[c] + (cell == "ne" ? "none" : cell));
    }
    return names;
}

// The skeleton is parsed once for the suite and shared through the static data_, while the state
// strings are rebuilt for each test object.
class ContentCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        eng::Log::SetQuiet(true);
        json j = ReadJson(fs::path(FW_CONTENT_DIR) / "Skeleton" / "doll.json");
        ASSERT_FALSE(j.is_null()) << "Skeleton/doll.json is missing";
        data_ = skel::SkeletonData::Parse(j, "Skeleton/doll");
    }
    static std::shared_ptr<const skel::SkeletonData> data_;
    // One character per item, at the item's index: '1' is owned from the first start, '2' is
    // unlocked by a mission and '3' by the calendar. The string's length therefore also gives the
    // category's item count.
    const std::string& State(int cat) const { return states_[cat]; }
    std::vector<std::string> states_ = [] {
        std::vector<std::string> s;
        for (const fw::ItemCategory& c : fw::kItemCategories) s.push_back(c.defaultState);
        return s;
    }();
};
std::shared_ptr<const skel::SkeletonData> ContentCheck::data_;

TEST_F(ContentCheck, EveryItemHasItsSkinAndPicture) {
    ASSERT_NE(data_->FindSkin("skindefault"), nullptr);
    json previews = ReadJson(fs::path(FW_CONTENT_DIR) / "Tables" / "previews.json");
    for (int c = 0; c < 12; ++c) {
        int count = static_cast<int>(State(c).size());
        // Each category needs this skin because an "ne" cell in an outfit decodes to it.
        std::string none = std::string(kFolders[c]) + "/" + kStems[c] + "none";
        EXPECT_NE(data_->FindSkin(none), nullptr) << none;
        ASSERT_TRUE(previews.contains(kFolders[c])) << kFolders[c];
        EXPECT_EQ(static_cast<int>(previews[kFolders[c]].size()), count) << kFolders[c];
        for (int i = 0; i < count; ++i) {
            char two[16];
            // Indices are padded to two digits, so item 7 of category 9 is "ha07", with the skin
            // "headaccessory/ha07" and the picture ItemData/headaccessory/ha07.png.
            std::snprintf(two, sizeof two, "%02d", i);
            std::string sprite = std::string(kStems[c]) + two;
            EXPECT_NE(data_->FindSkin(std::string(kFolders[c]) + "/" + sprite), nullptr) << sprite;
            EXPECT_TRUE(fs::exists(fs::path(FW_CONTENT_DIR) / "ItemData" / kFolders[c] / (sprite + ".png"))) << sprite;
            // Order matters as well as count: entry i must name item i, so a reordered preview
            // list fails even when its size is right.
            EXPECT_EQ(previews[kFolders[c]][i], sprite);
        }
    }
    // Every skin's pictures exist.
    for (const auto& [name, skin] : data_->Skins()) {
        for (const auto& e : skin.Entries()) {
            if (e.region->Blank()) continue;
            EXPECT_TRUE(fs::exists(fs::path(FW_CONTENT_DIR) / (e.region->sprite + ".png"))) << e.region->sprite;
        }
    }
}

TEST_F(ContentCheck, EverySkinNameInCodeAndTablesExists) {
    // Seeded by hand because this name has no folder part and the pattern below cannot match it.
    std::set<std::string> used = {"skindefault"};
    // Literals in the game's sources (the composer's own names, resets, first outfits).
    std::regex literal("\"((skin|hair|eyes|dress|top|coat|bottom|socks|shoes|headaccessory|accessory|hand)/"
                       "(skin|hair|eyes|dress|top|coat|bottom|socks|shoes|ha|accessory|hand)([0-9]{2}|none))\"");
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(FW_SOURCE_DIR) / "src")) {
        auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        std::ifstream in(entry.path());
        std::stringstream ss;
        ss << in.rdbuf();
        // The regex iterators point into this string, so it has to be a named variable that
        // outlives the loop. Group 1 is the skin name without its quotes.
        std::string text = ss.str();
        for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) used.insert((*it)[1]);
    }
    std::vector<std::string> outfits = {Configs::DEFAULT_PLAYER_SKIN};
    for (const auto& o : Strings("missionOutfits", "outfits")) outfits.push_back(o);
    for (const auto& o : Strings("comboOutfits", "outfits")) outfits.push_back(o);
    for (const auto& o : outfits) {
        // Twelve categories at two characters each make 24.
        EXPECT_EQ(o.size(), 24u) << '"' << o << '"';
        for (const auto& n : Decode(o))
            if (!n.empty()) used.insert(n);
    }
    // Guards against an empty pass: if the scan and the tables yielded next to nothing, the loop
    // below would succeed without checking much.
    EXPECT_GT(used.size(), 20u);
    for (const auto& n : used) EXPECT_NE(data_->FindSkin(n), nullptr) << n;
}

TEST_F(ContentCheck, DesignerTablesHoldWhatTheirReadersNeed) {
    auto missions = Strings("missionOutfits", "outfits");
    auto combos = Strings("comboOutfits", "outfits");
    EXPECT_EQ(missions.size(), 10u);
    EXPECT_GE(combos.size(), 20u);
    EXPECT_GE(Strings("comments", "comments").size(), 40u);
    EXPECT_GE(Strings("botNames", "names").size(), 30u);

    // Combination outfits made only of items owned from the first start.
    int ownedOnly = 0;
    // An outfit counts when each numbered cell refers to an owned item; blank and "ne" cells need
    // none. For example, "07" at k = 2 looks at State(1).at(7), and an index beyond the state
    // string throws.
    for (const auto& o : combos) {
        bool owned = true;
        for (size_t k = 0; k + 1 < o.size(); k += 2) {
            std::string cell = o.substr(k, 2);
            if (cell == "  " || cell == "ne") continue;
            owned = owned && State(k / 2).at(std::stoi(cell)) == '1';
        }
        ownedOnly += owned;
    }
    EXPECT_GE(ownedOnly, 3);

    // Every mission-locked item is the reward of some mission; no mission hands out calendar items.
    std::set<std::pair<int, int>> rewarded;
    // Collects each item the mission outfits contain as a (category, index) pair; the loop after
    // it then looks up every '2' item in that set.
    for (const auto& o : missions)
        for (size_t k = 0; k + 1 < o.size(); k += 2) {
            std::string cell = o.substr(k, 2);
            if (cell == "  " || cell == "ne") continue;
            int c = static_cast<int>(k / 2), i = std::stoi(cell);
            rewarded.insert({c, i});
            EXPECT_NE(State(c).at(i), '3') << "mission gives calendar item " << c << "/" << i;
        }
    for (int c = 0; c < 12; ++c) {
        for (size_t i = 0; i < State(c).size(); ++i) {
            if (State(c)[i] != '2') continue;
            EXPECT_TRUE(rewarded.count({c, static_cast<int>(i)})) << c << "/" << i;
        }
    }
}

TEST_F(ContentCheck, CalendarLockedItemsAreTheCalendarsNine) {
    // The nine are kept as two groups because the lock check uses both, while the layout check
    // further down uses only the six.
    const std::set<std::pair<int, int>> grand = {{Configs::COAT, 17}, {Configs::HAIR, 26}, {Configs::HAND, 19}};
    const std::set<std::pair<int, int>> six = {{Configs::HAIR, 27}, {Configs::HAIR, 29}, {Configs::COAT, 15},
                                               {Configs::COAT, 19}, {Configs::HEAD_ACCESSORY, 16},
                                               {Configs::HEAD_ACCESSORY, 17}};
    std::set<std::pair<int, int>> locked;
    for (int c = 0; c < 12; ++c)
        for (size_t i = 0; i < State(c).size(); ++i)
            if (State(c)[i] == '3') locked.insert({c, static_cast<int>(i)});
    std::set<std::pair<int, int>> nine = grand;
    nine.insert(six.begin(), six.end());
    // Set equality works in both directions: an extra '3' in a state string fails just like a
    // missing one.
    EXPECT_EQ(locked, nine);

    // The calendar's layout hands out exactly the six in its first six slots.
    json popup = ReadJson(fs::path(FW_CONTENT_DIR) / "Popups" / "DailyRewardPopup.json");
    // The comparison of the locked items has already run by this point, so an absent layout skips
    // only the slot check.
    if (popup.is_null()) GTEST_SKIP() << "calendar layout not built yet";
    std::set<std::pair<int, int>> slots;
    // The walk calls itself by name to reach items at any depth, which is why it is a
    // std::function captured by reference.
    std::function<void(const json&)> walk = [&](const json& n) {
        if (n.value("type", "") == "DailyRewardItem" && n.contains("props")) {
            const json& p = n["props"];
            // Missing properties default to -1. An item without a type or index is therefore
            // inserted as a pair that matches none of the six, and the comparison fails.
            if (p.value("rewardId", -1) < 6) slots.insert({p.value("itemType", -1), p.value("itemIndex", -1)});
        }
        if (n.contains("children"))
            for (const auto& c : n["children"]) walk(c);
    };
    walk(popup);
    EXPECT_EQ(slots, six);
}

TEST_F(ContentCheck, EveryKeyedExpressionIsDrawnByEverySkinOfItsSlot) {
    // A skin without the expression would silently show its setup picture instead.
    for (const char* name : {"idle", "home01", "home02", "shoot01", "shoot02"})
        ASSERT_NE(data_->FindAnimation(name), nullptr) << name;
    for (const auto& [animName, anim] : data_->Animations())
        for (const auto& tl : anim.attachments) {
            // The slot's setup picture decides whether a skin draws this slot at all. Skins with
            // no region or a blank one there are passed over; the others must have a non-blank
            // region for every key that is not a release.
            const std::string& setup = data_->Slots()[tl.slot].attachment;
            for (const auto& [skinName, skin] : data_->Skins()) {
                const skel::Region* base = skin.GetAttachment(tl.slot, setup);
                if (!base || base->Blank()) continue;
                for (const auto& k : tl.keys) {
                    if (k.release) continue;
                    const skel::Region* r = skin.GetAttachment(tl.slot, k.name);
                    EXPECT_TRUE(r && !r->Blank()) << animName << ": " << skinName << " lacks " << k.name;
                }
            }
        }
}

TEST_F(ContentCheck, WholeContentStaysSmall) {
    uintmax_t total = 0;
    for (const auto& e : fs::recursive_directory_iterator(FW_CONTENT_DIR))
        if (e.is_regular_file()) total += e.file_size();
    // The limit is 12,582,912 bytes, and the total must stay strictly below it.
    EXPECT_LT(total, 12u * 1024 * 1024);
}

}  // namespace
