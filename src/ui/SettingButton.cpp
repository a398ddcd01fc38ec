/*
 * Switches one stored flag, music or sound, and shows it with a pair of icons. Configure picks the
 * flag, Awake finds the icons, and CheckState reads the flag back from UserData, so the button
 * keeps no copy that could go stale. Awake has to come before OnEnable, since ShowIcons uses both
 * icons unchecked.
 */
#include "ui/SettingButton.h"

#include <nlohmann/json.hpp>

#include "core/SFXManager.h"
#include "core/SceneFlow.h"
#include "core/UserData.h"

namespace fw {

SettingButton::SettingButton(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("SettingButton.OnClickBtn", [this] { OnClickBtn(); });
}

void SettingButton::Configure(const nlohmann::json& node) {
    auto props = node.find("props");
    if (props != node.end() && props->is_object()) {
        // Any number other than SOUND, or a missing "state", selects MUSIC. Without a "props"
        // object the member keeps its value.
        state = props->value("state", 0) == static_cast<int>(Configs::SOUND) ? Configs::SOUND : Configs::MUSIC;
    }
}

void SettingButton::Awake() {
    _listIcon[0] = Require<eng::Node>("iconOff", "Popups/SettingPopup");
    _listIcon[1] = Require<eng::Node>("iconOn", "Popups/SettingPopup");
}

void SettingButton::OnEnable() { CheckState(); }

void SettingButton::ShowIcons(bool on) {
    _listIcon[0]->SetActive(!on);
    _listIcon[1]->SetActive(on);
}

void SettingButton::CheckState() {
    auto* user = UserData::Instance();
    if (!user) return;
    ShowIcons(state == Configs::MUSIC ? user->IsMusic() : user->IsSound());
}

void SettingButton::OnClickBtn() {
    auto* user = UserData::Instance();
    if (!user) return;
    if (state == Configs::SOUND) {
        user->SetIsSound(!user->IsSound());
        CheckState();
    } else {
        user->SetIsMusic(!user->IsMusic());
        CheckState();
        // Used when no scene view is current; otherwise the view names the music that fits it.
        auto type = Configs::MUSIC_TYPE::HOME_DRESS_UP;
        if (auto* view = SceneFlow::Current()) type = view->MusicType();
        // Called for both directions of the switch, after the new flag is stored.
        if (auto* sfx = SFXManager::Instance()) sfx->PlayMusic(type);
    }
    // After the switch: silent when sound has just been turned off.
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

}  // namespace fw
