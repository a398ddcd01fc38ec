/*
 * Refills the popup for one theme index and then hides it, by timer or by tap.
 * SetInfoRecommendPopup rebuilds the row and texts and starts ClosePopup; the timer and
 * OnClickStart both end in OnClickHide and share the _closePopup handle.
 */
#include "modes/RecommendPopup.h"

#include "core/Configs.h"
#include "core/DataCenter.h"
#include "core/SFXManager.h"
#include "modes/RecommendItem.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Text.h"
#include "ui/Localization.h"

namespace fw {

RecommendPopup::RecommendPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("RecommendPopup.OnClickStart", [this] { OnClickStart(); });
}

void RecommendPopup::Awake() {
    Popup::Awake();
    _recommends = Require<eng::Node>("recommends", "Popups/RecommendPopup");
    _description = Require<eng::Text>("description", "Popups/RecommendPopup");
    _themeName = Require<eng::Text>("themeName", "Popups/RecommendPopup");
    _bg = Require<eng::Image>("bg", "Popups/RecommendPopup");
}

void RecommendPopup::SetInfoRecommendPopup(int themeIndex) {
    auto* dc = DataCenter::Instance();
    // The row shows only this theme's pictures.
    for (int i = _recommends->ChildCount() - 1; i >= 0; --i) _recommends->Child(i)->DestroyImmediate();
    // A theme without a picture list leaves the row empty; the rest of the popup is still filled.
    if (const auto* pictures = dc->GetRecommend(themeIndex)) {
        for (const eng::Sprite* s : *pictures) {
            auto* item = eng::Layouts::InstantiateAs<RecommendItem>(_recommendItem_Pref, *_recommends);
            item->SetInfoRecommendItem(s);
        }
    }
    // An index outside the list keeps the background that was set before.
    if (themeIndex >= 0 && themeIndex < static_cast<int>(dc->_listBgRecommend.size())) {
        _bg->SetSprite(dc->_listBgRecommend[themeIndex]);
    }
    bool known = themeIndex >= 0 && themeIndex < Configs::THEME_COUNT;
    // Names start at string 3 and descriptions at 9, so theme 2 reads strings 5 and 11. An unknown
    // theme reads string 0 for both.
    _themeName->SetText(Localization::GetStr(known ? 3 + themeIndex : 0));
    _description->SetText(Localization::GetStr(known ? 9 + themeIndex : 0));

    // Stops the timer of an earlier call, which would otherwise close the popup before its new 2 s
    // are over.
    _closePopup.Stop();
    _closePopup = StartRoutine(ClosePopup());
}

eng::Routine RecommendPopup::ClosePopup() {
    co_await eng::Wait(2.f);
    _closePopup = {};
    OnClickHide(nullptr);
}

void RecommendPopup::OnClickStart() {
    // Without this the timer would call OnClickHide a second time after the tap.
    _closePopup.Stop();
    _closePopup = {};
    OnClickHide(nullptr);
    SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
}

}  // namespace fw
