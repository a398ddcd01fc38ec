// remote_config.json: whatever the "server" file holds, the dependency check, a fetch and an
// activation complete, and every value the game reads comes back as a number or a bool.
#include "FuzzSupport.h"
#include "platform/analytics/AnalyticsSdk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::Engine& engine = fuzz::SharedEngine();
    const std::string dir = fuzz::ScratchDir() + "/remote";
    static bool made = (std::filesystem::create_directories(dir), true);
    (void)made;
    fuzz::WriteFile(dir + "/remote_config.json", data, size);
    sdk::AnalyticsSdk sdk(engine, dir);
    sdk.SetDependencyDelay(0);
    sdk.CheckAndFixDependenciesAsync(nullptr);
    sdk.SetDefaultsAsync({{"ads_interval", 30}, {"resume_ads", true}, {"rating_popup", true},
                          {"rating_location", 3}, {"draw_theme", false}});
    sdk.FetchAsync(0, nullptr);
    engine.Step();
    sdk.ActivateAsync(nullptr);
    engine.Step();
    for (const char* key : {"ads_interval", "resume_ads", "rating_popup", "rating_location", "draw_theme",
                            "__throttle_seconds", "__dependencies"}) {
        sdk::ConfigValue v = sdk.GetValue(key);
        (void)v.DoubleValue();
        (void)v.BooleanValue();
    }
    return 0;
}
