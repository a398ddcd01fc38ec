// Engine hot paths: one frame of 1,000 running tweens, a committed SetInt, 1,000 routine resumptions.
//   build/bench/engine_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"

namespace {

// Creates a folder named from the tag and the clock and returns its path. The caller removes it
// once whatever uses it is gone.
std::string TempDir(const char* tag) {
    auto dir = std::filesystem::temp_directory_path() /
               (std::string("fw-bench-") + tag + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    return dir.string();
}

// Builds a bare engine with no game types or scene. It takes the folder as its data directory, so
// callers reset the engine before they delete the folder.
std::unique_ptr<eng::Engine> MakeEngine(const std::string& dir) {
    eng::Log::SetQuiet(true);
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = dir;
    cfg.contentRoots = {FW_CONTENT_DIR};
    cfg.seeded = true;
    return std::make_unique<eng::Engine>(cfg);
}

void BM_TweenFrame1000(benchmark::State& state) {
    std::string dir = TempDir("tween");
    auto engine = MakeEngine(dir);
    std::vector<eng::Node*> nodes;
    for (int i = 0; i < 1000; ++i) {
        // The parent owns the node; the returned pointer is only borrowed and is valid while the
        // engine lives.
        eng::Node* n = engine->SceneRoot().AddChild(std::make_unique<eng::Node>("n"));
        // Endless yoyo loops: every tween stays running for the whole measurement.
        if (i % 2)
            eng::Tweens::Scale(*n, eng::Vec3(1.3f), 0.5f).SetEase(eng::Ease::InOutQuad).SetLoops(-1, eng::LoopType::Yoyo);
        else
            eng::Tweens::Move(*n, {100, 200, 0}, 0.7f).SetLoops(-1, eng::LoopType::Yoyo);
        nodes.push_back(n);
    }
    eng::TweenRunner& runner = engine->tweens();
    eng::Time& time = engine->time();
    for (auto _ : state) {
        // The clock and the runner are driven directly instead of through Engine::Step, which
        // keeps routines, layout and drawing out of the figure.
        time.Tick(1.f / 60.f);
        runner.Update(1.f / 60.f, 1.f / 60.f);
    }
    // Read before the engine is reset, because runner is a reference into it. All tweens loop
    // without end, so 1000 is expected here.
    state.counters["tweens"] = runner.ActiveCount();
    engine.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_TweenFrame1000)->Unit(benchmark::kMicrosecond);

void BM_SetIntCommitted(benchmark::State& state) {
    std::string dir = TempDir("prefs");
    {
        // The inner scope destroys the store before its folder is deleted.
        eng::Prefs prefs(dir + "/prefs.sqlite3");
        int v = 0;
        // A new value each time, so each pass has a real change to commit.
        for (auto _ : state) prefs.SetInt("gem", ++v);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SetIntCommitted)->Unit(benchmark::kMicrosecond);

// Never finishes by itself: it adds one to the shared counter, then waits for the next frame. The
// counter is held by raw pointer and must stay alive while the routine can still be resumed.
eng::Routine Spin(int* counter) {
    for (;;) {
        ++*counter;
        co_await eng::NextFrame();
    }
}

void BM_RoutineResume1000(benchmark::State& state) {
    std::string dir = TempDir("routine");
    auto engine = MakeEngine(dir);
    eng::Node* owner = engine->SceneRoot().AddChild(std::make_unique<eng::Node>("owner"));
    int counter = 0;
    // All routines share one counter, so a frame that resumes each of them once adds 1000.
    for (int i = 0; i < 1000; ++i) owner->StartRoutine(Spin(&counter));
    eng::RoutineScheduler& sched = engine->routines();
    eng::Time& time = engine->time();
    for (auto _ : state) {
        // The clock moves first, so the scheduler is given the new frame's times.
        time.Tick(1.f / 60.f);
        sched.ResumeDue(time.GameTime(), time.RealTime());
    }
    // The total is divided by the number of iterations: 500,000 resumptions over 500 frames show
    // as 1000. A clearly lower figure would mean that routines were not resumed on every frame.
    state.counters["resumed"] = benchmark::Counter(counter, benchmark::Counter::kAvgIterations);
    engine.reset();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RoutineResume1000)->Unit(benchmark::kMicrosecond);

}  // namespace
