/*
 * Fills one entry of a theme row with its picture and numbered label, and toggles its chosen
 * border. The theme index comes from the node's props or, failing that, from the sibling position,
 * and Awake settles it before the picture and label are set from it.
 */
#include "modes/ThemeItem.h"

#include "core/DataCenter.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "ui/Localization.h"

namespace fw {

void ThemeItem::Configure(const nlohmann::json& node) {
    if (node.contains("props") && node["props"].contains("type")) _type = node["props"]["type"].get<int>();
    // Remembered apart from _type, whose default is itself a valid-looking theme and so cannot
    // show that none was given.
    _hasType = node.contains("props") && node["props"].contains("type");
}

void ThemeItem::Awake() {
    _themeImg = Require<eng::Image>("themeImg", "Prefabs/ThemeItem");
    _borderChosen = Require<eng::Node>("borderChosen", "Prefabs/ThemeItem");
    _themeNameText = Require<eng::Text>("themeNameText", "Prefabs/ThemeItem");
    // Without a type of its own an item takes its place in the row (the row is in theme order).
    if (!_hasType) _type = SiblingIndex();
    // An index outside the sprite list leaves the picture untouched.
    if (auto* dc = DataCenter::Instance(); dc && _type >= 0 && _type < static_cast<int>(dc->_listThemeBtn.size())) {
        _themeImg->SetSprite(dc->_listThemeBtn[_type]);
    }
    _borderChosen->SetActive(false);
    SetName();
}

void ThemeItem::SetName() {
    // The index counts from 0 but the label from 1, so type 0 is shown as 1.
    _themeNameText->SetText(Localization::GetStr(35) + " " + std::to_string(_type + 1));
}

void ThemeItem::ShowChosen(bool isShow) { _borderChosen->SetActive(isShow); }

bool ThemeItem::IsChosen() const { return _borderChosen->ActiveSelf(); }

}  // namespace fw
