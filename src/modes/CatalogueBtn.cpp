/*
 * Takes a tab from layout to click. Configure reads the type, Awake settles it and sets the icon,
 * and a click passes through an ad before the tab raises itself, has GamePlay list its items and
 * hands over the selection. GamePlay remembers which tab is current; the tab's own state is just
 * its border and height.
 */
#include "modes/CatalogueBtn.h"

#include "core/ItemCategory.h"
#include "core/SFXManager.h"
#include "modes/GamePlay.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "services/AdsManager.h"

namespace fw {

namespace {
constexpr const char* kTemplate = "Prefabs/CatalogueBtn";
}  // namespace

CatalogueBtn::CatalogueBtn(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("CatalogueBtn.OnClickCatalogueBtn", [this] { OnClickCatalogueBtn(); });
}

void CatalogueBtn::Configure(const nlohmann::json& node) {
    if (node.contains("props") && node["props"].contains("type")) {
        int t = node["props"]["type"].get<int>();
        // A number that IsItemType refuses leaves _hasType false, so Awake falls back to the tab's
        // place in the row.
        if (Configs::IsItemType(t)) {
            _type = static_cast<Configs::ITEM_TYPE>(t);
            _hasType = true;
        }
    }
}

void CatalogueBtn::Awake() {
    _border = Require<eng::Node>("border", kTemplate);
    // Without a type of its own a tab takes its place in the row (the row is in ITEM_TYPE order).
    if (!_hasType && Configs::IsItemType(SiblingIndex())) _type = static_cast<Configs::ITEM_TYPE>(SiblingIndex());
    // Every tab is the same template; its category names its icon.
    const std::string icon = std::string("UI/cat_") + ItemCategoryOf(_type).folder;
    const eng::Sprite* sprite = eng::Resources::Get().TryLoadSprite(icon);
    if (!sprite) throw eng::ContentError(kTemplate, "no tab icon '" + icon + "'");
    Require<eng::Image>("icon", kTemplate)->SetSprite(sprite);
}

void CatalogueBtn::MoveOn(bool isOn) {
    _border->SetActive(isOn);
    eng::Vec3 p = LocalPosition();
    SetLocalPosition({p.x, isOn ? ON_Y : OFF_Y, 0});
}

// The border doubles as the selected flag, so this needs Awake to have run.
bool CatalogueBtn::IsOn() const { return _border->ActiveSelf(); }

void CatalogueBtn::OnClickCatalogueBtn() {
    SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
    GamePlay* gp = GamePlay::Exists() ? GamePlay::Instance() : nullptr;
    // A click on the current tab ends here, after the sound, with no ad and no relisting.
    if (!gp || gp->GetCatalogueBtn() == this) return;
    eng::NodeRef<CatalogueBtn> self(this);
    AdsManager::Get().ShowInterAds(
        [self] {
            // Tab and screen are looked up again when the callback runs; if either has gone,
            // nothing changes.
            CatalogueBtn* btn = self.Get();
            GamePlay* play = GamePlay::Exists() ? GamePlay::Instance() : nullptr;
            if (!btn || !play) return;
            btn->MoveOn(true);
            play->LoadItemButton(btn->_type);
            // ChangeCatalogueBtn just lowers the previous tab, which is why this one was raised
            // above.
            play->ChangeCatalogueBtn(btn);
        },
        false, true);
}

}  // namespace fw
