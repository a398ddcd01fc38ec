/*
 * Shows one star as lit or unlit and passes a tap to the RatingPopup that registered itself
 * through SetRatingPopup. Until that call the star ignores taps.
 */
#include "ui/Star.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "ui/RatingPopup.h"

namespace fw {

Star::Star(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("Star.OnClickStar", [this] { OnClickStar(); });
}

void Star::Configure(const nlohmann::json& node) {
    auto props = node.find("props");
    // Without "starIndex" the star keeps the index it has, 1 by default.
    if (props != node.end() && props->is_object()) _starIndex = props->value("starIndex", _starIndex);
}

void Star::Awake() {
    _icon = Require<eng::Image>("icon", "Popups/RatingPopup");
    auto& res = eng::Resources::Get();
    _listStarSprite[0] = res.LoadSprite("UI/star_off");
    _listStarSprite[1] = res.LoadSprite("UI/star_on");
    // Must stay last: SetLit uses the icon and the sprites set above.
    SetLit(false);
}

void Star::SetLit(bool lit) {
    _lit = lit;
    _icon->SetSprite(_listStarSprite[lit ? 1 : 0]);
}

void Star::OnClickStar() {
    // Ignored while the popup opens or closes: a double tap opens the store page once.
    if (!_ratingPopup || !_ratingPopup->IsAllowClick()) return;
    // The stars change before the closing starts.
    _ratingPopup->SetStar(_starIndex);
    _ratingPopup->OnClickClose();
}

}  // namespace fw
