// Stand-in for the ad-mediation SDK and one ad network's privacy SDK. It behaves like the real
// service does for the game: interstitials load after a short time (or fail, per ads.json), a
// shown ad is a real house ad drawn on the engine's overlay root, the rewarded ad reports its
// availability by itself, and a banner strip sits at the top of the screen.
//
// Events are queued and delivered on the main thread from the frame loop (a driver node under
// the overlay root pumps the queue each frame), never from inside the call that caused them.
//
// House ads (buttons the automation can tap):
//   "AdOverlay.OnClickClose"  closes the interstitial (active after 2 s) or the rewarded ad
//                             (at any time; before its 5 s countdown ends it gives no reward)
//   "AdBanner.OnClickBanner"  the banner: clicked, then left-application
//
// ads.json in the data folder (optional; unreadable → one warning line and these defaults):
//   {"interstitial_fill": true, "rewarded_fill": true, "banner_fill": true,
//    "interstitial_load_failures": 0,        // the first N interstitial loads fail
//    "rewarded_order": "rewarded_first",     // or "closed_first": order of the two end events
//    "rewarded_show_fails": false,           // true: an available rewarded ad fails to show
//    "load_seconds": 1.0,                    // load time of every ad (real seconds)
//    "impression_revenue": 0.0042,           // US dollars; null gives impressions without revenue
//    "auto_close_seconds": 0}                // > 0: a shown ad closes itself after that long
//   sdk::MediationSdk ads(engine, dataDir);
//   ads.SetListener(listener);  ads.Init(appKey);  ads.LoadInterstitial();
#pragma once
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Node.h"

namespace eng { class Engine; }

namespace sdk {

struct AdInfo {
    std::string adNetwork = "house";
    std::string adUnit;              // "interstitial", "rewarded_video", "banner"
    std::string instanceName = "Fernwhistle House";
};

struct AdError {
    int code = 0;
    std::string description;
};

struct Placement {
    std::string name = "DefaultRewardedVideo", rewardName = "Virtual Item";
    int rewardAmount = 1;
};

// One ad impression, as the mediation service reports it.
struct ImpressionData {
    std::optional<double> revenue;   // US dollars
    std::string adNetwork, instanceName, instanceId, adUnit, country = "US", placement;
    bool Empty() const { return adNetwork.empty() && adUnit.empty() && !revenue; }
};

enum class BannerPosition { Top, Bottom };
struct BannerSize {
    std::string description = "SMART";
    bool adaptive = false;
    static BannerSize Smart() { return {}; }
    void SetAdaptive(bool a) { adaptive = a; }
};

// The ad network's privacy record: each an optional bool.
struct PrivacySettings {
    std::optional<bool> userConsent, ageRestrictedUser, doNotSell;
};

struct Listener {
    std::function<void()> onInitCompleted;
    std::function<void(const ImpressionData&)> onImpressionDataReady;
    // Interstitial.
    std::function<void(const AdInfo&)> onInterstitialReady, onInterstitialOpened, onInterstitialClicked,
        onInterstitialShowSucceeded, onInterstitialClosed;
    std::function<void(const AdError&)> onInterstitialLoadFailed;
    std::function<void(const AdError&, const AdInfo&)> onInterstitialShowFailed;
    // Rewarded.
    std::function<void(const AdInfo&)> onRewardedOpened, onRewardedClosed, onRewardedAvailable;
    std::function<void()> onRewardedUnavailable;
    std::function<void(const AdError&, const AdInfo&)> onRewardedShowFailed;
    std::function<void(const Placement&, const AdInfo&)> onRewardedRewarded, onRewardedClicked;
    // Banner.
    std::function<void(const AdInfo&)> onBannerLoaded, onBannerClicked, onBannerScreenPresented,
        onBannerScreenDismissed, onBannerLeftApplication;
    std::function<void(const AdError&)> onBannerLoadFailed;
};

struct AdsBehaviour {
    bool interstitialFill = true, rewardedFill = true, bannerFill = true;
    int interstitialLoadFailures = 0;
    bool closedFirst = false;
    bool rewardedShowFails = false;
    double loadSeconds = 1.0;
    std::optional<double> impressionRevenue = 0.0042;
    double autoCloseSeconds = 0;
    // Reads <dataDir>/ads.json; a missing file gives the defaults quietly, a bad one with a warning.
    static AdsBehaviour Load(const std::string& dataDir);
};

// The texts the stand-in ads show; the game hands them over in the player's language.
struct AdTexts {
    std::string banner = "Fernwhistle · new outfits every day";
    std::string tag = "Ad";
    std::string rewardedTitle = "Watch to earn your reward";
    std::string interstitialTitle = "New outfits every day";
    std::string body = "Dress up, win fashion battles and collect every outfit!";
    std::string cta = "Play now";
    std::string countdown = "Reward in {n}";   // {n}: the seconds left
    std::string earned = "Reward earned!";
};

class MediationSdk {
public:
    MediationSdk(eng::Engine& engine, const std::string& dataDir);
    ~MediationSdk();
    MediationSdk(const MediationSdk&) = delete;
    MediationSdk& operator=(const MediationSdk&) = delete;

