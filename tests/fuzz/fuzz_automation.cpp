// The automation command parser: any lines run against the live game (the loading scene and
// whatever taps reach) and each gets one reply object with "ok". Commands that write files or
// quit are left out, and long waits are cut short so a run stays quick.
#include <cstdlib>
#include <sstream>

#include "FuzzSupport.h"
#include "platform/engine/Automation.h"
#include "platform/engine/ContentError.h"

namespace {

bool Allowed(const std::string& line) {
    std::istringstream in(line);
    std::string cmd, arg;
    in >> cmd >> arg;
    if (cmd == "quit" || cmd == "screenshot") return false;
    if (cmd == "advance") {
        try {
            return std::stod(arg) <= 0.5;
        } catch (...) {
            return true;   // the parser's own refusal is under test
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& engine = fuzz::SharedEngine(true);
    static eng::Automation bot(engine);
    std::istringstream in(fuzz::Text(data, size));
    std::string line;
    int lines = 0;
    while (std::getline(in, line) && lines++ < 32) {
        if (!Allowed(line)) continue;
        nlohmann::json reply = bot.Execute(line);
        if (!reply.is_object() || !reply.contains("ok") || !reply["ok"].is_boolean()) std::abort();
        (void)reply.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return 0;
}
