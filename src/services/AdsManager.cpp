/*
 * Decides when an interstitial may be shown and passes ad requests on to IronSourceManager and
 * events to the attribution SDK. Update adds up foreground time, ShowInterAds compares it with the
 * configured interval, and a finished attempt sets it back to zero. Focus changes pause that clock
 * and can themselves request an ad on return. If there is no adapter, requests still finish
 * through their callbacks.
 */
#include "services/AdsManager.h"

#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/FirebaseData.h"
#include "services/IronSourceManager.h"

namespace fw {

namespace {
constexpr const char* kAttributionHost = "appsflyersdk.com";   // the service's standard host

// Callbacks keep the node's id rather than a pointer; the lookup yields null once the manager is
// gone, and the callback then skips it.
AdsManager* AliveAds(uint64_t id) { return dynamic_cast<AdsManager*>(eng::FindNodeById(id)); }
}  // namespace

AdsManager::AdsManager(std::string name) : Singleton(std::move(name)) {}
AdsManager::~AdsManager() = default;

void AdsManager::Awake() {
    auto& engine = eng::Engine::Current();
    _timeInter = 0;
    _attribution = std::make_unique<sdk::AttributionSdk>(engine.PersistentDataPath());
    _attribution->SetHost("", kAttributionHost);
    uint64_t id = Id();
    _focusListener = engine.AddFocusListener([id](bool focused) {
        if (AdsManager* self = AliveAds(id)) self->OnApplicationFocus(focused);
    });
}

void AdsManager::Start() { _attribution->StartAdRevenue(); }

void AdsManager::OnDestroy() {
    // The engine may already be gone at shutdown, so it is checked before the listener is removed.
    if (eng::Engine::HasCurrent() && _focusListener) eng::Engine::Current().RemoveFocusListener(_focusListener);
    _focusListener = 0;
}

void AdsManager::Update(float dt) {
    if (!_inBackground) _timeInter += dt;
}

void AdsManager::ShowInterAds(std::function<void()> callback, bool isResume, bool isCatalogue) {
    IronSourceManager* adapter = IronSourceManager::Instance();
    uint64_t id = Id();
    // A resume request ignores both the interval and the skip flag, and does not use the callback
    // argument. It still resets the clock, so a normal interstitial does not follow at once.
    if (isResume) {
        eng::Log::Debug("Show ads resume");
        auto done = [id] {
            if (AdsManager* self = AliveAds(id)) self->_timeInter = 0;
        };
        if (adapter)
            adapter->ShowInterstitial(done, false);
        else
            done();
        return;
    }
    eng::Log::Debug("Show ads inter");
    // With an interval of 25 s, a request at 24.9 s only runs the callback, while one at 25 s
    // passes; the small tolerance absorbs rounding in the sum.
    if (_timeInter + 1e-6 < static_cast<double>(FirebaseData::AdsIntervalTime()) || _isSkipAds) {
        if (callback) {
            eng::Log::Debug("Do not enought time to show inter ads. Call the callback");
            callback();
        }
        // The first normal request uses up the skip whatever the clock says. The clock is not
        // reset, so if 30 s had passed against a 25 s interval, the next request can show an ad
        // immediately.
        if (_isSkipAds) _isSkipAds = false;
        return;
    }
    PushEvent("af_inters_ad_eligible");
    // The clock is reset before the caller continues, so a new request made inside the callback
    // already meets the fresh interval.
    auto done = [id, callback = std::move(callback)] {
        if (AdsManager* self = AliveAds(id)) self->_timeInter = 0;
        if (callback) callback();
    };
    if (adapter)
        adapter->ShowInterstitial(std::move(done), isCatalogue);
    else
        done();
}

void AdsManager::ShowRewardAds(std::function<void()> callbackSuccess, std::function<void()> callbackFailed) {
    PushEvent("af_rewarded_ad_eligible");
    // Rewarded ads neither check nor reset the interstitial clock. Without an adapter the request
    // counts as failed, which lets callers release their busy state.
    if (IronSourceManager* adapter = IronSourceManager::Instance())
        adapter->ShowReward(std::move(callbackSuccess), std::move(callbackFailed));
    else if (callbackFailed)
        callbackFailed();
}

void AdsManager::ShowBannerAds(bool isShow) {
    if (IronSourceManager* adapter = IronSourceManager::Instance()) adapter->ShowBanner(isShow);
}

void AdsManager::PushEvent(const std::string& eventName) { PushEvent(eventName, std::map<std::string, std::string>{}); }

void AdsManager::PushEvent(const std::string& eventName, const std::string& parameter, const std::string& value) {
    PushEvent(eventName, std::map<std::string, std::string>{{parameter, value}});
}

void AdsManager::PushEvent(const std::string& eventName, const std::map<std::string, std::string>& eventValue) {
    if (_attribution) _attribution->SendEvent(eventName, eventValue);
    eng::Log::Debug("====> af_sendEvent " + eventName);
}

void AdsManager::LogAdRevenue(const std::string& adsNetwork, sdk::MediationNetwork networkType, double revenue,
                              const std::string& currency, const std::map<std::string, std::string>& dictionary) {
    std::ostringstream line;
    line << "==> Log ads revenue: NetworkName: " << adsNetwork << ", Revenue: " << revenue << " " << currency;
    eng::Log::Debug(line.str());
    if (_attribution) _attribution->LogAdRevenue(adsNetwork, networkType, revenue, currency, dictionary);
}

void AdsManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) {
        _inBackground = true;   // the interval timer waits while the app is away
        return;
    }
    _inBackground = false;
    // The first focus gain is the launch and must not count as a return to the app.
    if (!_isFirstFocus) {
        _isFirstFocus = true;   // the launch itself
        return;
    }
    IronSourceManager* adapter = IronSourceManager::Instance();
    // Coming back from an ad or a banner click also arrives as a focus gain. Clearing the flags
    // uses up that one return, so an ad is not followed by a resume ad, while the next real return
    // is treated normally.
    if (adapter && (adapter->_isClickedBanner || adapter->_isShowingAds)) {
        adapter->_isClickedBanner = false;
        adapter->_isShowingAds = false;
        return;
    }
    if (FirebaseData::IsResumeAds()) {
        // A set rating flag suppresses one resume ad and is then cleared.
        if (!_isRating) {
            if (adapter) adapter->AppPause(true);
            ShowInterAds(nullptr, true, false);
        } else {
            _isRating = false;
        }
    }
}

}  // namespace fw
