/*
 * Lets the player pick one avatar: a click stores the button's index in UserData, refreshes both
 * popups' pictures and then has the event manager update the ticks. Each button decides its own
 * tick by comparing its index with the stored one.
 */
#include "ui/AvatarBtn.h"

#include "core/EventManager.h"
#include "core/UserData.h"
#include "platform/engine/Image.h"
#include "ui/AvatarPopup.h"
#include "ui/ProfilePopup.h"
#include "ui/UIManager.h"

namespace fw {

AvatarBtn::AvatarBtn(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("AvatarBtn.OnClickAvatarBtn", [this] { OnClickAvatarBtn(); });
}

void AvatarBtn::Awake() {
    _avatar = Require<eng::Image>("avatar", "Prefabs/AvatarBtn");
    _tick = Require<eng::Node>("tick", "Prefabs/AvatarBtn");
}

void AvatarBtn::Start() {
    if (auto* events = EventManager::Instance()) events->AddCheckTick([this] { CheckTick(); }, this);
}

void AvatarBtn::SetInfoAvatarBtn(const eng::Sprite* avatar, int index) {
    // Needs the child nodes found in Awake, so Awake must have run first.
    _avatar->SetSprite(avatar);
    _index = index;
    CheckTick();
}

void AvatarBtn::CheckTick() {
    auto* user = UserData::Instance();
    // Without user data the tick is hidden.
    _tick->SetActive(user && _index == user->CurrentAvatarIndex());
}

void AvatarBtn::OnClickAvatarBtn() {
    auto* user = UserData::Instance();
    if (!user || _index == user->CurrentAvatarIndex()) return;
    // Stored first, because the refreshes below read the index back from UserData.
    user->SetCurrentAvatarIndex(_index);
    if (auto* ui = UIManager::Instance()) {
        if (auto* p = ui->GetAvatarPopup()) p->SetAvatar();
        if (auto* p = ui->GetProfilePopup()) p->SetAvatar();
    }
    if (auto* events = EventManager::Instance()) events->CheckTickAvatarBtn();
}

}  // namespace fw
