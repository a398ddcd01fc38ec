/*
 * Turns a press on a pose button into a highlight and a pose change. Configure stores the index
 * and icon path, which Awake needs when it loads the picture and looks up the highlight nodes. A
 * press lights this button, then passes its index and itself to the studio.
 */
#include "photo/PoseBtn.h"

#include "photo/PhotoShoot.h"
#include "platform/engine/Resources.h"

namespace fw {

PoseBtn::PoseBtn(std::string name) : eng::Button(std::move(name)) {
    RegisterHandler("PoseBtn.OnClickPoseBtn", [this] { OnClickPoseBtn(); });
    SetHandler("PoseBtn.OnClickPoseBtn");
}

void PoseBtn::Configure(const nlohmann::json& node) {
    if (auto props = node.find("props"); props != node.end()) {
        _poseIndex = props->value("poseIndex", _poseIndex);
        _iconPath = props->value("icon", std::string());
    }
}

void PoseBtn::Awake() {
    _bgChosen = Require<eng::Node>("bgChosen", "Prefabs/PoseBtn");
    _borderChosen = Require<eng::Node>("borderChosen", "Prefabs/PoseBtn");
    if (!_iconPath.empty()) {
        if (auto* icon = FindAs<eng::Image>("poseIcon")) icon->SetSprite(eng::Resources::Get().LoadSprite(_iconPath));
    }
    // Stops at the nearest PhotoShoot ancestor; without one the pointer stays null and a press
    // only highlights the button.
    for (eng::Node* n = Parent(); n && !_photoShoot; n = n->Parent()) _photoShoot = dynamic_cast<PhotoShoot*>(n);
}

void PoseBtn::OnClickPoseBtn() {
    SetBgChosen(true);
    if (_photoShoot) {
        _photoShoot->ChangePose(_poseIndex);
        _photoShoot->CheckPoseBtn(this);
    }
}

void PoseBtn::SetBgChosen(bool isChosen) {
    _bgChosen->SetActive(isChosen);
    _borderChosen->SetActive(isChosen);
}

bool PoseBtn::IsChosen() const { return _bgChosen->ActiveSelf(); }

}  // namespace fw
