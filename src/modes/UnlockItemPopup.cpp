#include "modes/UnlockItemPopup.h"

#include "core/Configs.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "modes/ItemBtn.h"
#include "services/AdsManager.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

UnlockItemPopup::UnlockItemPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("UnlockItemPopup.OnClickAds", [this] { OnClickAds(); });
    RegisterHandler("UnlockItemPopup.OnClickUseGem", [this] { OnClickUseGem(); });
    RegisterHandler("UnlockItemPopup.OnClickClose", [this] { OnClickClose(); });
}

void UnlockItemPopup::Awake() { Popup::Awake(); }

void UnlockItemPopup::SetInfoUnlockItemPopup(Action callback) { _callback = std::move(callback); }

void UnlockItemPopup::RunCallback() {
    // Cleared before running, so a callback that reopens the popup keeps its own new one.
    Action cb = std::move(_callback);
    _callback = nullptr;
    if (cb) cb();
}

void UnlockItemPopup::OnClickAds() {
    SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
    eng::NodeRef<UnlockItemPopup> self(this);
    AdsManager::Get().ShowRewardAds(
        [self] {
            if (auto* p = self.Get()) {
                p->RunCallback();
                p->OnClickHide(nullptr);
            }
        },
        [] { UIManager::Get().ShowToast(Localization::GetStr(44)); });
}

void UnlockItemPopup::OnClickUseGem() {
    // Pay only for a pending item, and never below zero: a second tap during the closing
    // animation (the callback already ran) or a balance that dropped meanwhile charges nothing.
    if (!_callback || UserData::GetGem() < ItemBtn::UNLOCK_PRICE) {
        SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
        return;
    }
    // The price and the item it buys commit together.
    UserData::AllOrNothing([this] {
        UserData::SetGem(UserData::GetGem() - ItemBtn::UNLOCK_PRICE);
        RunCallback();
    });
    EventManager::Get().UpdateHeart();
    EventManager::Get().UpdateGem();
    SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
    OnClickHide(nullptr);
}

void UnlockItemPopup::OnClickClose() {
    _callback = nullptr;
    SFXManager::Get().PlaySound(Configs::BUTTON, 1.f);
    OnClickHide(nullptr);
}

}  // namespace fw
