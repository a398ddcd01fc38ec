// ads.json: any file content gives a behaviour (the defaults when unreadable), never a fault.
#include <cmath>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/ads/MediationSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    const std::string dir = fuzz::ScratchDir() + "/ads";
    static bool made = (std::filesystem::create_directories(dir), true);
    (void)made;
    fuzz::WriteFile(dir + "/ads.json", data, size);
    sdk::AdsBehaviour b = sdk::AdsBehaviour::Load(dir);
    // Times the stand-in waits on must be usable numbers.
    if (!std::isfinite(b.loadSeconds) || !std::isfinite(b.autoCloseSeconds)) std::abort();
    return 0;
}
