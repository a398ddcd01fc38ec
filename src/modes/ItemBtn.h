// ItemBtn: one wardrobe item in the item list. Shows the item picture, an ad icon on a
// reward-locked item and a lock on a mission- or calendar-locked one. A tap puts an owned item on
// the doll, explains a lock (toasts 51 / 65), or offers the unlock by ad or 400 gems.
#pragma once
#include <string>

#include "core/Configs.h"
#include "platform/engine/Node.h"

namespace eng { class Image; struct Sprite; }

namespace fw {

class DollController;

class ItemBtn : public eng::Node {
public:
    explicit ItemBtn(std::string name = "ItemBtn");
    const char* TypeName() const override { return "ItemBtn"; }
    void Awake() override;

    void SetInfoItemBtn(DollController* dollController, bool isNone, const eng::Sprite* img,
                        const std::string& skinName, Configs::ITEM_TYPE itemType);
    // Reward and lock state from the category's stored states: the ad icon and the lock.
    void CheckState();
    void ShowAdsIcon(bool isShow);
    void ShowLockIcon(bool isShow);
    void OnClickBtn();
    void ChooseItem();
    void Rewarded();
    std::string SkinLink() const;
    void SetBgChosen(bool isChoose);

    // Price of a reward-locked item in gems.
    static constexpr int UNLOCK_PRICE = 400;

    // ---- read by tests
    bool IsChosen() const;
    bool IsReward() const { return _isReward; }
    bool IsLockedMission() const { return _isLockedMission; }
    bool IsLockedDailyReward() const { return _isLockedDailyReward; }
    bool IsNone() const { return _isNone; }
    int ItemIndex() const { return _itemIndex; }
    const std::string& SkinName() const { return _skinName; }
    Configs::ITEM_TYPE ItemType() const { return _itemType; }
    eng::Node* AdsIcon() const { return _adsIcon; }
    eng::Node* Lock() const { return _lock; }

private:
    eng::Image* _img = nullptr;
    eng::Node* _bgChosen = nullptr;
    eng::Node* _borderChosen = nullptr;
    eng::Node* _adsIcon = nullptr;
    eng::Node* _lock = nullptr;
    Configs::ITEM_TYPE _itemType = Configs::SKIN;
    bool _isNone = false;
    std::string _skinName;
    DollController* _dollController = nullptr;
    bool _isReward = false;
    bool _isLockedMission = false;
    bool _isLockedDailyReward = false;
    int _itemIndex = -1;
};

}  // namespace fw
