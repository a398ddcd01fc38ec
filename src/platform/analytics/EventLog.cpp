/*
 * Appends numbered events to a file, one JSON object a line. Open hands out one shared object per
 * path, whose constructor scans the existing lines for the highest number; Append then counts on
 * from there under a mutex, so numbering and writing stay in step across threads.
 */
#include "platform/analytics/EventLog.h"

#include <fstream>
#include <map>

#include "platform/engine/Log.h"

namespace sdk {

std::shared_ptr<EventLog> EventLog::Open(const std::string& dataDir) {
    static std::mutex m;
    // Weak pointers let a log end with its last user; the next Open then reads the file again. The
    // key is the path text, so sharing needs the same spelling.
    static std::map<std::string, std::weak_ptr<EventLog>> open;
    std::lock_guard<std::mutex> lock(m);
    std::string file = dataDir + "/events.jsonl";
    if (auto existing = open[file].lock()) return existing;
    auto log = std::make_shared<EventLog>(file);
    open[file] = log;
    return log;
}

EventLog::EventLog(std::string file) : file_(std::move(file)) {
    // Continue the sequence of an earlier run's lines.
    std::ifstream in(file_);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        try {
            auto j = nlohmann::json::parse(line);
            // Takes the maximum, not the last: after 1, 7, 3 the next event gets 8.
            if (j.contains("seq") && j["seq"].is_number_integer()) seq_ = std::max(seq_, j["seq"].get<long long>());
        } catch (const nlohmann::json::exception&) {
            // A torn last line from a killed run: the next line starts fresh.
        }
    }
}

void EventLog::Append(const std::string& service, const std::string& name, const nlohmann::ordered_json& params) {
    std::lock_guard<std::mutex> lock(mutex_);
    nlohmann::ordered_json j;
    j["seq"] = ++seq_;
    j["service"] = service;
    j["name"] = name;
    j["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
    std::ofstream out(file_, std::ios::app);
    if (!out) {
        eng::Log::Warn("events: cannot write " + file_);
        return;
    }
    out << j.dump() << "\n";
}

long long EventLog::LastSeq() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return seq_;
}

}  // namespace sdk
