// ThemeItem: one theme of the loading view's roll: its picture, its label ("Theme N") and the
// border the roll moves from item to item. The items sit in THEME_TYPE order.
#pragma once
#include "core/Configs.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"

namespace eng { class Image; class Text; }

namespace fw {

class ThemeItem : public eng::Node, public eng::Configurable {
public:
    explicit ThemeItem(std::string name = "ThemeItem") : eng::Node(std::move(name)) {}
    const char* TypeName() const override { return "ThemeItem"; }
    void Configure(const nlohmann::json& node) override;   // props.type: the THEME_TYPE
    void Awake() override;

    void SetName();
    void ShowChosen(bool isShow);
    int GetThemeIndex() const { return _type; }
    bool IsChosen() const;

private:
    eng::Image* _themeImg = nullptr;
    int _type = Configs::MONDAY_CLASS;
    eng::Node* _borderChosen = nullptr;
    eng::Text* _themeNameText = nullptr;
    bool _hasType = false;
};

}  // namespace fw
