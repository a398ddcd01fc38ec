// Automation protocol (--automation): commands on standard input, one a line; one JSON reply a
// line on standard output, flushed. Errors reply {"ok":false,"error":"..."} and the session goes on.
//   tap HANDLER [N] | tap-at X Y | where HANDLER [N] | advance SECONDS | clock SECONDS
//   focus gained|lost | text PATH | active PATH | buttons | prefs KEY | screenshot FILE | key back
//   | quit
// Execute() is separate from the stdin loop so tests drive it directly.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

class Engine;

class Automation {
public:
    explicit Automation(Engine& engine) : engine_(engine) {}
    // Runs one command line and returns its reply object.
    nlohmann::json Execute(const std::string& line);
    // Reads stdin until `quit` or end of input; frames advance only through `advance`.
    int RunStdio();
private:
    Engine& engine_;
};

}  // namespace eng
