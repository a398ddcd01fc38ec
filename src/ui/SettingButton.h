// SettingButton: the music or sound switch of the settings popup. "props": {"state": 0|1}
// (SETTING_BUTTON: MUSIC 0, SOUND 1); children "iconOff" and "iconOn" are its two icons. It shows
// the stored state whenever it becomes visible, so it also works outside the settings popup.
#pragma once
#include <array>
#include <string>

#include "core/Configs.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"

namespace fw {

class SettingButton : public eng::Node, public eng::Configurable {
public:
    explicit SettingButton(std::string name = "SettingButton");
    const char* TypeName() const override { return "SettingButton"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;
    void OnEnable() override;

    void CheckState();
    void OnClickBtn();

    Configs::SETTING_BUTTON state = Configs::MUSIC;

    eng::Node* Icon(int i) const { return _listIcon[i]; }

private:
    void ShowIcons(bool on);
    std::array<eng::Node*, 2> _listIcon{nullptr, nullptr};   // [0] off, [1] on
};

}  // namespace fw
