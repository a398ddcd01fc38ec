// The engine's log: debug lines, warnings and errors to standard error and to log.txt in the data
// folder. Tests capture lines with LogCapture to assert what the game said.
//   eng::Log::Debug("Load Preview Sprite");
//   eng::LogCapture cap;  ...  EXPECT_TRUE(cap.Contains("Dont have new Data"));
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Warning, Error };

class Log {
public:
    static void Debug(const std::string& line);
    static void Warn(const std::string& line);
    static void Error(const std::string& line);
    // Also write every line to this file (appending, keeping earlier runs' lines; a file over
    // 4 MiB is first renamed to "<path>.old"); "" stops writing to a file.
    static void SetFile(const std::string& path);
    // Silence standard error (tests, automation keeps stdout clean anyway).
    static void SetQuiet(bool quiet);
    using Sink = std::function<void(LogLevel, const std::string&)>;
    // Adds a listener; returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every line logged while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::vector<std::string>& Lines() const { return lines_; }
    bool Contains(const std::string& fragment) const;
    int Count(const std::string& exactLine) const;
private:
    std::vector<std::string> lines_;
    int id_;
};

}  // namespace eng
