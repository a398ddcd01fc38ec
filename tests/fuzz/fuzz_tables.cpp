// Content tables and every JSON file read through the resource loader: any file content loads or
// is refused as a content error naming the file, never a crash.
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string root = fuzz::ScratchDir() + "/content";
    static bool made = (std::filesystem::create_directories(root + "/Tables"), true);
    (void)made;
    fuzz::WriteFile(root + "/Tables/missions.json", data, size);
    eng::Resources res({root});   // fresh: the loader caches what it read
    try {
        const nlohmann::json& j = res.LoadJson("Tables/missions");
        // Loaded once, then answered from the cache, the same tree both ways.
        if (res.TryLoadJson("Tables/missions") != &j) std::abort();
        (void)j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } catch (const eng::ContentError&) {
        // Malformed: refused with the file's name, and refused again the same way.
        try {
            res.TryLoadJson("Tables/missions");
            std::abort();
        } catch (const eng::ContentError&) {
        }
    }
    return 0;
}
