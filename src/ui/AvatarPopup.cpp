/*
 * Shows the current avatar and a list of buttons to choose another. Opening it refreshes the
 * picture, and the first opening with DataCenter present fills the content node with one AvatarBtn
 * per listed avatar. Later openings reuse those buttons.
 */
#include "ui/AvatarPopup.h"

#include "core/Configs.h"
#include "core/DataCenter.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "ui/AvatarBtn.h"

namespace fw {

AvatarPopup::AvatarPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("AvatarPopup.OnClickBack", [this] { OnClickBack(); });
}

void AvatarPopup::Awake() {
    Popup::Awake();
    _currentProfileAvatar = Require<eng::Image>("currentProfileAvatar", "Popups/AvatarPopup");
    _content = Require<eng::Node>("content", "Popups/AvatarPopup");
}

void AvatarPopup::SetAvatar() {
    auto* dc = DataCenter::Instance();
    auto* user = UserData::Instance();
    if (!dc || !user) return;
    // An index without a sprite leaves the previous picture in place.
    if (const eng::Sprite* avatar = dc->GetAvatar(user->CurrentAvatarIndex())) _currentProfileAvatar->SetSprite(avatar);
}

void AvatarPopup::ShowAvatarPopup() {
    SetAvatar();
    if (_content->ChildCount() > 0) return;   // built once per run
    auto* dc = DataCenter::Instance();
    if (!dc) return;
    for (int i = 0; i < static_cast<int>(dc->_listAvatar.size()); ++i) {
        auto* btn = eng::Layouts::InstantiateAs<AvatarBtn>(dc->_avatarBtn_Pref, *_content);
        // The list position becomes the button's index, the number UserData stores on a click, so
        // reordering the list changes which avatar a stored index means.
        btn->SetInfoAvatarBtn(dc->_listAvatar[i], i);
    }
}

void AvatarPopup::OnClickBack() {
    OnClickHide(nullptr);
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

}  // namespace fw
