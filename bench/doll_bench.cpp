// The doll's costs: composing the combined skin after a wardrobe tap, and one doll's frame
// (animation update and drawing) into a 1080x1920 software target.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "doll/DollController.h"
#include "platform/engine/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// Builds a headless engine with only the doll types registered and no scene loaded, so a benchmark
// adds its own doll under the scene root. The clock value in the folder name keeps engines apart.
std::unique_ptr<eng::Engine> MakeEngine(int w, int h) {
    eng::Log::SetQuiet(true);
    auto dir = std::filesystem::temp_directory_path() /
               ("fw-dollbench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = dir.string();
    cfg.contentRoots = {FW_CONTENT_DIR};
    cfg.width = w;
    cfg.height = h;
    cfg.seeded = true;
    auto e = std::make_unique<eng::Engine>(cfg);
    fw::RegisterDollTypes(*e);
    return e;
}

void BM_UpdateCabinedSkin(benchmark::State& state) {
    // Nothing is drawn in this benchmark, so the smaller target does not affect the figure.
    auto engine = MakeEngine(540, 960);
    auto* doll = engine->SceneRoot().AddChild(std::make_unique<fw::DollController>("doll"));
    doll->SetSize({760, 1500});
    // This outfit pairs a top with a bottom, while BM_DollUpdateAndDraw wears a dress with
    // bottomnone.
    doll->SetDollData({"skin/skin03", "hair/hair12", "eyes/eyes05", "", "top/top04", "coat/coat03",
                       "bottom/bottom07", "socks/socks02", "shoes/shoes09", "headaccessory/ha05",
                       "accessory/accessory10", "hand/hand03"});
    for (auto _ : state) {
        doll->UpdateCabinedSkin();
        // Handing the result to the library keeps the compiler from treating the composed skin as
        // unused.
        benchmark::DoNotOptimize(doll->CombinedSkin());
    }
}
BENCHMARK(BM_UpdateCabinedSkin)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_DollUpdateAndDraw(benchmark::State& state) {
    auto engine = MakeEngine(1080, 1920);
    auto* doll = engine->SceneRoot().AddChild(std::make_unique<fw::DollController>("doll"));
    doll->SetSize({760, 1500});
    doll->SetDollData({"skin/skin03", "hair/hair12", "eyes/eyes05", "dress/dress08", "", "coat/coat03",
                       "bottom/bottomnone", "socks/socks02", "shoes/shoes09", "headaccessory/ha05",
                       "accessory/accessory10", "hand/hand03"});
    doll->ChangeAnimPose(static_cast<int>(state.range(0)));   // 7: idle, 0: the wave
    // A zero-length update runs the view once without moving time on, so the first draw below has
    // a prepared view.
    doll->View()->Update(0.f);
    engine->display().Draw(engine->SceneRoot());   // textures made once, as in the game
    for (auto _ : state) {
        // The step is fixed at 1/60 s however long a draw takes, so the same sequence of animation
        // frames is measured on slow and fast machines.
        doll->View()->Update(1.f / 60);
        engine->display().Draw(engine->SceneRoot());
    }
}
// Each Arg becomes state.range(0) and gives its own row, so the two poses are reported separately.
BENCHMARK(BM_DollUpdateAndDraw)->Arg(7)->Arg(0)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

// The same target with nothing on it: what the doll itself adds is the difference.
void BM_EmptyDraw(benchmark::State& state) {
    // The size must match the one in BM_DollUpdateAndDraw, or subtracting the two figures would
    // mean nothing.
    auto engine = MakeEngine(1080, 1920);
    for (auto _ : state) engine->display().Draw(engine->SceneRoot());
}
BENCHMARK(BM_EmptyDraw)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
