/*
 * Shows one entry as locked, claimable or claimed and carries a claim through to the saved
 * progress. CheckMission works the state out afresh from the heart count and the mission string in
 * UserData, so no copy of it is kept here. A claim starts in OnClickReward, which hands the outfit
 * and a callback to the reward popup; the callback runs Complete, which stores the mark, unlocks
 * the items and calls CheckMission again. SetMission and SetPicture may run before Awake because
 * both bind the child nodes first.
 */
#include "progression/Mission.h"

#include <string>

#include "core/DataCenter.h"
#include "core/UserData.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "ui/UIManager.h"

namespace fw {

Mission::Mission(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("Mission.OnClickReward", [this] { OnClickReward(); });
    RegisterHandler("Mission.OnClickDressUp", [this] { OnClickDressUp(); });
}

// A key absent from props leaves the field at its current value, so a layout may give only some of
// them.
void Mission::Configure(const nlohmann::json& node) {
    if (auto props = node.find("props"); props != node.end()) {
        _missionIndex = props->value("missionIndex", _missionIndex);
        _missionRequired = props->value("missionRequired", _missionRequired);
        _missionReward = props->value("missionReward", _missionReward);
    }
}

void Mission::Awake() { Bind(); }

// The list fills its entries while it is itself waking up, before their own Awake has run.
void Mission::Bind() {
    // The button doubles as the sign that binding is done, so a second call returns at once.
    if (_rewardBtn) return;
    const std::string what = "Prefabs/Mission";
    _rewardBtn = Require<eng::Button>("rewardBtn", what);
    _listBtn = {Require<eng::Node>("claimBtnHolder", what)};
    _claimed = Require<eng::Node>("claimed", what);
    _dollImg[0] = Require<eng::Image>("dollImg0", what);
    _dollImg[1] = Require<eng::Image>("dollImg1", what);
    _gemText = Require<eng::Text>("gemText", what);
    _heartText = Require<eng::Text>("heartText", what);
    _unknow = Require<eng::Node>("unknow", what);
}

// Needed for numbers that came through Configure, which sets the fields but not the texts.
void Mission::Start() {
    _gemText->SetText(std::to_string(_missionReward));
    _heartText->SetText(std::to_string(_missionRequired));
}

void Mission::SetMission(int index, int required, int reward) {
    Bind();
    _missionIndex = index;
    _missionRequired = required;
    _missionReward = reward;
    _gemText->SetText(std::to_string(_missionReward));
    _heartText->SetText(std::to_string(_missionRequired));
}

void Mission::CheckMission() {
    // Cleared first because only the claimed branch below turns it on, and an earlier check may
    // have left it showing.
    _claimed->SetActive(false);
    if (UserData::GetHeart() < _missionRequired) {
        _dollImg[0]->SetActive(true);
        _unknow->SetActive(true);
        _dollImg[1]->SetActive(false);
        _listBtn[0]->SetActive(true);
        SetClaimable(false);
        return;
    }
    _dollImg[1]->SetActive(true);
    _dollImg[0]->SetActive(false);
    _unknow->SetActive(false);
    const std::string data = UserData::Instance() ? UserData::Get().MissionData() : std::string();
    // Each mission has one character, '0' meaning not yet claimed. With "010", index 0 can be
    // claimed and index 1 is done. An index past the end counts as claimed, so an empty string
    // offers no reward.
    const bool unclaimed = _missionIndex >= 0 && static_cast<size_t>(_missionIndex) < data.size() &&
                           data[static_cast<size_t>(_missionIndex)] == '0';
    if (unclaimed) {
        _listBtn[0]->SetActive(true);
        SetClaimable(true);
    } else {
        _listBtn[0]->SetActive(false);
        _claimed->SetActive(true);
    }
}

void Mission::SetPicture(const eng::Sprite* sprite) {
    if (!sprite) return;
    Bind();
    // Both images get the same sprite and only the first is tinted; CheckMission decides which of
    // the two is visible.
    for (eng::Image* img : _dollImg) {
        img->SetSprite(sprite);
        img->SetPreserveAspect(true);
    }
    _dollImg[0]->SetColor({0.42f, 0.32f, 0.5f, 0.9f});
}

void Mission::SetClaimable(bool claimable) {
    _rewardBtn->SetInteractable(claimable);
    // A locked claim is plainly not a button to press: the grey face instead of the green one,
    // faded, with a faded label.
    _rewardBtn->SetSprite(eng::Resources::Get().LoadSprite(claimable ? "UI/btn_green" : "UI/btn_secondary"));
    _rewardBtn->SetColor(claimable ? eng::Color{1, 1, 1, 1} : eng::Color{0.8f, 0.78f, 0.82f, 0.6f});
    for (const auto& child : _rewardBtn->Children()) child->SetAlpha(claimable ? 1.f : 0.55f);
}

bool Mission::IsClaimedShown() const { return _claimed->ActiveSelf(); }
bool Mission::IsRevealed() const { return _dollImg[1]->ActiveSelf(); }
bool Mission::IsClaimShown() const { return _listBtn[0]->ActiveSelf(); }
bool Mission::IsClaimInteractable() const { return _rewardBtn->Interactable(); }

void Mission::OnClickReward() {
    auto* data = DataCenter::Instance();
    if (!data || _missionIndex < 0 || static_cast<size_t>(_missionIndex) >= data->_missionSkinData.size()) return;
    std::vector<std::string> dollData =
        UserData::ConvertStringToListSkinData(data->_missionSkinData[static_cast<size_t>(_missionIndex)]);
    // The popup answers later, when this entry may be gone, so the callback holds a NodeRef and
    // tests it before use.
    eng::NodeRef<Mission> self(this);
    if (auto* ui = UIManager::Instance())
        ui->ShowMissionRewardPopup(_missionReward, dollData, [self, dollData] {
            if (auto* mission = self.Get()) mission->Complete(dollData);
        });
}

void Mission::Complete(const std::vector<std::string>& dollData) {
    auto* user = UserData::Instance();
    if (!user) return;
    std::string data = user->MissionData();
    if (_missionIndex >= 0 && static_cast<size_t>(_missionIndex) < data.size()) {
        // With index 2, "0000" becomes "0010"; the edited copy is then stored back whole.
        data[static_cast<size_t>(_missionIndex)] = '1';
        user->SetMissionData(data);
    }
    user->UnlockItem(dollData);
    // Has to follow the write above, since it rereads the string to switch the entry to its
    // claimed mark.
    CheckMission();
}

}  // namespace fw
