// EventLog: events.jsonl in the data folder. Every event a stand-in service receives is appended
// as one JSON object a line, {"seq":N,"service":S,"name":...,"params":{...}}, in arrival order.
// The services of one data folder share one log (Open returns the same object), so seq is one
// sequence across analytics, attribution and ad revenue; it continues after an earlier run's lines.
//   auto log = sdk::EventLog::Open(dataDir);
//   log->Append("analytics", "session_2m", nlohmann::ordered_json::object());
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include <nlohmann/json.hpp>

namespace sdk {

class EventLog {
public:
    static std::shared_ptr<EventLog> Open(const std::string& dataDir);
    explicit EventLog(std::string file);
    // Params keep their insertion order in the line.
    void Append(const std::string& service, const std::string& name, const nlohmann::ordered_json& params);
    const std::string& File() const { return file_; }
    long long LastSeq() const;

private:
    std::string file_;
    mutable std::mutex mutex_;
    long long seq_ = 0;
};

}  // namespace sdk
