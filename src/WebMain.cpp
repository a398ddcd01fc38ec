// The browser's entry: starts the engine with the game inside the page's canvas and lets the
// browser's animation frames drive it. Each animation frame runs as many fixed 1/60 s steps as
// the time since the last one holds, so the game runs at the same speed on 60, 90 and 120 Hz
// screens; only the last of them draws (the browser shows one picture per animation frame). The page (web/page.js) has mounted the store's folder on IndexedDB before main runs.
//
// After every frame, changed files in the store's folder are copied to IndexedDB (a write is
// persistent a frame or two after it is acknowledged), and new photos in the gallery folder are
// handed to the browser as downloads.
//
// fw_command(line) runs one automation command and returns its JSON reply, as --automation does
// on standard input. With --paused frames run only through `advance`, as in --automation.
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "platform/device/Device.h"
#include "platform/engine/Automation.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/web/FolderWatch.h"

namespace {

constexpr double kStep = 1.0 / 60.0;
constexpr int kMaxStepsPerFrame = 6;   // a background tab or a stall does not replay seconds at once

struct WebGame {
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<eng::Automation> bot;
    std::unique_ptr<eng::FolderWatch> store, gallery;
    bool paused = false;
    double last = 0, owed = 0;
    std::string reply;
};
WebGame g;

// Copies the store and hands photos over; cheap when nothing changed.
void AfterFrame() {
    if (!g.store->Changed().empty()) EM_ASM(Module.fwSyncStore());
    for (const std::string& file : g.gallery->Changed()) EM_ASM({ Module.fwDownload(UTF8ToString($0)); }, file.c_str());
    double free = EM_ASM_DOUBLE({ return Module.fwFreeSpaceMB === undefined ? -1 : Module.fwFreeSpaceMB; });
    if (free >= 0) eng::Device::OverrideFreeSpaceMB(static_cast<int64_t>(free));
}

void Frame() {
    double now = emscripten_get_now() / 1000.0;
    if (!g.paused && !g.engine->QuitRequested()) {
        g.owed += std::clamp(now - g.last, 0.0, kMaxStepsPerFrame * kStep);
        int steps = static_cast<int>(std::floor(g.owed / kStep + 1e-6));
        EM_ASM({ Module.fwSteps = $0; }, steps);
        if (steps > 0) {
            g.owed -= steps * kStep;
            g.engine->AdvanceDrawingLast(steps * kStep);
        }
    }
    g.last = now;
    AfterFrame();
    if (g.engine->QuitRequested()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* fw_command(const char* line) {
    if (!g.bot) return R"({"ok":false,"error":"the game is not running"})";
    try {
        nlohmann::json r = g.bot->Execute(line ? line : "");
        g.reply = r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const eng::ContentError& e) {
        g.reply = nlohmann::json{{"ok", false}, {"error", std::string("content error: ") + e.what()}}.dump();
    }
    AfterFrame();
    return g.reply.c_str();
}

int main(int argc, char** argv) {
    eng::EngineConfig cfg;
    cfg.dataDir = "/data";
    cfg.galleryDir = "/gallery";
    cfg.contentRoots = {"/content"};
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--seed" && i + 1 < argc) {
            cfg.seed = std::strtoull(argv[++i], nullptr, 10);
            cfg.seeded = true;
        } else if (a == "--paused") {
            g.paused = true;
        }
    }
    // The canvas's own size (the page sizes it to the window) is the window size.
    cfg.width = EM_ASM_INT({ return Math.max(64, Math.round(window.innerWidth)); });
    cfg.height = EM_ASM_INT({ return Math.max(64, Math.round(window.innerHeight)); });
    try {
        // The log goes to the browser's console, by level.
        eng::Log::SetQuiet(true);
        eng::Log::AddSink([](eng::LogLevel level, const std::string& line) {
            EM_ASM({ Module.fwLog($0, UTF8ToString($1)); }, static_cast<int>(level), line.c_str());
        });
        g.engine = std::make_unique<eng::Engine>(cfg);
        // Not into the store's folder: every line would be copied to IndexedDB again.
        eng::Log::SetFile("");
        fw::RegisterGame(*g.engine);
        g.engine->LoadScene("Load");
        // The canvas takes its size as the display opens; the page reads it once started.
        g.engine->display();
        g.bot = std::make_unique<eng::Automation>(*g.engine);
    } catch (const eng::ContentError& e) {
        EM_ASM({ Module.fwFatal(UTF8ToString($0)); }, (std::string("content error: ") + e.what()).c_str());
        return 2;
    }
    g.store = std::make_unique<eng::FolderWatch>(cfg.dataDir);
    g.gallery = std::make_unique<eng::FolderWatch>(cfg.galleryDir);
    g.store->Changed();
    g.gallery->Changed();
    g.last = emscripten_get_now() / 1000.0;
    EM_ASM(Module.fwStarted());
    emscripten_set_main_loop(Frame, 0, 1);
    return 0;
}
