// Shared pieces of the fuzz targets: the input as text or JSON, a scratch folder, and one headless
// engine for the whole run (making one per input would spend the run on start-up).
#pragma once
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/TextLayout.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The input parsed as JSON; empty when it is not JSON at all (the readers under test see only
// parsed JSON, or go through the engine's own file parser).
inline std::optional<nlohmann::json> Json(const uint8_t* data, size_t size) {
    auto j = nlohmann::json::parse(data, data + size, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
}

inline const std::string& ScratchDir() {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("fw-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    return dir;
}

inline void WriteFile(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// A headless engine with the game registered (layout types, scenes), made at the first call and
// kept. With `loadScene` the loading scene is built too.
inline eng::Engine& SharedEngine(bool loadScene = false) {
    static std::unique_ptr<eng::Engine> engine = [&] {
        eng::Log::SetQuiet(true);
        // Makes the font caches before the engine registers its exit-time font release, so they
        // are still alive when that release runs at exit.
        eng::textlayout::ReleaseFonts();
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = ScratchDir() + "/data";
        cfg.galleryDir = ScratchDir() + "/gallery";
        cfg.contentRoots = {FW_CONTENT_DIR};
        cfg.seed = 1;
        cfg.seeded = true;
        auto e = std::make_unique<eng::Engine>(cfg);
        fw::RegisterGame(*e);
        if (loadScene) e->LoadScene("Load");
        eng::Log::SetQuiet(true);
        return e;
    }();
    return *engine;
}

}  // namespace fuzz
