/*
 * Ties the two buttons of a question dialog to actions handed in with each question.
 * ShowConfirmPopup sets the text and actions but does not open the popup, and it needs Awake to
 * have found the label first. Each button runs its action before the closing starts.
 */
#include "ui/ConfirmPopup.h"

#include "core/Configs.h"
#include "core/SFXManager.h"
#include "platform/engine/Text.h"

namespace fw {

ConfirmPopup::ConfirmPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("ConfirmPopup.OnClickOK", [this] { OnClickOK(); });
    RegisterHandler("ConfirmPopup.OnClickCancel", [this] { OnClickCancel(); });
}

void ConfirmPopup::Awake() {
    Popup::Awake();
    _text = Require<eng::Text>("text", "Popups/ConfirmPopup");
}

void ConfirmPopup::ShowConfirmPopup(const std::string& text, Action accept, Action decline) {
    _text->SetText(text);
    // Both actions are replaced together, so neither outlives its question; an empty one leaves
    // its button with the click sound and the close.
    _acceptCallBack = std::move(accept);
    _declineCallBack = std::move(decline);
}

// A press while the popup opens or closes is ignored, so a double tap never runs an action twice.
void ConfirmPopup::OnClickOK() {
    if (!_isAllowClick) return;
    if (_acceptCallBack) _acceptCallBack();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
    OnClickHide(nullptr);
}

void ConfirmPopup::OnClickCancel() {
    if (!_isAllowClick) return;
    if (_declineCallBack) _declineCallBack();
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
    OnClickHide(nullptr);
}

}  // namespace fw