    std::string PluginVersion() const { return "7.9.0-standin"; }
    void ValidateIntegration();
    void SetConsent(bool consent);
    void SetMetaData(const std::string& key, const std::string& value);
    void Init(const std::string& appKey);
    void SetListener(Listener l) { listener_ = std::move(l); }
    void ShouldTrackNetworkState(bool track);
    void OnApplicationPause(bool paused);

    void LoadInterstitial();
    bool IsInterstitialReady() const { return interReady_; }
    void ShowInterstitial();
    bool IsRewardedVideoAvailable() const { return rewardedAvailable_; }
    void ShowRewardedVideo();
    void LoadBanner(BannerSize size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();

    // The ad network's privacy SDK.
    void SetPrivacyMetaData(const PrivacySettings& p) { privacy_ = p; }
    const PrivacySettings& Privacy() const { return privacy_; }

    // For tests and tools.
    const AdsBehaviour& Behaviour() const { return behaviour_; }
    void SetBehaviour(const AdsBehaviour& b) { behaviour_ = b; }
    // Texts for the next ad; a banner already up shows them at once.
    void SetTexts(const AdTexts& t);
    const AdTexts& Texts() const { return texts_; }
    const std::string& AppKey() const { return appKey_; }
    bool Initialized() const { return initialized_; }
    bool Paused() const { return paused_; }
    bool Consent() const { return consent_; }
    std::string MetaData(const std::string& key) const;
    bool ShowingAd() const { return showing_ != Showing::None; }
    bool BannerVisible() const;
    int InterstitialLoads() const { return interLoads_; }
    int BannerLoads() const { return bannerLoads_; }
    // Called each frame by the driver node: timers, the ad on screen, then the event queue.
    void Tick(float realDt);
    void CloseAd();       // the close button
    void ClickBanner();   // the banner

private:
    enum class Showing { None, Interstitial, Rewarded };
    struct Timer {
        double at;
        std::function<void()> fn;
    };
    void Queue(std::function<void()> fn) {
        EnsureDriver();
        events_.push_back(std::move(fn));
    }
    void After(double seconds, std::function<void()> fn) {
        EnsureDriver();
        timers_.push_back({clock_ + seconds, std::move(fn)});
    }
    void EnsureDriver();   // the pump comes back if someone cleared the overlay root
    void BuildAd(bool rewarded);
    void ImpressionFor(const std::string& adUnit);
    void ScheduleRewardedReload();

    eng::Engine& engine_;
    std::string dataDir_;
    AdsBehaviour behaviour_;
    AdTexts texts_;
    Listener listener_;
    std::string appKey_;
    bool initialized_ = false, consent_ = false, paused_ = false, trackNetwork_ = false;
    std::vector<std::pair<std::string, std::string>> meta_;
    PrivacySettings privacy_;
    bool interLoading_ = false, interReady_ = false, rewardedAvailable_ = false;
    int interLoads_ = 0, failuresLeft_ = 0, bannerLoads_ = 0;
    bool bannerLoaded_ = false, bannerWanted_ = false;
    Showing showing_ = Showing::None;
    double shownFor_ = 0;
    double clock_ = 0;
    std::vector<Timer> timers_;
    std::deque<std::function<void()>> events_;
    eng::NodeRef<eng::Node> driver_, ad_, banner_;
};

}  // namespace sdk
