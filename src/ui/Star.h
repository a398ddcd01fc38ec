// Star: one star of the rating popup. "props": {"starIndex": 1..5}; its child "icon" shows
// UI/star_off or UI/star_on.
#pragma once
#include <array>
#include <string>

#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace fw {

class RatingPopup;

class Star : public eng::Node, public eng::Configurable {
public:
    explicit Star(std::string name = "Star");
    const char* TypeName() const override { return "Star"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;

    void OnClickStar();
    void SetLit(bool lit);
    bool Lit() const { return _lit; }
    int StarIndex() const { return _starIndex; }
    void SetRatingPopup(RatingPopup* popup) { _ratingPopup = popup; }

private:
    std::array<const eng::Sprite*, 2> _listStarSprite{nullptr, nullptr};   // [0] unlit, [1] lit
    eng::Image* _icon = nullptr;
    RatingPopup* _ratingPopup = nullptr;
    int _starIndex = 1;
    bool _lit = false;
};

}  // namespace fw
