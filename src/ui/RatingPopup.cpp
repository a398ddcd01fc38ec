/*
 * Finds the Star nodes below the popup and lights them by index. Awake gives each star a pointer
 * back to the popup; a tap then runs from Star::OnClickStar to SetStar and on to OnClickClose.
 */
#include "ui/RatingPopup.h"

#include <functional>

#include "core/Configs.h"
#include "core/SFXManager.h"
#include "platform/engine/Engine.h"
#include "services/AdsManager.h"
#include "ui/Star.h"

namespace fw {

RatingPopup::RatingPopup(std::string name) : Popup(std::move(name)) {
    RegisterHandler("RatingPopup.OnClickClose", [this] { OnClickClose(); });
}

void RatingPopup::Awake() {
    Popup::Awake();
    // Cleared first so that a second Awake would not list the stars twice.
    _listStars.clear();
    std::function<void(eng::Node&)> collect = [&](eng::Node& n) {
        for (const auto& c : n.Children()) {
            if (auto* s = dynamic_cast<Star*>(c.get())) _listStars.push_back(s);
            collect(*c);
        }
    };
    collect(*this);
    for (auto* s : _listStars) s->SetRatingPopup(this);
}

// Star indexes start at 1, so 0 turns every star off.
void RatingPopup::SetUpRatingPopup() { SetStar(0); }

void RatingPopup::SetStar(int index) {
    // SetStar(3) lights stars 1 to 3 and darkens 4 and 5.
    for (auto* s : _listStars) s->SetLit(s->StarIndex() <= index);
    if (index == 5) {
        // Coming back from the store is not a return that earns an interstitial.
        if (auto* ads = AdsManager::Instance()) ads->_isRating = true;
        eng::Engine::Current().OpenURL(STORE_URL);
    }
}

void RatingPopup::OnClickClose() {
    OnClickHide(nullptr);
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
}

}  // namespace fw
