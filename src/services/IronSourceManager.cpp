/*
 * Connects the game to the mediation SDK: show requests go in, and SDK events come back through
 * one listener. Awake sets privacy, initialises the SDK and subscribes; Start begins the two load
 * cycles, which the listener keeps going through delayed retries and a reload after each closed
 * interstitial. A show method parks the caller's callbacks in member slots, and the closing,
 * failure or reward event empties the slot before calling. Events look the manager up by id, so a
 * late one finds null after its destruction.
 */
#include "services/IronSourceManager.h"

#include <algorithm>
#include <cmath>

#include "core/UserData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Routine.h"
#include "services/AdsManager.h"
#include "services/AdsReadyOverlay.h"
#include "services/FirebaseManager.h"

#ifndef FW_APP_KEY
#error "FW_APP_KEY (the mediation application key) comes from the build settings"
#endif

namespace fw {

const std::string IronSourceManager::APP_KEY = FW_APP_KEY;

namespace {


// Empties a callback slot and then calls what was in it, so a stored callback runs at most once.
// An empty slot does nothing.
void Run(std::function<void()>& slot) {
    // Cleared before it runs, so a callback that asks for the next ad cannot be cleared by us.
    std::function<void()> fn = std::move(slot);
    // A moved-from std::function is valid but unspecified, so the slot is emptied explicitly.
    slot = nullptr;
    if (fn) fn();
}

// Events are dropped when there is no AdsManager.
void Push(const std::string& name) {
    if (auto* ads = AdsManager::Instance()) ads->PushEvent(name);
}

void Note(const std::string& event, const sdk::AdInfo& info) { eng::Log::Debug("unity-script: I got " + event + " With AdInfo " + info.adNetwork); }
void NoteError(const std::string& event, const sdk::AdError& err) {
    eng::Log::Debug("unity-script: I got " + event + ", code: " + std::to_string(err.code) + ", description : " + err.description);
}

}  // namespace

IronSourceManager::IronSourceManager(std::string name) : Singleton(std::move(name)) {}
IronSourceManager::~IronSourceManager() = default;

// Two to the power of the attempt, clamped to 0..6: attempt 1 waits 2 s, 3 waits 8 s, and 6 or
// more waits 64 s. Zero or a negative attempt gives 1 s.
float IronSourceManager::RetryDelay(int attempt) { return std::pow(2.f, static_cast<float>(std::min(6, std::max(0, attempt)))); }

void IronSourceManager::Awake() {
    auto& engine = eng::Engine::Current();
    _sdk = std::make_unique<sdk::MediationSdk>(engine, engine.PersistentDataPath());
    // 1. Integration check (diagnostic only).
    _sdk->ValidateIntegration();
    // 2. Privacy.
    _sdk->SetConsent(true);
    // The privacy choices are all handed over before Init below, so the SDK has them when it
    // starts.
    _sdk->SetMetaData("do_not_sell", "false");
    _sdk->SetMetaData("is_child_directed", "false");
    _privacy.userConsent = true;
    _privacy.doNotSell = false;
    _privacy.ageRestrictedUser = false;
    // Repeats the same choices in structured form; keep these fields in step with the consent and
    // metadata calls above.
    _sdk->SetPrivacyMetaData(_privacy);
    // 3-6.
    eng::Log::Debug("unity-script: IronSource.Agent.GetPluginVersion " + _sdk->PluginVersion());
    eng::Log::Debug("unity-script: IronSource.Agent.init");
    _sdk->Init(APP_KEY);
    Subscribe();
    _sdk->ShouldTrackNetworkState(true);
}

void IronSourceManager::Start() { StartAdLoading(); }

// The SDK's house-ad nodes live on the overlay root: they go while the tree is still whole.
void IronSourceManager::OnDestroy() { _sdk.reset(); }

void IronSourceManager::StartAdLoading() {
    // The flag is set only once an SDK exists, so a call made before Awake does not use up the
    // single start.
    if (_loadingStarted || !_sdk) return;   // once per run
    _loadingStarted = true;
    LoadInterstitial();
    LoadBanner();
}

// Builds the whole listener and hands it over in one go. The handlers capture an id lookup instead
// of this, because SDK events and delayed retries can outlive the manager.
void IronSourceManager::Subscribe() {
    uint64_t id = Id();
    // Events come from the SDK's queue on the main thread; each finds the adapter by id.
    auto self = [id]() { return dynamic_cast<IronSourceManager*>(eng::FindNodeById(id)); };
    sdk::Listener l;
    l.onInitCompleted = [] { eng::Log::Debug("unity-script: I got SdkInitializationCompletedEvent"); };
    l.onImpressionDataReady = [self](const sdk::ImpressionData& d) {
        if (auto* m = self()) m->OnImpressionDataReady(d);
    };
    // Interstitial.
    l.onInterstitialReady = [self](const sdk::AdInfo& info) {
        Note("InterstitialOnAdReadyEvent", info);
        // A successful load ends the run of failures, so the next failure waits 2 s again.
        if (auto* m = self()) m->_adInterRetryAttempt = 0;
        Push("af_inters_api_called");
    };
    l.onInterstitialLoadFailed = [self](const sdk::AdError& err) {
        NoteError("InterstitialOnAdLoadFailed", err);
        auto* m = self();
        if (!m) return;
        // Counted before the delay is computed, so the first failure uses attempt 1 and waits 2 s,
        // the second 4 s.
        m->_adInterRetryAttempt += 1;
        float delay = RetryDelay(m->_adInterRetryAttempt);
        // The manager is looked up again when the delay ends.
        m->Invoke(delay, [self] {
            if (auto* again = self()) again->LoadInterstitial();
        });
    };
    l.onInterstitialOpened = [](const sdk::AdInfo& info) {
        Note("InterstitialOnAdOpenedEvent", info);
        Push("af_inters_displayed");
        auto* user = UserData::Instance();
        if (!user) return;
        int count = user->InterDisplayTime();
        // The stored count stops at 15. A stored 14 becomes 15 and sends
        // "af_inters_displayed_15_times"; from then on the branch is skipped, so no milestone is
        // sent twice and the count is not written again.
        if (count <= 14) {
            ++count;
            user->SetInterDisplayTime(count);
            if (count == 5 || count == 10 || count == 15) Push("af_inters_displayed_" + std::to_string(count) + "_times");
        }
    };
    l.onInterstitialClicked = [](const sdk::AdInfo& info) { Note("InterstitialOnAdClickedEvent", info); };
    l.onInterstitialShowSucceeded = [](const sdk::AdInfo& info) { Note("InterstitialOnAdShowSucceededEvent", info); };
    l.onInterstitialShowFailed = [self](const sdk::AdError& err, const sdk::AdInfo&) {
        NoteError("InterstitialOnAdShowFailedEvent", err);
        auto* m = self();
        if (!m) return;
        m->_isShowingAds = false;
        // A failed show still runs the callback: the caller waits for the ad to be over, not for
        // it to have been seen.
        Run(m->_interCallback);
        if (auto* overlay = AdsReadyOverlay::Live()) overlay->HideAdsReady();
    };
    l.onInterstitialClosed = [self](const sdk::AdInfo& info) {
        Note("InterstitialOnAdClosedEvent", info);
        auto* m = self();
        if (!m) return;
        m->_isShowingAds = false;
        m->_adInterRetryAttempt = 0;
        // The closed ad is used up, so the next load is requested before the callback hands
        // control back to the game.
        m->LoadInterstitial();
        Run(m->_interCallback);
        // Hidden after the callback has returned.
        if (auto* overlay = AdsReadyOverlay::Live()) overlay->HideAdsReady();
    };
    // Rewarded.
    l.onRewardedOpened = [](const sdk::AdInfo& info) {
        Note("RewardedVideoOnAdOpenedEvent", info);
        Push("af_rewarded_ad_displayed");
    };
    l.onRewardedClosed = [self](const sdk::AdInfo& info) {
        Note("RewardedVideoOnAdClosedEvent", info);
        auto* m = self();
        if (!m) return;
        m->_isShowingAds = false;
        // An empty slot here means the reward or a show failure has already settled this ad.
        // Otherwise it closed without a reward, and the caller hears a failure.
        if (!m->_rewardFailedCallback) return;
        std::function<void()> failed = std::move(m->_rewardFailedCallback);
        // Both slots are emptied before the call, so the callback may start another rewarded ad
        // without its new callbacks being wiped.
        m->_rewardFailedCallback = nullptr;
        m->_rewardSuccessCallback = nullptr;
        failed();
    };
    l.onRewardedAvailable = [](const sdk::AdInfo& info) {
        Note("RewardedVideoOnAdAvailable", info);
        Push("af_rewarded_api_called");
    };
    l.onRewardedUnavailable = [] { eng::Log::Debug("unity-script: I got RewardedVideoOnAdUnavailable"); };
    l.onRewardedShowFailed = [self](const sdk::AdError& err, const sdk::AdInfo&) {
        NoteError("RewardedVideoOnAdShowFailedEvent", err);
        auto* m = self();
        if (!m) return;
        m->_isShowingAds = false;
        // No ad, no reward: the caller hears it as a failure and its buttons work again.
        m->_rewardSuccessCallback = nullptr;
        Run(m->_rewardFailedCallback);
    };
    l.onRewardedRewarded = [self](const sdk::Placement&, const sdk::AdInfo& info) {
        Note("RewardedVideoOnAdRewardedEvent", info);
        auto* m = self();
        // Granting the reward also clears the failure slot, so the close event that follows finds
        // nothing to report. Each request therefore ends in one outcome, whichever event comes
        // first.
        if (!m || !m->_rewardSuccessCallback) return;
        std::function<void()> success = std::move(m->_rewardSuccessCallback);
        m->_rewardSuccessCallback = nullptr;
        m->_rewardFailedCallback = nullptr;
        success();
    };
    l.onRewardedClicked = [](const sdk::Placement&, const sdk::AdInfo& info) { Note("RewardedVideoOnAdClickedEvent", info); };
    // Banner.
    l.onBannerLoaded = [self](const sdk::AdInfo& info) {
        Note("BannerOnAdLoadedEvent", info);
        if (auto* m = self()) m->_adBannerRetryAttempt = 0;
    };
    // Retried like the interstitial: at once would ask a network without fill every frame.
    l.onBannerLoadFailed = [self](const sdk::AdError& err) {
        NoteError("BannerOnAdLoadFailedEvent", err);
        auto* m = self();
        if (!m) return;
        m->_adBannerRetryAttempt += 1;
        // Uses its own attempt counter, so banner failures do not lengthen the interstitial's
        // waits.
        m->Invoke(RetryDelay(m->_adBannerRetryAttempt), [self] {
            if (auto* again = self()) again->LoadBanner();
        });
    };
    l.onBannerClicked = [self](const sdk::AdInfo& info) {
        Note("BannerOnAdClickedEvent", info);
        // Only raised in this class, here and when the banner leaves the application; resetting it
        // is up to the reader of the public flag.
        if (auto* m = self()) m->_isClickedBanner = true;
    };
    l.onBannerScreenPresented = [](const sdk::AdInfo& info) { Note("BannerOnAdScreenPresentedEvent", info); };
    l.onBannerScreenDismissed = [](const sdk::AdInfo& info) { Note("BannerOnAdScreenDismissedEvent", info); };
    l.onBannerLeftApplication = [self](const sdk::AdInfo& info) {
        Note("BannerOnAdLeftApplicationEvent", info);
        if (auto* m = self()) m->_isClickedBanner = true;
    };
    _sdk->SetListener(std::move(l));
}

void IronSourceManager::LoadInterstitial() {
    if (_sdk) _sdk->LoadInterstitial();
}

void IronSourceManager::LoadBanner() {
    if (!_sdk) return;
    sdk::BannerSize size = sdk::BannerSize::Smart();
    size.SetAdaptive(true);
    _sdk->LoadBanner(size, sdk::BannerPosition::Top);
}

// Shows the loaded interstitial, behind the ready overlay when isCatalogue is set and an overlay
// is live. If no ad is loaded, or one is already on its way, the callback runs at once so the
// caller's flow goes on without an ad.
void IronSourceManager::ShowInterstitial(std::function<void()> callback, bool isCatalogue) {
    if (!_sdk || !_sdk->IsInterstitialReady()) {
        eng::Log::Debug("unity-script: IronSource.Agent.isInterstitialReady - False");
        if (callback) callback();
        return;
    }
    // One interstitial at a time: a second request while one is on screen (or about to be) would
    // take the first one's callback slot, and that callback would never run.
    if (_overlayPending) {
        // A pending flag with no overlay showing means the fade ended without calling back.
        // Clearing it here keeps one interrupted fade from blocking later interstitials.
        AdsReadyOverlay* shown = AdsReadyOverlay::Live();
        if (!shown || !shown->IsAdsReadyShown()) _overlayPending = false;   // the fade was cut short
    }
    if (_overlayPending || _sdk->ShowingAd()) {
        eng::Log::Debug("unity-script: an interstitial is already on its way; callback at once");
        if (callback) callback();
        return;
    }
    // Null for requests outside the catalogue too, which then take the direct path at the end.
    AdsReadyOverlay* overlay = isCatalogue ? AdsReadyOverlay::Live() : nullptr;
    if (overlay) {
        uint64_t id = Id();
        // Set before the overlay is asked, so a request arriving during the fade is turned away by
        // the check above.
        _overlayPending = true;
        // Mutable, because the captured callback is moved out when the ad is shown.
        overlay->ShowAdsReady([id, callback = std::move(callback)]() mutable {
            auto* m = dynamic_cast<IronSourceManager*>(eng::FindNodeById(id));
            // If the manager or its SDK went away during the fade, the caller is still called
            // back, just without an ad.
            if (!m || !m->_sdk) {
                if (callback) callback();
                return;
            }
            m->_overlayPending = false;
            m->_isShowingAds = true;
            // Texts are fetched at show time, so a change in the text source since the ad was
            // loaded is picked up.
            m->_sdk->SetTexts(AdTexts());
            m->_sdk->ShowInterstitial();
            m->_interCallback = std::move(callback);
        });
        return;
    }
    _isShowingAds = true;
    _sdk->SetTexts(AdTexts());
    _sdk->ShowInterstitial();
    _interCallback = std::move(callback);
}

void IronSourceManager::ShowReward(std::function<void()> callbackSuccess, std::function<void()> callbackFailed) {
    // Both callbacks are parked before the availability check; if no video is available, both
    // slots are emptied again and only the failure callback runs, before this method returns.
    _rewardSuccessCallback = std::move(callbackSuccess);
    _rewardFailedCallback = std::move(callbackFailed);
    if (!_sdk || !_sdk->IsRewardedVideoAvailable()) {
        std::function<void()> failed = std::move(_rewardFailedCallback);
        _rewardFailedCallback = nullptr;
        _rewardSuccessCallback = nullptr;
        eng::Log::Debug("unity-script: IronSource.Agent.isRewardedVideoAvailable - False");
        if (failed) failed();
        return;
    }
    _sdk->SetTexts(AdTexts());
    _sdk->ShowRewardedVideo();
    _isShowingAds = true;
}

// Without a source, default-constructed texts are used.
sdk::AdTexts IronSourceManager::AdTexts() { return _adTextSource ? _adTextSource() : sdk::AdTexts{}; }

void IronSourceManager::ShowBanner(bool isShow) {
    if (!_sdk) return;
    if (isShow) {
        _sdk->SetTexts(AdTexts());
        _sdk->DisplayBanner();
    } else {
        _sdk->HideBanner();
    }
}

// The SDK expects a paused flag, the opposite of focus: gaining focus (true) is passed on as
// false.
void IronSourceManager::AppPause(bool hasFocus) {
    if (_sdk) _sdk->OnApplicationPause(!hasFocus);
}

// Sends one impression to two places, analytics and attribution, each skipped if its manager is
// absent. FirebaseManager queues the data itself while it is not ready.
void IronSourceManager::OnImpressionDataReady(const sdk::ImpressionData& data) {
    eng::Log::Debug("unity-script: ImpressionDataReadyEvent impressionData = revenue " +
                    (data.revenue ? std::to_string(*data.revenue) : std::string("none")));
    if (!data.revenue)
        eng::Log::Warn("Impression from " + data.adNetwork + " (" + data.adUnit + ") has no revenue; logged with value 0");
    if (auto* fb = FirebaseManager::Instance()) fb->LogEvent(data);
    // Here "ad_unit" carries the instance id, while the analytics event built by FirebaseManager
    // sends the instance name.
    if (auto* ads = AdsManager::Instance())
        ads->LogAdRevenue(data.adNetwork, sdk::MediationNetwork::IronSource, data.revenue.value_or(0.0), "USD",
                          {{"ad_unit", data.instanceId}});
}

}  // namespace fw
