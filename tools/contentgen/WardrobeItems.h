// The doll's body and the wardrobe's items as drawing functions in doll space (WardrobeDraw.h).
// The generator asks each item for each slot of its category; a slot the item leaves empty
// becomes a blank attachment.
#pragma once
#include <cairo.h>

#include <string>
#include <vector>

namespace contentgen::wardrobe {

struct Category {
    const char* folder;
    const char* stem;
    int count;
    std::vector<std::string> slots;   // the slots the category's skins fill
};

// The twelve categories in wardrobe order, read from the game's category table
// (src/core/ItemCategory.h): item count = length of the default item states.
const std::vector<Category>& Categories();
// The slots of "skindefault" (features common to every outfit).
const std::vector<std::string>& DefaultSlots();

// Draws item `index` of category `cat` for one slot (nothing when it has no part there).
void DrawItem(int cat, int index, const std::string& slot, cairo_t* cr);
// Draws the part of "skindefault" for one slot.
void DrawDefault(const std::string& slot, cairo_t* cr);
// The attachments a slot carries besides its setup one: the expressions the animations key
// ("face": faceGrin, faceSurprised; "eyes": eyesSmile, eyesWink, eyesSurprised, eyesBlink).
const std::vector<std::string>& Expressions(const std::string& slot);
// Draws one of those for item `index` of category `cat` (cat -1: "skindefault").
void DrawExpression(int cat, int index, const std::string& slot, const std::string& name, cairo_t* cr);
// Whether the item is an empty choice (no dress, no coat, ...): its picture is the "none" mark.
bool IsEmptyItem(int cat, int index);

}  // namespace contentgen::wardrobe
