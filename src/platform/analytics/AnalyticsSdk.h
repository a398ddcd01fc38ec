// Stand-in for the analytics and remote-configuration SDK.
//
// Analytics: LogEvent (with or without parameters) writes to events.jsonl as service "analytics".
// Remote configuration: defaults, Fetch with a cache expiration, Activate, the last fetch's info,
// and values as double or bool. The "server" is `remote_config.json` in the data folder (an
// object of key → number or bool): no file → the fetch fails; a file with "__throttle_seconds": N
// → the fetch is throttled for N seconds; an unreadable file → one warning line and a failed fetch.
// "__dependencies": "unavailable" in that file makes the dependency check fail.
//
// Threads: CheckAndFixDependenciesAsync calls back on a worker thread of the SDK after a short
// delay (the game must hand over to the main thread itself); in lockstep runs the worker reports
// at the frame that delay of game time later, and that frame runs what it posts. Fetch and Activate complete on the
// main thread through Engine::Post, at the next frame.
//   sdk::AnalyticsSdk fb(engine, dataDir);
//   fb.CheckAndFixDependenciesAsync([&](sdk::DependencyStatus s) { engine.Post([=] { ... }); });
#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace eng { class Engine; class HandOver; }

namespace sdk {

class EventLog;

enum class DependencyStatus { Available, UnavailableDisabled, UnavailableInvalid, UnavailableMissing, UnavailableOther };
const char* DependencyStatusName(DependencyStatus s);

// One named event parameter: a string or a double.
struct Parameter {
    std::string name;
    std::variant<std::string, double> value;
};

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTime = 0;   // UTC milliseconds
    int64_t fetchTime = 0;          // UTC milliseconds of the last successful fetch
};

enum class ValueSource { Static, Default, Remote };

struct ConfigValue {
    nlohmann::json raw;   // null when static
    ValueSource source = ValueSource::Static;
    double DoubleValue() const;
    bool BooleanValue() const;
};

class AnalyticsSdk {
public:
    AnalyticsSdk(eng::Engine& engine, const std::string& dataDir);
    ~AnalyticsSdk();
    AnalyticsSdk(const AnalyticsSdk&) = delete;
    AnalyticsSdk& operator=(const AnalyticsSdk&) = delete;

    // The delay before the dependency check reports (real time).
    void SetDependencyDelay(double seconds) { depDelay_ = seconds; }
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> done);
    // The default application; null until the dependency check has reported Available.
    const void* DefaultInstance() const;

    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<Parameter>& params);
    void SetSessionTimeoutDuration(int64_t milliseconds);
    int64_t SessionTimeout() const { return sessionTimeoutMs_; }

    // Remote configuration.
    void SetDefaultsAsync(const std::map<std::string, nlohmann::json>& defaults, std::function<void()> done = nullptr);
    void FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done);
    void ActivateAsync(std::function<void(bool changed)> done);
    ConfigInfo Info() const { return info_; }
    ConfigValue GetValue(const std::string& key) const;

private:
    eng::Engine& engine_;
    std::string dataDir_;
    std::shared_ptr<EventLog> log_;
    double depDelay_ = 0.05;
    std::string lastError_;
    std::vector<std::thread> workers_;
    std::vector<std::shared_ptr<eng::HandOver>> handOvers_;
    std::shared_ptr<std::atomic<bool>> alive_;
    bool appReady_ = false;
    int64_t sessionTimeoutMs_ = 30 * 60 * 1000;
    std::map<std::string, nlohmann::json> defaults_, fetched_, active_;
    bool haveFetched_ = false;
    ConfigInfo info_;
};

}  // namespace sdk
