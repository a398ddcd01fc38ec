// IronSourceManager: the game's only contact with the ad-mediation SDK. Initialises it with the
// privacy settings, subscribes to every ad event, keeps one interstitial loaded (retrying after
// 2, 4, ... 64 s of game time), keeps a banner loaded (retried the same way), shows interstitials and rewarded ads for
// AdsManager and hands the outcome back through the callbacks it was given, and forwards every
// impression's revenue to analytics and attribution. Loading starts at its first frame (Start).
#pragma once
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "platform/ads/MediationSdk.h"

namespace fw {

class IronSourceManager : public Singleton<IronSourceManager> {
public:
    explicit IronSourceManager(std::string name = "IronSourceManager");
    ~IronSourceManager() override;
    const char* TypeName() const override { return "IronSourceManager"; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowInterstitial(std::function<void()> callback, bool isCatalogue);
    void ShowReward(std::function<void()> callbackSuccess, std::function<void()> callbackFailed);
    void ShowBanner(bool isShow);
    void AppPause(bool hasFocus);
    void StartAdLoading();

    // The application key, from the build setting FW_APP_KEY.
    static const std::string APP_KEY;

    bool _isShowingAds = false;
    bool _isClickedBanner = false;

    int AdInterRetryAttempt() const { return _adInterRetryAttempt; }
    sdk::MediationSdk* Sdk() const { return _sdk.get(); }
    // Seconds until the next interstitial load after `attempt` consecutive failures.
    static float RetryDelay(int attempt);
    // Where the ads' texts come from (the interface's text table sets it); English without one.
    static void SetAdTextSource(std::function<sdk::AdTexts()> source) { _adTextSource = std::move(source); }

private:
    void LoadInterstitial();
    void LoadBanner();
    void Subscribe();
    void OnImpressionDataReady(const sdk::ImpressionData& data);
    static sdk::AdTexts AdTexts();

    std::unique_ptr<sdk::MediationSdk> _sdk;
    int _adInterRetryAttempt = 0;
    int _adBannerRetryAttempt = 0;
    std::function<void()> _rewardSuccessCallback;
    std::function<void()> _rewardFailedCallback;
    std::function<void()> _interCallback;
    sdk::PrivacySettings _privacy;
    bool _loadingStarted = false;
    bool _overlayPending = false;   // the ad-ready overlay is fading in before an interstitial
    static inline std::function<sdk::AdTexts()> _adTextSource;
};

}  // namespace fw
