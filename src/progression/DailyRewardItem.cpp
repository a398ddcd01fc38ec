/*
 * Shows one reward slot as locked, open or claimed by comparing its id with the user's claim
 * count; Awake must have found both overlay nodes first.
 */
#include "progression/DailyRewardItem.h"

#include "core/UserData.h"

namespace fw {

void DailyRewardItem::Configure(const nlohmann::json& node) {
    if (auto props = node.find("props"); props != node.end()) {
        _rewardId = props->value("rewardId", _rewardId);
        _itemType = props->value("itemType", _itemType);
        _itemIndex = props->value("itemIndex", _itemIndex);
    }
}

void DailyRewardItem::Awake() {
    _mask = Require<eng::Node>("mask", "Prefabs/DailyRewardItem");
    _tick = Require<eng::Node>("tick", "Prefabs/DailyRewardItem");
}

void DailyRewardItem::SetInfoDailyRewardItem() {
    auto* user = UserData::Instance();
    const int count = user ? user->DailyRewardCount() : 0;
    // With a count of 2, slot 3 is masked, slot 1 is ticked, and slot 2, the next to claim, shows
    // neither.
    _mask->SetActive(count < _rewardId);
    _tick->SetActive(count > _rewardId);
}

bool DailyRewardItem::IsMaskShown() const { return _mask->ActiveSelf(); }
bool DailyRewardItem::IsTickShown() const { return _tick->ActiveSelf(); }

}  // namespace fw
