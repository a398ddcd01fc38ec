// AdsManager: the only door through which game code asks for ads and sends attribution events.
// Paces interstitials (a minimum interval of play, a skipped first request, one on return to the
// app), hands rewarded requests straight to IronSourceManager, shows or hides the banner, and
// forwards attribution events and ad revenue. The interstitial callback always runs exactly once:
// at once when no ad is shown, otherwise after the ad has closed or failed to show.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/attribution/AttributionSdk.h"

namespace fw {

class AdsManager : public Singleton<AdsManager> {
public:
    explicit AdsManager(std::string name = "AdsManager");
    ~AdsManager() override;
    const char* TypeName() const override { return "AdsManager"; }
    void Awake() override;
    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

    void ShowInterAds(std::function<void()> callback, bool isResume = false, bool isCatalogue = false);
    void ShowRewardAds(std::function<void()> callbackSuccess, std::function<void()> callbackFailed);
    void ShowBannerAds(bool isShow);
    void PushEvent(const std::string& eventName);
    void PushEvent(const std::string& eventName, const std::string& parameter, const std::string& value);
    void PushEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValue);
    void LogAdRevenue(const std::string& adsNetwork, sdk::MediationNetwork networkType, double revenue,
                      const std::string& currency, const std::map<std::string, std::string>& dictionary);
    // The app focus notification (the engine's focus listener calls it).
    void OnApplicationFocus(bool hasFocus);

    bool _isRating = false;

    float TimeInter() const { return static_cast<float>(_timeInter); }
    bool IsSkipAds() const { return _isSkipAds; }
    bool IsFirstFocus() const { return _isFirstFocus; }
    sdk::AttributionSdk* Attribution() const { return _attribution.get(); }

private:
    // Seconds of play since the last attempt. Summed in double: 1,500 float steps of 1/60 s fall
    // short of 25 s, and a request at 25 s must pass.
    double _timeInter = 0;
    bool _isFirstFocus = false;
    bool _isSkipAds = true;
    bool _inBackground = false;
    int _focusListener = 0;
    std::unique_ptr<sdk::AttributionSdk> _attribution;
};

}  // namespace fw
