/*
 * Collects the SettingButton nodes below the popup once in Awake and has them reread their stored
 * state whenever SetUpSettingPopup runs. The buttons handle their own clicks; the popup itself
 * handles only language and close.
 */
#include "ui/SettingPopup.h"

#include <functional>

#include "core/Configs.h"
#include "core/SFXManager.h"
#include "ui/SettingButton.h"
#include "ui/UIManager.h"

namespace fw {

SettingPopup::SettingPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("SettingPopup.OnClickLanguage", [this] { OnClickLanguage(); });
    RegisterHandler("SettingPopup.OnClickClose", [this] { OnClickClose(); });
}

void SettingPopup::Awake() {
    Popup::Awake();
    _listBtn.clear();
    // Searches the whole subtree, so a button may sit inside nested layout nodes. It is a
    // std::function because the lambda has to call itself by name.
    std::function<void(eng::Node&)> collect = [&](eng::Node& n) {
        for (const auto& c : n.Children()) {
            if (auto* b = dynamic_cast<SettingButton*>(c.get())) _listBtn.push_back(b);
            collect(*c);
        }
    };
    collect(*this);
}

void SettingPopup::SetUpSettingPopup() {
    for (auto* b : _listBtn) b->CheckState();
}

void SettingPopup::OnClickLanguage() {
    if (auto* ui = UIManager::Instance()) ui->ShowLanguagePopup();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

void SettingPopup::OnClickClose() {
    OnClickHide(nullptr);
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

}  // namespace fw
