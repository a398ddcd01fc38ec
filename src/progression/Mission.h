// Mission: one entry of the mission list: threshold, reward, hidden or revealed outfit picture,
// claim button and claimed mark. Its threshold, reward and index come from Tables/missions.
// Layout: Prefabs/Mission (root type "Mission"), props {"missionIndex": N}.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"

namespace eng { class Text; class Image; class Button; struct Sprite; }

namespace fw {

class MissionPopup;

class Mission : public eng::Node, public eng::Configurable {
public:
    explicit Mission(std::string name = "Mission");
    const char* TypeName() const override { return "Mission"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;
    void Start() override;

    void CheckMission();
    void OnClickReward();
    void OnClickDressUp() {}

    int MissionRequired() const { return _missionRequired; }
    int MissionReward() const { return _missionReward; }
    int MissionIndex() const { return _missionIndex; }
    // Sets index, threshold and reward (the list fills them from the mission table).
    void SetMission(int index, int required, int reward);
    void SetMissionPopup(MissionPopup* popup) { _missionPopup = popup; }
    // The outfit's picture, drawn dark while hidden.
    void SetPicture(const eng::Sprite* sprite);

    bool IsClaimedShown() const;
    bool IsRevealed() const;
    bool IsClaimShown() const;
    bool IsClaimInteractable() const;
    eng::Button* RewardBtn() const { return _rewardBtn; }

private:
    void Bind();
    void SetClaimable(bool claimable);
    void Complete(const std::vector<std::string>& dollData);

    MissionPopup* _missionPopup = nullptr;
    int _missionIndex = 0;
    eng::Button* _rewardBtn = nullptr;
    std::vector<eng::Node*> _listBtn;
    eng::Node* _claimed = nullptr;
    eng::Image* _dollImg[2] = {nullptr, nullptr};
    eng::Text* _gemText = nullptr;
    eng::Text* _heartText = nullptr;
    int _missionRequired = 0;
    int _missionReward = 0;
    eng::Node* _unknow = nullptr;
};

}  // namespace fw
