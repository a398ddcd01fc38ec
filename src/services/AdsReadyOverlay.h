// AdsReadyOverlay: the overlay that fades in while an interstitial is on its way (the game's
// persistent canvas draws it). The ad service looks the live one up; with none the ad shows at once.
#pragma once
#include <functional>

namespace fw {

class AdsReadyOverlay {
public:
    // The live overlay, or null.
    static AdsReadyOverlay* Live();

    // Shows the overlay and calls back once its logo has faded in.
    virtual void ShowAdsReady(std::function<void()> callback) = 0;
    virtual void HideAdsReady() = 0;
    virtual bool IsAdsReadyShown() const = 0;

protected:
    ~AdsReadyOverlay() = default;
};

}  // namespace fw
