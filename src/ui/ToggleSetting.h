// ToggleSetting: an expanding settings panel placed in a screen's layout. Its button
// ("ToggleSetting.OnClickSetting") slides the panel ("layoutSetting") in from x −245 or back;
// presses while it slides are ignored. "mask" is shown while the panel is open and closes it
// when touched ("ToggleSetting.OnClickMask").
#pragma once
#include <string>

#include "platform/engine/Node.h"

namespace fw {

class ToggleSetting : public eng::Node {
public:
    explicit ToggleSetting(std::string name = "ToggleSetting");
    const char* TypeName() const override { return "ToggleSetting"; }
    void Awake() override;

    void OnClickSetting();
    void OnClickMask();
    void ChangeSettingState(bool isForceOff);

    bool SettingState() const { return _settingState; }
    bool EnableToggleSetting() const { return _enableToggleSetting; }
    eng::Node* LayoutSetting() const { return _layoutSetting; }
    eng::Node* Mask() const { return _mask; }

    static constexpr float CLOSED_X = -245.f;
    static constexpr float SLIDE_TIME = 0.4f;

private:
    eng::Node* _layoutSetting = nullptr;
    eng::Node* _mask = nullptr;
    bool _enableToggleSetting = true;
    bool _settingState = false;
};

}  // namespace fw
