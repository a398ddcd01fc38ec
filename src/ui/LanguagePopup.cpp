/*
 * Turns a language button's index into a stored language, a refresh of the labels and a close of
 * the popup, while the back button just closes it.
 */
#include "ui/LanguagePopup.h"

#include "core/Configs.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "ui/Localization.h"

namespace fw {

LanguagePopup::LanguagePopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("LanguagePopup.OnClickLanguageBtn", [this](int arg) { OnClickLanguageBtn(arg); });
    RegisterHandler("LanguagePopup.OnClickBack", [this] { OnClickBack(); });
}

void LanguagePopup::OnClickLanguageBtn(int languageIndex) {
    if (languageIndex == UserData::GetLanguageId()) return;
    // Indexes 0 to 4 pass. A valid press during the opening still changes the language at once;
    // only the close waits for the opening to end.
    if (languageIndex < 0 || languageIndex >= Localization::LANGUAGE_COUNT) return;
    UserData::SetLanguageId(languageIndex);
    Localization::ChangeLanguage(languageIndex);
    OnClickHide(nullptr);
}

void LanguagePopup::OnClickBack() {
    OnClickHide(nullptr);
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

}  // namespace fw
