/*
 * Writes analytics events to a shared log and serves configuration values read from a local JSON
 * file. Configuration moves through three maps: defaults_ is filled by the caller, fetched_ by a
 * successful fetch, and active_ by activation. A lookup reads only active_ and then defaults_, so
 * a fetch changes nothing visible until ActivateAsync runs after it. The dependency check reads
 * the same JSON file, decides its status in the call itself, and leaves only the delayed report to
 * a worker thread, or to reposted frames in the browser.
 */
#include "platform/analytics/AnalyticsSdk.h"

#include <chrono>
#include <filesystem>

#include "platform/analytics/EventLog.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/HandOver.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Time.h"

namespace sdk {

namespace {

// The stand-in's one application object.
const int kDefaultApp = 1;

// Outcome of one read of the file. The kind starts as Missing, so a return before parsing already
// carries the right answer.
struct ServerReply {
    enum Kind { Missing, Unreadable, Throttled, Ok } kind = Missing;
    nlohmann::json values = nlohmann::json::object();
    double throttleSeconds = 0;
    std::string error;   // why an unreadable file was refused
};

ServerReply AskServer(const std::string& dataDir) {
    ServerReply r;
    std::string file = dataDir + "/remote_config.json";
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return r;
    try {
        nlohmann::json j = eng::Resources::ParseJsonFile(file);
        if (!j.is_object()) throw eng::ContentError(file, "not an object");
        // The member is read only when it is a number; with any other type the file counts as a
        // normal reply. This must come before the move into r.values, which empties j.
        if (j.contains("__throttle_seconds") && j["__throttle_seconds"].is_number())
            r.throttleSeconds = eng::Resources::NumberIn(j, file, "__throttle_seconds", 0, 0, 86400.0 * 365);
        r.values = std::move(j);
    } catch (const eng::ContentError& e) {
        r.error = std::string("remote config: cannot read remote_config.json (") + e.what() + "); fetch failed";
        r.kind = ServerReply::Unreadable;
        return r;
    }
    // A throttled reply also carries its values, but FetchAsync copies values only on Ok, so they
    // are not used.
    if (r.values.contains("__throttle_seconds") && r.values["__throttle_seconds"].is_number()) {
        r.kind = ServerReply::Throttled;
        return r;
    }
    r.kind = ServerReply::Ok;
    return r;
}

int64_t NowMs(eng::Engine& e) { return e.time().UtcNow() * 1000; }

}  // namespace

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UnavailableOther";
}

// Converts by JSON type: true gives 1.0, the string "2.5" gives 2.5, and "12abc" gives 12 because
// stod stops at the first unusable character. Text without a leading number or out of range makes
// stod throw and gives 0.0, as does null.
double ConfigValue::DoubleValue() const {
    if (raw.is_number()) return raw.get<double>();
    if (raw.is_boolean()) return raw.get<bool>() ? 1.0 : 0.0;
    if (raw.is_string()) {
        try {
            return std::stod(raw.get<std::string>());
        } catch (...) {
            return 0.0;
        }
    }
    return 0.0;
}

// Only the number 1 is true, so 2 reads as false. Strings must match one of the listed words
// exactly, in lower case: "yes" is true, "Yes" is false.
bool ConfigValue::BooleanValue() const {
    if (raw.is_boolean()) return raw.get<bool>();
    if (raw.is_number()) return raw.get<double>() == 1.0;
    if (raw.is_string()) {
        std::string s = raw.get<std::string>();
        for (const char* t : {"1", "true", "t", "yes", "y", "on"})
            if (s == t) return true;
    }
    return false;
}

AnalyticsSdk::AnalyticsSdk(eng::Engine& engine, const std::string& dataDir)
    : engine_(engine), dataDir_(dataDir), log_(EventLog::Open(dataDir)), alive_(std::make_shared<std::atomic<bool>>(true)) {}

// The order matters: the flag goes down first so that a worker still waiting skips its callback,
// the hand-overs are cancelled next, and only then are the threads joined. A worker still in its
// sleep finishes it before its join returns.
AnalyticsSdk::~AnalyticsSdk() {
    *alive_ = false;
    for (auto& h : handOvers_) h->Cancel();
    for (auto& t : workers_)
        if (t.joinable()) t.join();
}

void AnalyticsSdk::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done) {
    DependencyStatus status = DependencyStatus::Available;
    {
        std::error_code ec;
        std::string file = dataDir_ + "/remote_config.json";
        if (std::filesystem::exists(file, ec)) {
            try {
                auto j = eng::Resources::ParseJsonFile(file);
                // A file that is not an object gets j.end() here, so the test below fails and the
                // status stays Available, just as for a missing file.
                auto dep = j.is_object() ? j.find("__dependencies") : j.end();
                if (dep != j.end() && dep->is_string() && dep->get<std::string>() == "unavailable")
                    status = DependencyStatus::UnavailableOther;
            } catch (const eng::ContentError&) {
                // The fetch reports the unreadable file.
            }
        }
    }
    if (status == DependencyStatus::Available) appReady_ = true;
    // Copied now, so a later SetDependencyDelay affects only later checks.
    double delay = depDelay_;
    auto alive = alive_;
#ifdef __EMSCRIPTEN__
    // No threads in the browser: the check reports from the first frame after the delay instead.
    auto due = std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                     std::chrono::duration<double>(delay));
    // The function holds a pointer to itself so that it can post itself again each frame until the
    // delay is over. Both of its exits clear the stored function; otherwise that cycle would keep
    // it alive forever.
    auto report = std::make_shared<std::function<void()>>();
    *report = [this, due, status, alive, report, done = std::move(done)] {
        if (!*alive) {
            *report = nullptr;   // the stored copy held itself; the running one is the engine's
            return;
        }
        if (std::chrono::steady_clock::now() < due) {
            engine_.Post(*report);
            return;
        }
        if (done) done(status);
        *report = nullptr;
    };
    engine_.Post(*report);
