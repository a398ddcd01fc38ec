// Shared fixture for scenario tests: boots the whole game headless in a fresh temp data folder
// with a fixed seed (Engine + fw::RegisterGame + LoadScene("Load")), and tears it down with every
// singleton's state reset, so each test case starts from a fresh install.
//
//   class HomeTest : public fwtest::GameFixture {};
//   TEST_F(HomeTest, BattleButtonOpensPlay) {
//       GoToMain();                                  // taps play, waits for the curtain
//       ASSERT_TRUE(Tap("Home.OnClickBattle"));
//       Advance(1.0);
//       EXPECT_EQ(Prefs().GetInt("startBattleCount", 0), 1);
//   }
//
// Knobs (set in the test's constructor or before calling Boot() yourself):
//   bootOnSetUp = false  → SetUp does nothing; call Boot() when ready (e.g. after PresetPrefs)
//   loadScene = false    → the engine and game types exist, but no scene is loaded
//   seed                 → the random seed (default 1234)
//   overrideContent      → a folder searched before the build's content (replace one table)
// PresetPrefs(fn) writes into the store before the engine opens it (old profiles, migrations).
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "app/GameSetup.h"
#include "core/Singleton.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"
#include "platform/engine/Time.h"
#include "services/FirebaseManager.h"
#include "support/TempDir.h"

namespace fwtest {

class GameFixture : public ::testing::Test {
protected:
    bool bootOnSetUp = true;
    bool loadScene = true;
    uint64_t seed = 1234;
    std::string overrideContent;

    void SetUp() override {
        eng::Log::SetQuiet(true);
        dataDir_ = MakeTempDir("test");
        if (bootOnSetUp) Boot();
    }

    void TearDown() override {
        Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Writes entries into the data folder's store before the engine opens it.
    void PresetPrefs(const std::function<void(eng::Prefs&)>& fn) {
        eng::Prefs prefs(dataDir_ + "/prefs.sqlite3");
        fn(prefs);
        prefs.Save();
    }

    void Boot() {
        fw::SingletonRegistry::ResetAll();
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dataDir_;
        cfg.galleryDir = dataDir_ + "/gallery";
        cfg.contentRoots = {FW_CONTENT_DIR};
        if (!overrideContent.empty()) cfg.contentRoots.insert(cfg.contentRoots.begin(), overrideContent);
        cfg.seed = seed;
        cfg.seeded = true;
        engine_ = std::make_unique<eng::Engine>(cfg);
        fw::RegisterGame(*engine_);
        if (loadScene) engine_->LoadScene("Load");
        bot_ = std::make_unique<eng::Automation>(*engine_);
    }

    void Shutdown() {
        bot_.reset();
        engine_.reset();
        fw::SingletonRegistry::ResetAll();
    }

    eng::Engine& Engine() { return *engine_; }
    eng::Prefs& Prefs() { return engine_->prefs(); }
    eng::Automation& Bot() { return *bot_; }
    const std::string& DataDir() const { return dataDir_; }

    // One automation command; the reply object.
    nlohmann::json Run(const std::string& line) { return bot_->Execute(line); }
    // Taps the N-th tappable button bound to the handler, like a finger would. True when it hit.
    bool Tap(const std::string& handler, int n = 0) {
        auto reply = Run("tap " + handler + " " + std::to_string(n));
        return reply.value("ok", false);
    }
    void Advance(double seconds) { engine_->Advance(seconds); }
    // From the loading screen into the main scene (play, curtain, scene switch).
    void GoToMain() {
        WaitForAnalytics();
        ASSERT_TRUE(Tap("LoadingScreen.OnClickPlay"));
        Advance(2.0);
        ASSERT_EQ(engine_->CurrentScene(), "Main");
    }

    // The analytics dependency check finishes on a worker thread after a short real delay; events
    // logged before it are held back. Scenario tests wait for it on the loading screen, so what
    // they tap later is logged at once however fast the machine boots.
    void WaitForAnalytics() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            auto* fm = fw::FirebaseManager::FindInstance();
            if (!fm || fm->IsReady()) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Advance(1.0 / 60.0);
        }
    }

private:
    std::string dataDir_;
    std::unique_ptr<eng::Engine> engine_;
    std::unique_ptr<eng::Automation> bot_;
};

}  // namespace fwtest
