/*
 * Opens and closes a sliding panel together with the mask behind it. Both click handlers end in
 * ChangeSettingState, where _settingState says whether the panel is open and _enableToggleSetting
 * blocks changes during a slide. Awake forces the closed state without animation.
 */
#include "ui/ToggleSetting.h"

#include "core/Configs.h"
#include "core/SFXManager.h"
#include "platform/engine/Tween.h"

namespace fw {

ToggleSetting::ToggleSetting(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("ToggleSetting.OnClickSetting", [this] { OnClickSetting(); });
    RegisterHandler("ToggleSetting.OnClickMask", [this] { OnClickMask(); });
}

void ToggleSetting::Awake() {
    _layoutSetting = Require<eng::Node>("layoutSetting", "ToggleSetting");
    _mask = Require<eng::Node>("mask", "ToggleSetting");
    ChangeSettingState(true);
}

void ToggleSetting::OnClickSetting() {
    // The click sounds even when the press is then ignored because the panel is sliding.
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
    ChangeSettingState(false);
}

void ToggleSetting::OnClickMask() {
    // Touching outside closes an open panel the same way its button does.
    if (_settingState) ChangeSettingState(false);
}

void ToggleSetting::ChangeSettingState(bool isForceOff) {
    // This check comes before the forced branch, so a forced close during a slide does nothing
    // either.
    if (!_enableToggleSetting) return;
    if (isForceOff) {
        eng::Tweens::Kill(*_layoutSetting);
        _settingState = false;
        const eng::Vec3 p = _layoutSetting->LocalPosition();
        _layoutSetting->SetLocalPosition({CLOSED_X, 0, p.z});
        _layoutSetting->SetActive(false);
        _enableToggleSetting = true;
        _mask->SetActive(false);
        return;
    }
    // Locked until the slide's completion callback sets it again; a new path that stops the tween
    // early would have to unlock it as well.
    _enableToggleSetting = false;
    eng::Tweens::Kill(*_layoutSetting);
    _settingState = !_settingState;
    // The mask follows the new state at once, so it disappears as soon as closing starts.
    _mask->SetActive(_settingState);
    eng::NodeRef<ToggleSetting> self(this);
    if (_settingState) {
        _layoutSetting->SetActive(true);
        eng::Tweens::MoveX(*_layoutSetting, 0.f, SLIDE_TIME).SetEase(eng::Ease::OutBack).OnComplete([self] {
            if (auto* t = self.Get()) t->_enableToggleSetting = true;
        });
    } else {
        eng::Tweens::MoveX(*_layoutSetting, CLOSED_X, SLIDE_TIME).SetEase(eng::Ease::OutSine).OnComplete([self] {
            if (auto* t = self.Get()) {
                // Hidden only after the slide, so the panel stays visible on its way out.
                t->_layoutSetting->SetActive(false);
                t->_enableToggleSetting = true;
            }
        });
    }
}

}  // namespace fw
