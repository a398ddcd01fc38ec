/*
 * Sends each log line to standard error, an appended file and the registered sinks. Log's calls
 * all meet in one process-wide state and hold its mutex while they work, so lines from different
 * threads come out whole and in one order. LogCapture is a sink with a lifetime: its constructor
 * registers it and its destructor unregisters it.
 */
#include "Log.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <mutex>

namespace eng {

namespace {

constexpr std::uintmax_t kMaxLogBytes = 4 << 20;

// Worker threads (the analytics stand-in) log too, so every path takes the lock.
struct LogState {
    std::mutex mutex;
    FILE* file = nullptr;
    std::string filePath;
    bool quiet = false;
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
};

LogState& State() {
    static LogState* s = new LogState();   // never destroyed: static destructors may still log
    return *s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "[debug] ";
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

// The lock is held while the sinks run and the mutex is not recursive, so a sink must not log, or
// add or remove sinks, itself.
void Write(LogLevel level, const std::string& line) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.quiet) {
        std::fprintf(stderr, "%s%s\n", Prefix(level), line.c_str());
    }
    if (s.file) {
        std::fprintf(s.file, "%s%s\n", Prefix(level), line.c_str());
        // Flushed per line so that the last lines have left the process's buffer if it dies.
        std::fflush(s.file);
    }
    for (auto& [id, sink] : s.sinks) sink(level, line);
}

}  // namespace

void Log::Debug(const std::string& line) { Write(LogLevel::Debug, line); }
void Log::Warn(const std::string& line) { Write(LogLevel::Warning, line); }
void Log::Error(const std::string& line) { Write(LogLevel::Error, line); }

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (path == s.filePath && s.file) return;
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    s.filePath = path;
    if (!path.empty()) {
        // Earlier runs' lines stay (a warning of the last run is still there at the next start);
        // past the bound the file becomes "<path>.old", replacing an older one.
        std::error_code ec;
        // On error, as for a file that is not there yet, file_size returns the largest value,
        // which passes the size test; the check of ec then stops the rename.
        if (std::filesystem::file_size(path, ec) > kMaxLogBytes && !ec) std::filesystem::rename(path, path + ".old", ec);
        s.file = std::fopen(path.c_str(), "a");
        // Printed directly, since Log::Warn would wait for the mutex held here.
        if (!s.file) std::fprintf(stderr, "[warning] cannot open the log file %s\n", path.c_str());
    }
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.quiet = quiet;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    int id = s.nextId++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.sinks.erase(id);
}

LogCapture::LogCapture() {
    id_ = Log::AddSink([this](LogLevel, const std::string& line) { lines_.push_back(line); });
}

// RemoveSink waits for the lock, so no other thread is still appending to lines_ when the members
// go.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(const std::string& fragment) const {
    for (const auto& l : lines_)
        if (l.find(fragment) != std::string::npos) return true;
    return false;
}

int LogCapture::Count(const std::string& exactLine) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l == exactLine) ++n;
    return n;
}

}  // namespace eng
