/*
 * Carries events to the analytics SDK and brings remote settings back into FirebaseData. Awake
 * creates the SDK, and Start asks for the dependency check, whose answer is posted to the engine
 * before InitializeFirebase flips the ready flag, replays the buffers and starts fetching. Until
 * then both LogEvent overloads only queue. The settings take a longer path: a first fetch whose
 * status is logged, then a second fetch, activation and a key-by-key copy into the store.
 * Callbacks carry the node id and look the manager up again.
 */
#include "services/FirebaseManager.h"

#include <cmath>
#include <iterator>

#include "platform/analytics/AnalyticsSdk.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "services/FirebaseConfigs.h"
#include "services/FirebaseData.h"

namespace fw {

namespace {

// Completions arrive later (next frame, or from a worker): they find the manager by id, so a
// manager destroyed meanwhile is never touched.
FirebaseManager* AliveFirebase(uint64_t id) { return dynamic_cast<FirebaseManager*>(eng::FindNodeById(id)); }

const char* TrueFalse(bool b) { return b ? "True" : "False"; }

// Toward zero, kept inside int (a NaN reads as 0).
int TruncToInt(double d) {
    // NaN fails both range comparisons below, so without this line it would reach the cast, which
    // is undefined for it.
    if (std::isnan(d)) return 0;
    d = std::trunc(d);
    // The bounds are tested before the cast because converting an out-of-range double to int is
    // undefined. 3e9 becomes 2147483647, while -2.9 is truncated to -2 and passes through.
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

}  // namespace

FirebaseManager::FirebaseManager(std::string name) : Singleton(std::move(name)) {}
// Defined here, where AnalyticsSdk is a complete type: the header only forward-declares it, and
// the unique_ptr member needs the full type to delete it.
FirebaseManager::~FirebaseManager() = default;

void FirebaseManager::Awake() {
    auto& engine = eng::Engine::Current();
    _sdk = std::make_unique<sdk::AnalyticsSdk>(engine, engine.PersistentDataPath());
    FirebaseData::Instance();   // flushes the store at quit
    uint64_t id = Id();
    // The returned handle is kept so that OnDestroy can take the listener out again.
    _focusListener = engine.AddFocusListener([id](bool focused) {
        if (FirebaseManager* self = AliveFirebase(id)) self->_inBackground = !focused;
    });
}

void FirebaseManager::OnDestroy() {
    // The engine may already be gone at shutdown, and a handle of 0 means nothing was registered.
    if (eng::Engine::HasCurrent() && _focusListener) eng::Engine::Current().RemoveFocusListener(_focusListener);
    _focusListener = 0;
}

// Play time is the game time that passes while the app is in front: the game clock keeps
// running behind a lost focus.
void FirebaseManager::Update(float dt) {
    if (_inBackground) return;
    _playSeconds += dt;
    constexpr size_t count = std::size(SESSION_MINUTES);
    // A loop, because one long frame may pass several milestones. The small tolerance keeps
    // rounding in the summed frame times from delaying one by a frame. With _nextMilestone at 1
    // the limit is 5 * 60 = 300 seconds, and reaching it sends "session_5m". After the sixth entry
    // the index equals count and nothing more is sent. Milestones reached before the service is
    // ready are buffered by LogEvent.
    while (_nextMilestone < count && _playSeconds + 1e-6 >= SESSION_MINUTES[_nextMilestone] * 60.0) {
        LogEvent("session_" + std::to_string(SESSION_MINUTES[_nextMilestone]) + "m");
        ++_nextMilestone;
    }
}

void FirebaseManager::Start() {
    // Fetched here on the calling thread, so the worker only uses the captured pointer to post.
    eng::Engine* engine = &eng::Engine::Current();
    uint64_t id = Id();
    _sdk->CheckAndFixDependenciesAsync([engine, id](sdk::DependencyStatus status) {
        // On the SDK's worker thread: hand over before touching anything.
        engine->Post([id, status] {
            FirebaseManager* self = AliveFirebase(id);
            if (!self) return;
            // With another status _isReady stays false, so events keep collecting in the buffers
            // and no settings are fetched.
            if (status == sdk::DependencyStatus::Available) {
                self->app = self->_sdk->DefaultInstance();
                self->InitializeFirebase();
            } else {
                eng::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + sdk::DependencyStatusName(status));
            }
        });
    });
}

void FirebaseManager::InitializeFirebase() {
    // Must be set before the replay below, or LogEvent would put each event straight back into its
    // buffer.
    _isReady = true;
    LogEvent("init_firebase_successfully");
    std::vector<std::string> events;
    // Swapping into locals leaves the members empty and lets the loops run over vectors that
    // LogEvent does not touch.
    events.swap(_listTempEventFirebase);
    std::vector<sdk::ImpressionData> impressions;
    impressions.swap(_listTempImpressionData);
    for (const auto& e : events) LogEvent(e);
    // Impressions follow all buffered names, so order is kept within each kind but not between the
    // two.
    for (const auto& i : impressions) LogEvent(i);
    // Only this key gets an in-app default. The four settings copied by StoreRemoteConfig get none
    // here, which is why that method checks where a value came from.
    _sdk->SetDefaultsAsync({{FirebaseConfigs::DRAW_THEME, 1}});
    _sdk->SetSessionTimeoutDuration(30LL * 60 * 1000);
    FetchRemoteData();
}

void FirebaseManager::LogEvent(const std::string& log) {
    if (!_isReady) {
        _listTempEventFirebase.push_back(log);
        return;
    }
    _sdk->LogEvent(log);
    eng::Log::Debug("Firebase LogEvent: " + log);
}

void FirebaseManager::LogEvent(const sdk::ImpressionData& impressionData) {
    if (_isReady)
        LogImpression(impressionData);
    else
        _listTempImpressionData.push_back(impressionData);
}

void FirebaseManager::LogImpression(const sdk::ImpressionData& data) {
    // Empty data is dropped here and not when queued, so PendingImpressions may still hold such an
    // entry.
    if (data.Empty()) return;
    // A missing revenue is sent as 0 (the adapter has already warned about it).
    _sdk->LogEvent("ad_impression", {
        {"ad_platform", std::string("ironSource")},
        {"ad_source", data.adNetwork},
        {"ad_unit_name", data.instanceName},
        {"ad_format", data.adUnit},
        {"currency", std::string("USD")},
        {"value", data.revenue.value_or(0.0)},
    });
}

void FirebaseManager::FetchRemoteData() {
    eng::Log::Debug("Fetching data...");
    uint64_t id = Id();
    _sdk->FetchAsync(0, [id] {
        if (FirebaseManager* self = AliveFirebase(id)) self->OnFetchComplete();
    });
}

void FirebaseManager::OnFetchComplete() {
    sdk::ConfigInfo info = _sdk->Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Success: {
            int64_t fetchTime = info.fetchTime;
            // This activation only reports the fetch time; the settings are stored after the
            // second one, started by GetRemoteConfig.
            _sdk->ActivateAsync([fetchTime](bool) {
                eng::Log::Debug("Remote data loaded and ready (last fetch time " + std::to_string(fetchTime) + ").");
            });
            break;
        }
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                eng::Log::Debug("Fetch throttled until " + std::to_string(info.throttledEndTime));
            else
                eng::Log::Debug("Fetch failed for unknown reason");
            break;
        case sdk::LastFetchStatus::Pending:
            eng::Log::Debug("Latest Fetch call still pending.");
            break;
    }
    // Reached for each status above, so a failed or pending first fetch is still followed by the
    // second one.
    GetRemoteConfig();
}

