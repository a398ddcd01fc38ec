/*
 * Fills a popup with one item picture and a gem amount, and keeps a callback that runs through the
 * popup's hide when the player claims. It grants nothing itself; the caller's callback does that.
 */
#include "progression/ShopRewardPopup.h"

#include <algorithm>
#include <string>

#include "core/SFXManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tween.h"

namespace fw {

ShopRewardPopup::ShopRewardPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("ShopRewardPopup.OnClickClaim", [this] { OnClickClaim(); });
}

void ShopRewardPopup::Awake() {
    Popup::Awake();
    const std::string what = "Popups/ShopRewardPopup";
    _light = Require<eng::Node>("light", what);
    _itemImg = Require<eng::Image>("itemImg", what);
    _gemText = Require<eng::Text>("gemText", what);
}

void ShopRewardPopup::SetInfoShopRewardPopup(std::function<void()> callback, const eng::Sprite* img, int gem) {
    _callback = std::move(callback);
    if (_isFirstLoad) {
        _isFirstLoad = false;
        // Started once, because the tween never ends and a second one would turn the same node
        // too. Each 3 s loop adds another -180 degrees, so a full turn takes 6 s.
        eng::Tweens::Rotate(*_light, -180.f, 3.f).SetEase(eng::Ease::Linear).SetLoops(-1, eng::LoopType::Incremental);
    }
    _itemImg->SetSprite(img);
    if (img) {
        _itemImg->SetNativeSize();
        // Small item pictures would get lost under the light: fill the centre.
        const eng::Vec2 size = _itemImg->RectSize();
        // The longer side becomes 320: a 160 x 80 picture gets 2 and shows as 320 x 160.
        const float fit = 320.f / std::max(1.f, std::max(size.x, size.y));
        _itemImg->SetLocalScale(eng::Vec3(fit, fit, 1.f));
    }
    _gemText->SetText(std::to_string(gem));
}

void ShopRewardPopup::OnClickClaim() {
    OnClickHide(_callback);
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::ITEM_REWARD, 1.f);
}

}  // namespace fw
