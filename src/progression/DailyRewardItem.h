// DailyRewardItem: one slot of the seven-day calendar: masked before it is reached, ticked once
// claimed. Its slot number and item come from the layout's props
// {"rewardId": N, "itemType": T, "itemIndex": I}.
// Layout: Prefabs/DailyRewardItem.
#pragma once
#include <nlohmann/json.hpp>

#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"

namespace fw {

class DailyRewardItem : public eng::Node, public eng::Configurable {
public:
    explicit DailyRewardItem(std::string name = "DailyRewardItem") : eng::Node(std::move(name)) {}
    const char* TypeName() const override { return "DailyRewardItem"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;

    void SetInfoDailyRewardItem();
    int RewardId() const { return _rewardId; }
    int ItemType() const { return _itemType; }
    int ItemIndex() const { return _itemIndex; }
    bool IsMaskShown() const;
    bool IsTickShown() const;

private:
    int _rewardId = -1;
    eng::Node* _mask = nullptr;
    eng::Node* _tick = nullptr;
    int _itemType = 0;
    int _itemIndex = 0;
};

}  // namespace fw
