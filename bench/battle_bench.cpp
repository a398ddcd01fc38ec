// Whole-game figures, headless and in-process, driven through the automation protocol as a
// player would: a whole battle (battle button to the end of the fly-in), one frame of the
// scoring screen, a `buttons` reply and a frame's layout pass on the dressing screen, and the live
// node count over many battles (pools keep it bounded).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "core/Singleton.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"

namespace {

class Game {
public:
    Game() {
        eng::Log::SetQuiet(true);
        dir_ = (std::filesystem::temp_directory_path() /
                ("fw-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
                   .string();
        std::filesystem::create_directories(dir_);
        fw::SingletonRegistry::ResetAll();
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir_;
        cfg.galleryDir = dir_ + "/gallery";
        cfg.contentRoots = {FW_CONTENT_DIR};
        cfg.seed = 9;
        cfg.seeded = true;
        engine_ = std::make_unique<eng::Engine>(cfg);
        fw::RegisterGame(*engine_);
        engine_->LoadScene("Load");
        bot_ = std::make_unique<eng::Automation>(*engine_);
    }
    ~Game() {
        bot_.reset();
        engine_.reset();
        fw::SingletonRegistry::ResetAll();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    eng::Engine& engine() { return *engine_; }
    eng::Automation& bot() { return *bot_; }
    bool Run(const std::string& line) { return bot_->Execute(line).value("ok", false); }
    bool Has(const std::string& handler) {
        auto r = bot_->Execute("buttons");
        const auto& list = r["buttons"];
        return std::find(list.begin(), list.end(), handler) != list.end();
    }
    bool Active(const std::string& path) { return bot_->Execute("active " + path).value("active", false); }
    // Steps until the handler can be tapped, closing house ads and the rating prompt on the way.
    bool WaitFor(const std::string& handler, double seconds = 15) {
        for (double t = 0; t <= seconds; t += 0.1) {
            if (Has(handler)) return true;
            if (Has("AdOverlay.OnClickClose")) Run("tap AdOverlay.OnClickClose");
            else if (Has("RatingPopup.OnClickClose")) Run("tap RatingPopup.OnClickClose");
            engine_->Advance(0.1);
        }
        return false;
    }
    bool Boot() {
        engine_->Advance(0.5);
        return Run("tap LoadingScreen.OnClickPlay") && WaitFor("Home.OnClickBattle");
    }
    // Battle button → result; true when the result's buttons are up.
    bool ToResult() {
        if (!WaitFor("Home.OnClickBattle") || !Run("tap Home.OnClickBattle") || !WaitFor("RecommendPopup.OnClickStart") ||
            !WaitFor("ItemBtn.OnClickBtn") || !Run("tap ItemBtn.OnClickBtn 1"))
            return false;
        engine_->Advance(0.3);
        if (!WaitFor("GamePlay.OnClickPreview") || !Run("tap GamePlay.OnClickPreview")) return false;
        engine_->Advance(0.5);
        return WaitFor("GamePlay.OnClickSend") && Run("tap GamePlay.OnClickSend");
    }
    // Battle button → the dressing screen with its item grid up.
    bool ToDressing() {
        if (!WaitFor("Home.OnClickBattle") || !Run("tap Home.OnClickBattle") || !WaitFor("RecommendPopup.OnClickStart") ||
            !WaitFor("ItemBtn.OnClickBtn"))
            return false;
        engine_->Advance(0.5);
        return true;
    }
    bool FromSendToHome() {
        if (!WaitFor("Win.OnClickNothank") || !Run("tap Win.OnClickNothank") || !WaitFor("Home.OnClickBattle"))
            return false;
        engine_->Advance(2.0);   // the reward fly-in
        return true;
    }
    long Nodes() { return Count(*engine_->SceneRoot().Parent()); }

private:
    static long Count(const eng::Node& n) {
        long c = 1;
        for (const auto& ch : n.Children()) c += Count(*ch);
        return c;
    }
    std::string dir_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Automation> bot_;
};

// From the battle button to the end of the fly-in: about 25 s of game time.
void BM_WholeBattle(benchmark::State& state) {
    Game g;
    if (!g.Boot()) return state.SkipWithError("boot failed");
    double gameSeconds = 0;
    for (auto _ : state) {
        double t0 = g.engine().time().GameTime();
        if (!g.ToResult() || !g.FromSendToHome()) return state.SkipWithError("battle flow broke");
        gameSeconds = g.engine().time().GameTime() - t0;
    }
    state.counters["game_s"] = gameSeconds;
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(20);

// One frame (1/60 s) while the scoring screen counts up with its comment feed.
void BM_ScoringFrame(benchmark::State& state) {
    Game g;
    if (!g.Boot()) return state.SkipWithError("boot failed");
    auto toScoring = [&] {
        if (!g.ToResult()) return false;
        // Send may show an interstitial first: close it when it lets us.
        for (int i = 0; i < 1200 && !g.Active("ScoreBattle"); ++i) {
            if (i % 6 == 0 && g.Has("AdOverlay.OnClickClose")) g.Run("tap AdOverlay.OnClickClose");
            g.engine().Step();
        }
        return g.Active("ScoreBattle");
    };
    if (!toScoring()) return state.SkipWithError("scoring never opened");
    for (auto _ : state) {
        g.engine().Step();
        state.PauseTiming();
        if (!g.Active("ScoreBattle")) {
            if (!g.FromSendToHome() || !toScoring()) {
                state.ResumeTiming();
                return state.SkipWithError("battle flow broke");
            }
        }
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ScoringFrame)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// One `buttons` reply on the dressing screen: every button's centre hit-tested against the tree.
void BM_DressingButtons(benchmark::State& state) {
    Game g;
    if (!g.Boot() || !g.ToDressing()) return state.SkipWithError("no dressing screen");
    size_t found = 0;
    for (auto _ : state) {
        auto r = g.bot().Execute("buttons");
        found = r["buttons"].size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["handlers"] = static_cast<double>(found);
    state.counters["nodes"] = static_cast<double>(g.Nodes());
}
BENCHMARK(BM_DressingButtons)->Unit(benchmark::kMicrosecond)->Iterations(300);

// One frame's layout pass on the dressing screen, with nothing changed since the last one.
void BM_DressingLayoutPass(benchmark::State& state) {
    Game g;
    if (!g.Boot() || !g.ToDressing()) return state.SkipWithError("no dressing screen");
    for (auto _ : state) g.engine().LayOut();
    state.counters["nodes"] = static_cast<double>(g.Nodes());
}
BENCHMARK(BM_DressingLayoutPass)->Unit(benchmark::kMicrosecond)->Iterations(3000);

// Live nodes at home after each of many battles: the pools bound it, so the last battles hold
// no more than the first few did.
void BM_NodeSoak(benchmark::State& state) {
    Game g;
    if (!g.Boot()) return state.SkipWithError("boot failed");
    long first = 0, peak = 0, last = 0, fifth = 0;
    int n = 0;
    for (auto _ : state) {
        if (!g.ToResult() || !g.FromSendToHome()) return state.SkipWithError("battle flow broke");
        last = g.Nodes();
        if (n == 0) first = last;
        if (n == 4) fifth = last;
        peak = std::max(peak, last);
        ++n;
    }
    state.counters["nodes_after_1"] = static_cast<double>(first);
    state.counters["nodes_after_5"] = static_cast<double>(fifth);
    state.counters["nodes_peak"] = static_cast<double>(peak);
    state.counters["nodes_last"] = static_cast<double>(last);
}
BENCHMARK(BM_NodeSoak)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
