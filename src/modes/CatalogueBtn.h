// CatalogueBtn: one category tab of the wardrobe. The selected tab shows its border and rises out
// of the row; changing tab asks for an interstitial (with the ad-ready overlay) before the
// category's items are listed.
//
// Layout: {"template":"Prefabs/CatalogueBtn", "name":"catalogueTop", "pos":[-155,-40.3],
// "props":{"type":4}}; the icon is the category's (UI/cat_<folder>).
#pragma once
#include "core/Configs.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"

namespace fw {

class CatalogueBtn : public eng::Node, public eng::Configurable {
public:
    explicit CatalogueBtn(std::string name = "CatalogueBtn");
    const char* TypeName() const override { return "CatalogueBtn"; }
    void Configure(const nlohmann::json& node) override;   // props.type: the ITEM_TYPE
    void Awake() override;

    void MoveOn(bool isOn);
    void OnClickCatalogueBtn();
    Configs::ITEM_TYPE Type() const { return _type; }
    bool IsOn() const;

    static constexpr float ON_Y = -15.4f;
    static constexpr float OFF_Y = -40.3f;

private:
    Configs::ITEM_TYPE _type = Configs::SKIN;
    eng::Node* _border = nullptr;
    bool _hasType = false;
};

}  // namespace fw
