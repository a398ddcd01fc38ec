// ItemCategory: one row per wardrobe category, in ITEM_TYPE order. Everything that differs from
// one category to the next lives here: where its pictures and skins are, how its item states are
// stored, how the doll wears it and how the wardrobe shows it. Code that handles categories walks
// this table (the doll, the catalogue, the player data, the play screen, the art generator)
// rather than keeping a list of its own.
//
//   for (const ItemCategory& c : kItemCategories) Load(c.folder);
//   const ItemCategory& top = ItemCategoryOf(Configs::TOP);   // row of a category
//
// Self-contained (constants only), so the art generator includes it as well.
#pragma once
#include <array>
#include <cstddef>
#include <string>

#include "core/Configs.h"
#include "core/DollOutfit.h"

namespace fw {

struct ItemCategory {
    Configs::ITEM_TYPE type;
    const char* folder;         // ItemData/<folder>/, skins "<folder>/<stem>NN", icon UI/cat_<folder>
    const char* stem;           // item names: <stem>00, <stem>01, ...; "<stem>none" is the none skin
    const char* prop;           // a doll layout's prop that sets its field ("headAccessory")
    const char* key;            // preference key of its item-state string
    const char* defaultState;   // a fresh profile's states, one digit per item (its length is the item count)
    std::string DollOutfit::* field;   // the doll's field
    int drawOrder;              // place in the combined skin: later covers earlier where they overlap
    bool noneFirst;             // item 00 is "nothing": the default outfit leaves it off, its picture is the none mark
    bool headZoom;              // choosing the tab zooms the play doll onto the head
    float blinkX, blinkY;       // where dressing it sparkles, in skeleton space (feet at the origin)
    const char* slots;          // skeleton slots its skins fill, space separated

    // A skin name of the category from an item's suffix: Skin("04") is "top/top04".
    std::string Skin(const std::string& item) const { return std::string(folder) + "/" + stem + item; }
};

inline constexpr std::array<ItemCategory, 12> kItemCategories = {{
    {Configs::SKIN, "skin", "skin", "skin", "skinData", "1111110111",
     &DollOutfit::_skin, 0, false, false, 0, 400, "body legL legR armL armR head"},
    {Configs::HAIR, "hair", "hair", "hair", "hairData", "11111101111011111111100001331311101111",
     &DollOutfit::_hair, 1, false, true, 0, 640, "hairBack hairFront"},
    {Configs::EYES, "eyes", "eyes", "eyes", "eyesData", "111111111011110111111111111111111",
     &DollOutfit::_eyes, 2, false, true, 0, 574, "eyes"},
    {Configs::DRESS, "dress", "dress", "dress", "dressData", "111112111202111011101111010001011",
     &DollOutfit::_dress, 6, true, false, 0, 330, "dress dressSleeveL dressSleeveR"},
    {Configs::TOP, "top", "top", "top", "topData", "11101011111211201211111",
     &DollOutfit::_top, 3, false, false, 0, 420, "top topSleeveL topSleeveR"},
    {Configs::COAT, "coat", "coat", "coat", "coatData", "11101122010110130313",
     &DollOutfit::_coat, 4, true, false, 0, 390, "coatBack coat coatSleeveL coatSleeveR"},
    {Configs::BOTTOM, "bottom", "bottom", "bottom", "bottomData", "11111101011211211212111",
     &DollOutfit::_bottom, 5, false, false, 0, 320, "bottom"},
    {Configs::SOCKS, "socks", "socks", "socks", "socksData", "11111111111211111111",
     &DollOutfit::_socks, 7, true, false, -22, 110, "socksL socksR"},
    {Configs::SHOES, "shoes", "shoes", "shoes", "shoesData", "1111111111111011101120111011111111111",
     &DollOutfit::_shoes, 8, true, false, -25, 34, "shoesL shoesR"},
    {Configs::HEAD_ACCESSORY, "headaccessory", "ha", "headAccessory", "headAccessoryData",
     "1121211110111110331011111", &DollOutfit::_headAccessory, 9, true, true, 30, 670, "headAccessory"},
    {Configs::ACCESSORY, "accessory", "accessory", "accessory", "accessoryData", "11111111210110111110111110",
     &DollOutfit::_accessory, 10, true, true, 0, 455, "accessory"},
    {Configs::HAND, "hand", "hand", "hand", "handData", "111111011122112111031101",
     &DollOutfit::_hand, 11, true, false, 68, 284, "hand handFront"},
}};

static_assert(kItemCategories.size() == static_cast<size_t>(Configs::ITEM_TYPE_COUNT),
              "one row per wardrobe category");

constexpr bool ItemCategoriesInOrder() {
    std::array<bool, kItemCategories.size()> placed{};
    for (size_t i = 0; i < kItemCategories.size(); ++i) {
        const ItemCategory& c = kItemCategories[i];
        if (c.type != static_cast<int>(i)) return false;
        if (c.drawOrder < 0 || c.drawOrder >= static_cast<int>(placed.size()) || placed[c.drawOrder]) return false;
        placed[c.drawOrder] = true;
    }
    return true;
}
static_assert(ItemCategoriesInOrder(), "rows in ITEM_TYPE order; each draw place used once");

// The row of a valid category (Configs::IsItemType).
constexpr const ItemCategory& ItemCategoryOf(int itemType) { return kItemCategories[static_cast<size_t>(itemType)]; }

// The categories by draw place: the order a doll's combined skin adds them in.
inline constexpr std::array<Configs::ITEM_TYPE, kItemCategories.size()> kItemDrawOrder = [] {
    std::array<Configs::ITEM_TYPE, kItemCategories.size()> order{};
    for (const ItemCategory& c : kItemCategories) order[static_cast<size_t>(c.drawOrder)] = c.type;
    return order;
}();

}  // namespace fw
