/*
 * Routes a category number, item index and slot name to the function that draws that part, and
 * derives the category list from the game's table. DrawItem and DrawExpression share the same
 * category numbers, while the features common to all outfits go through DrawDefault or a negative
 * category. A slot or category with no match draws nothing.
 */
#include "WardrobeItems.h"

#include <cstring>
#include <sstream>

#include "WardrobeParts.h"
#include "core/ItemCategory.h"

namespace contentgen::wardrobe {

const std::vector<Category>& Categories() {
    static const std::vector<Category> cats = [] {
        std::vector<Category> out;
        for (const fw::ItemCategory& c : fw::kItemCategories) {
            // The length of the state string is the item count, so "100" would give 3 items.
            // Folder and stem are kept as pointers into the table, not copied.
            Category cat{c.folder, c.stem, static_cast<int>(std::strlen(c.defaultState)), {}};
            std::istringstream slots(c.slots);
            for (std::string s; slots >> s;) cat.slots.push_back(s);
            out.push_back(std::move(cat));
        }
        return out;
    }();
    return cats;
}

const std::vector<std::string>& DefaultSlots() {
    static const std::vector<std::string> s = {"face"};
    return s;
}

bool IsEmptyItem(int cat, int index) {
    // The type check comes first so that ItemCategoryOf is looked up only for a valid category.
    return index == 0 && fw::Configs::IsItemType(cat) && fw::ItemCategoryOf(cat).noneFirst;
}

void DrawDefault(const std::string& slot, cairo_t* cr) {
    if (slot == "face") DrawFace(cr);
}

// These names must match the strings compared in DrawExpression; an unknown one there falls back
// to the smiling face or open eyes.
const std::vector<std::string>& Expressions(const std::string& slot) {
    static const std::vector<std::string> face = {"faceGrin", "faceSurprised"};
    static const std::vector<std::string> eyes = {"eyesSmile", "eyesWink", "eyesSurprised", "eyesBlink"};
    static const std::vector<std::string> none;
    return slot == "face" ? face : slot == "eyes" ? eyes : none;
}

void DrawExpression(int cat, int index, const std::string& slot, const std::string& name, cairo_t* cr) {
    cairo_save(cr);
    if (cat < 0 && slot == "face") {
        DrawFace(cr, name == "faceGrin" ? Face::Grin : name == "faceSurprised" ? Face::Surprised : Face::Smile);
    } else if (cat == 2 && slot == "eyes") {
        Eyes e = name == "eyesSmile" ? Eyes::Smile : name == "eyesWink" ? Eyes::Wink
                 : name == "eyesSurprised" ? Eyes::Surprised : name == "eyesBlink" ? Eyes::Blink : Eyes::Open;
        DrawEyes(index, cr, e);
    }
    cairo_restore(cr);
}

void DrawItem(int cat, int index, const std::string& slot, cairo_t* cr) {
    cairo_save(cr);
    // The case numbers are fixed by hand, so reordering the category table means renumbering them,
    // and the 2 in DrawExpression.
    switch (cat) {
    case 0: DrawSkinPart(index, slot, cr); break;
    case 1: DrawHair(index, slot, cr); break;
    case 2: if (slot == "eyes") DrawEyes(index, cr); break;
    case 3: DrawDress(index, slot, cr); break;
    case 4: DrawTop(index, slot, cr); break;
    case 5: DrawCoat(index, slot, cr); break;
    case 6: DrawBottom(index, slot, cr); break;
    case 7: DrawSocks(index, slot, cr); break;
    case 8: DrawShoes(index, slot, cr); break;
    case 9: DrawHeadAccessory(index, slot, cr); break;
    case 10: DrawAccessory(index, slot, cr); break;
    case 11: DrawHand(index, slot, cr); break;
    default: break;
    }
    cairo_restore(cr);
}

}  // namespace contentgen::wardrobe

