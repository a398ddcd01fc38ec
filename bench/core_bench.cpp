// Player data store and boot figures: every property goes to the store (no cache), so reads and
// write-through writes are what a screen refresh and a reward cost; boot is engine + game types +
// the loading scene with its managers (migration included), and the switch into "Main".
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "core/Singleton.h"
#include "core/UserData.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// One headless engine with its own data folder and a fresh set of singletons. Singletons are reset
// before the engine is built, so nothing left by the previous instance is reused.
struct Game {
    std::string dir;
    std::unique_ptr<eng::Engine> engine;
    explicit Game(bool loadScene) {
        eng::Log::SetQuiet(true);
        // The counter gives each instance in this process its own folder. The names repeat from
        // run to run, so the folder is emptied first and the store starts blank.
        static int n = 0;
        dir = (std::filesystem::temp_directory_path() / ("fw-bench-core-" + std::to_string(n++))).string();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        fw::SingletonRegistry::ResetAll();
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir;
        cfg.contentRoots = {FW_CONTENT_DIR};
        cfg.seeded = true;
        engine = std::make_unique<eng::Engine>(cfg);
        fw::RegisterGame(*engine);
        // Without the scene, a benchmark pays only for the engine and the registered types.
        if (loadScene) engine->LoadScene("Load");
    }
    ~Game() {
        // Teardown order matters: the engine goes first, then the singletons, and the data folder
        // last, once nothing is using its files.
        engine.reset();
        fw::SingletonRegistry::ResetAll();
        std::filesystem::remove_all(dir);
    }
};

void BM_UserDataReadGem(benchmark::State& state) {
    Game game(false);
    // Asking for the instance here keeps its first-use cost out of the timed loop.
    fw::UserData::Instance();
    for (auto _ : state) benchmark::DoNotOptimize(fw::UserData::GetGem());
}
BENCHMARK(BM_UserDataReadGem);

void BM_UserDataWriteGem(benchmark::State& state) {
    Game game(false);
    fw::UserData::Instance();
    int v = 0;
    // The value rises on every pass, so no write repeats the number already stored.
    for (auto _ : state) fw::UserData::SetGem(++v);
}
BENCHMARK(BM_UserDataWriteGem)->Unit(benchmark::kMicrosecond);

void BM_ItemStateQuery(benchmark::State& state) {
    Game game(false);
    fw::UserData* user = fw::UserData::Instance();
    int i = 0;
    // The index cycles through 0 to 37, so the queries spread over 38 items instead of repeating
    // one.
    for (auto _ : state) benchmark::DoNotOptimize(user->CheckItem(fw::Configs::HAIR, i++ % 38, fw::Configs::REWARD));
}
BENCHMARK(BM_ItemStateQuery);

void BM_BootToLoadingScreen(benchmark::State& state) {
    for (auto _ : state) {
        // Construction and destruction both fall inside the timed loop, so the figure includes
        // creating and deleting the data folder.
        Game game(true);
        game.engine->Step();
    }
}
BENCHMARK(BM_BootToLoadingScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BootToHome(benchmark::State& state) {
    for (auto _ : state) {
        Game game(true);
        // Declared after the game, the bot is destroyed before the engine it refers to.
        eng::Automation bot(*game.engine);
        bot.Execute("tap LoadingScreen.OnClickPlay");
        game.engine->Advance(2.0);
    }
}
BENCHMARK(BM_BootToHome)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
