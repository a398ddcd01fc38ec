#include "modes/RecommendItem.h"

#include <algorithm>

#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"

namespace fw {

void RecommendItem::Awake() { _img = Require<eng::Image>("img", "Prefabs/RecommendItem"); }

void RecommendItem::SetInfoRecommendItem(const eng::Sprite* img) {
    _img->SetSprite(img);
    if (!img) return;
    _img->SetNativeSize();
    // Native size, shrunk uniformly when the picture is larger than the item's cell inside the
    // frame's border; the frame then hugs the picture, so no frame shows beyond it.
    constexpr float kBorder = 8.f;
    eng::Vec2 cell = RectSize();
    float s = 1.f;
    if (img->width > 0 && img->height > 0) {
        s = std::min({1.f, (cell.x - 2 * kBorder) / static_cast<float>(img->width),
                      (cell.y - 2 * kBorder) / static_cast<float>(img->height)});
    }
    _img->SetLocalScale({s, s, 1});
    if (auto* card = FindAs<eng::Image>("card"))
        card->SetSize({img->width * s + 2 * kBorder, img->height * s + 2 * kBorder});
}

}  // namespace fw
