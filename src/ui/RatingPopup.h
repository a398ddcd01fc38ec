// RatingPopup: five stars. Any star lights the stars up to it and closes the popup; five stars
// also tell the ad pacing that the player is off to the store and open the store page.
#pragma once
#include <string>
#include <vector>

#include "ui/Popup.h"

namespace fw {

class Star;

class RatingPopup : public Popup {
public:
    explicit RatingPopup(std::string name = "RatingPopup");
    const char* TypeName() const override { return "RatingPopup"; }
    void Awake() override;

    void SetUpRatingPopup();
    void SetStar(int index);
    void OnClickClose();

    const std::vector<Star*>& ListStars() const { return _listStars; }

    static constexpr const char* STORE_URL = "market://details?id=com.tallowmere.fernwhistle";

private:
    std::vector<Star*> _listStars;
};

}  // namespace fw