void FirebaseManager::GetRemoteConfig() {
    eng::Log::Debug("==========> Get Remote Config");
    uint64_t id = Id();
    _sdk->FetchAsync(0, [id] {
        FirebaseManager* self = AliveFirebase(id);
        if (!self) return;
        // Activation comes before the values are read, since fetched values take effect only once
        // activated. Its result flag is ignored: StoreRemoteConfig decides per key.
        self->_sdk->ActivateAsync([id](bool) {
            if (FirebaseManager* me = AliveFirebase(id)) me->StoreRemoteConfig();
        });
    });
}

void FirebaseManager::StoreRemoteConfig() {
    // A key the service holds no value for (neither fetched nor a default) keeps what is stored:
    // overwriting it with the service's zero value would switch the ads and the rating off.
    auto has = [this](const char* key, sdk::ConfigValue& out) {
        // Filled in even when the answer is false, so callers use it only after a true result.
        out = _sdk->GetValue(key);
        if (out.source != sdk::ValueSource::Static) return true;
        eng::Log::Debug(std::string("Remote config has no value for ") + key + "; keeping the stored one");
        return false;
    };
    sdk::ConfigValue v;
    if (has(FirebaseConfigs::FIREBASE_ADS_INTER_TIME, v)) {
        // Read as a double and then truncated, so a remote 30.9 is stored as 30.
        FirebaseData::SetAdsIntervalTime(TruncToInt(v.DoubleValue()));
        // Logs the value read back from the store, not the one received.
        eng::Log::Debug("Get remote Ads interval time success: " + std::to_string(FirebaseData::AdsIntervalTime()));
    }
    if (has(FirebaseConfigs::FIREBASE_RESUME_ADS, v)) {
        FirebaseData::SetIsResumeAds(v.BooleanValue());
        eng::Log::Debug(std::string("Get remote Resume ads success: ") + TrueFalse(FirebaseData::IsResumeAds()));
    }
    if (has(FirebaseConfigs::FIREBASE_RATING_POPUP, v)) {
        FirebaseData::SetIsRating(v.BooleanValue());
        eng::Log::Debug(std::string("Get remote Rating popup success: ") + TrueFalse(FirebaseData::IsRating()));
    }
    if (has(FirebaseConfigs::FIREBASE_RATING_LOCATION, v)) {
        FirebaseData::SetRatingLocation(TruncToInt(v.DoubleValue()));
        eng::Log::Debug("Get remote Rating location success: " + std::to_string(FirebaseData::RatingLocation()));
    }
}

}  // namespace fw
