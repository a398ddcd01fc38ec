// Helpers for the home, mission, daily and shop scenario tests: find game nodes in the engine's
// trees, read the analytics log, boot straight into the home hub.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

#include "core/UserData.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

namespace fwtest {

template <class T> T* FindIn(eng::Node& root) {
    if (auto* t = dynamic_cast<T*>(&root)) return t;
    for (const auto& c : root.Children()) {
        if (auto* t = FindIn<T>(*c)) return t;
    }
    return nullptr;
}

template <class T> T* FindNode(eng::Engine& engine) {
    if (auto* t = FindIn<T>(engine.SceneRoot())) return t;
    if (auto* t = FindIn<T>(engine.PersistentRoot())) return t;
    return FindIn<T>(engine.OverlayRoot());
}

// The texts of every active label (toasts, counters).
inline void CollectTexts(eng::Node& root, std::vector<std::string>& out) {
    if (auto* t = dynamic_cast<eng::Text*>(&root); t && t->ActiveInHierarchy()) out.push_back(t->GetText());
    for (const auto& c : root.Children()) CollectTexts(*c, out);
}

inline bool ScreenShows(eng::Engine& engine, const std::string& text) {
    std::vector<std::string> all;
    CollectTexts(engine.SceneRoot(), all);
    CollectTexts(engine.PersistentRoot(), all);
    CollectTexts(engine.OverlayRoot(), all);
    for (const auto& t : all) {
        if (t == text) return true;
    }
    return false;
}

inline std::vector<std::string> AnalyticsEvents(const std::string& dataDir) {
    std::vector<std::string> names;
    std::ifstream in(dataDir + "/events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || j.value("service", "") != "analytics") continue;
        if (j.contains("name") && j["name"].is_string()) names.push_back(j["name"].get<std::string>());
    }
    return names;
}

inline std::vector<std::string> EffectsPlayed() { return eng::Audio::Get().EffectsPlayed(); }

inline int Count(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += (x == s);
    return n;
}

// Boots into the home hub with a fixed wall clock (so "24 hours later" is exact).
class HomeFixture : public GameFixture {
protected:
    static constexpr int64_t kStart = 1750000000;   // a fixed UTC moment
    void SetUp() override {
        bootOnSetUp = false;
        GameFixture::SetUp();
    }
    // Rewarded ads load at once and are watched to the end by themselves; without fill none is
    // ever available.
    bool rewardedFill = true;
    bool rewardedShowFails = false;   // a loaded rewarded ad fails when it is shown
    void Start() {
        std::ofstream(DataDir() + "/ads.json")
            << R"({"load_seconds": 0.1, "auto_close_seconds": 5.1, "rewarded_fill": )"
            << (rewardedFill ? "true" : "false") << R"(, "rewarded_show_fails": )"
            << (rewardedShowFails ? "true" : "false") << "}";
        Boot();
        eng::Time::Get().FixClock(kStart);
        GoToMain();
        Advance(1.5);   // curtain gone, home shown
    }
    void Clock(int64_t seconds) { eng::Time::Get().MoveClock(seconds); }
};

}  // namespace fwtest
