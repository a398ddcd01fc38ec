// SettingPopup: music and sound switches and the entry to the language popup.
#pragma once
#include <string>
#include <vector>

#include "ui/Popup.h"

namespace fw {

class SettingButton;

class SettingPopup : public Popup {
public:
    explicit SettingPopup(std::string name = "SettingPopup");
    const char* TypeName() const override { return "SettingPopup"; }
    void Awake() override;

    void SetUpSettingPopup();
    void OnClickLanguage();
    void OnClickClose();

    const std::vector<SettingButton*>& ListBtn() const { return _listBtn; }

private:
    std::vector<SettingButton*> _listBtn;
};

}  // namespace fw
