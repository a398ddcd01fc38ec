// LanguagePopup: one button per interface language (handler "LanguagePopup.OnClickLanguageBtn"
// with the language id as its arg). Choosing the current language does nothing.
#pragma once
#include <string>

#include "ui/Popup.h"

namespace fw {

class LanguagePopup : public Popup {
public:
    explicit LanguagePopup(std::string name = "LanguagePopup");
    const char* TypeName() const override { return "LanguagePopup"; }

    void OnClickLanguageBtn(int languageIndex);
    void OnClickBack();
};

}  // namespace fw
