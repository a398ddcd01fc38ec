// ShopRewardPopup: shows the item and gems of the shop's daily offer under a turning light; its
// claim closes the popup and then runs the shop's completion. Layout: Popups/ShopRewardPopup.
#pragma once
#include <functional>

#include "ui/Popup.h"

namespace eng { class Text; class Image; struct Sprite; }

namespace fw {

class ShopRewardPopup : public Popup {
public:
    explicit ShopRewardPopup(std::string name = "ShopRewardPopup");
    const char* TypeName() const override { return "ShopRewardPopup"; }
    void Awake() override;

    void SetInfoShopRewardPopup(std::function<void()> callback, const eng::Sprite* img, int gem);
    void OnClickClaim();

private:
    eng::Node* _light = nullptr;
    eng::Image* _itemImg = nullptr;
    eng::Text* _gemText = nullptr;
    bool _isFirstLoad = true;
    std::function<void()> _callback;
};

}  // namespace fw