#else
    std::shared_ptr<eng::HandOver> turn = engine_.ScheduleHandOver(delay);
    // Kept so that the destructor can cancel the hand-over before it joins the worker.
    // ScheduleHandOver may give null, hence the checks in the worker.
    if (turn) handOvers_.push_back(turn);
    workers_.emplace_back([delay, status, alive, turn, done = std::move(done)] {
        std::this_thread::sleep_for(std::chrono::duration<double>(delay));
        if (turn) turn->AwaitTurn();
        if (*alive && done) done(status);   // on this worker thread, as the real SDK does
        // Comes after the callback, so the turn covers whatever the callback posts, and it also
        // runs when the callback was skipped.
        if (turn) turn->Finish();
    });
#endif
}

const void* AnalyticsSdk::DefaultInstance() const { return appReady_ ? &kDefaultApp : nullptr; }

void AnalyticsSdk::LogEvent(const std::string& name) { log_->Append("analytics", name, nlohmann::ordered_json::object()); }

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& params) {
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // Doubles stay JSON numbers and strings stay strings. If a name occurs twice, the later value
    // replaces the earlier one at its original position.
    for (const auto& prm : params) {
        if (std::holds_alternative<double>(prm.value))
            p[prm.name] = std::get<double>(prm.value);
        else
            p[prm.name] = std::get<std::string>(prm.value);
    }
    log_->Append("analytics", name, p);
}

void AnalyticsSdk::SetSessionTimeoutDuration(int64_t milliseconds) { sessionTimeoutMs_ = milliseconds; }

void AnalyticsSdk::SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults, std::function<void()> done) {
    // Merges into the existing defaults: a key missing from this call keeps its earlier value.
    for (const auto& [k, v] : defaults) defaults_[k] = v;
    if (done) engine_.Post(std::move(done));
}

// Reads the file during the call itself; only the completion is posted, and it is posted after a
// cache hit or a failure too. A failed fetch leaves fetched_ and fetchTime alone, so the last good
// values can still be activated.
void AnalyticsSdk::FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) {
    int64_t now = NowMs(engine_);
    // The age counts from the last successful fetch. With an expiration of 3600, an age of
    // 3,599,000 ms is a cache hit and 3,600,000 ms asks again; an expiration of 0 always asks
    // again.
    bool cached = haveFetched_ && cacheExpirationSeconds > 0 && now - info_.fetchTime < cacheExpirationSeconds * 1000;
    if (!cached) {
        ServerReply r = AskServer(dataDir_);
        // The same refusal is said once, not at every fetch.
        if (!r.error.empty() && r.error != lastError_) eng::Log::Warn(r.error);
        // A reply without an error clears this, so the same refusal is reported again if it
        // returns after a recovery.
        lastError_ = r.error;
        switch (r.kind) {
            case ServerReply::Ok:
                fetched_.clear();
                // Keys that begin with two underscores steer this class and are kept out of the
                // values; rfind from position 0 matches at the start of the key only.
                for (auto it = r.values.begin(); it != r.values.end(); ++it)
                    if (it.key().rfind("__", 0) != 0) fetched_[it.key()] = it.value();
                haveFetched_ = true;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.fetchTime = now;
                break;
            case ServerReply::Throttled:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                // Seconds become milliseconds: a throttle of 60 ends at now + 60,000.
                info_.throttledEndTime = now + static_cast<int64_t>(r.throttleSeconds * 1000);
                break;
            case ServerReply::Missing:
            case ServerReply::Unreadable:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                break;
        }
    }
    if (done) engine_.Post(std::move(done));
}

void AnalyticsSdk::ActivateAsync(std::function<void(bool)> done) {
    // Compared before the copy below, which makes both maps equal. A second activation without a
    // new fetch in between therefore reports false, as does one before the first successful fetch.
    bool changed = haveFetched_ && fetched_ != active_;
    if (haveFetched_) active_ = fetched_;
    if (done) engine_.Post([done = std::move(done), changed] { done(changed); });
}

// An activated value wins over a default. A key found in neither yields null JSON, which reads as
// 0.0 and false.
ConfigValue AnalyticsSdk::GetValue(const std::string& key) const {
    auto a = active_.find(key);
    if (a != active_.end()) return {a->second, ValueSource::Remote};
    auto d = defaults_.find(key);
    if (d != defaults_.end()) return {d->second, ValueSource::Default};
    return {nlohmann::json(), ValueSource::Static};
}

}  // namespace sdk
