// A bare headless engine in a fresh temp data folder, with no game loaded: for testing the engine
// layer on its own. Content roots point at the build's content folder.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "platform/engine/Time.h"
#include "support/TempDir.h"

namespace enginetest {

using fwtest::MakeTempDir;

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        dir_ = MakeTempDir("t");
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir_;
        cfg.contentRoots = {FW_CONTENT_DIR};
        cfg.seeded = true;
        cfg.seed = 7;
        engine_ = std::make_unique<eng::Engine>(cfg);
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    eng::Engine& E() { return *engine_; }
    eng::Node& Scene() { return engine_->SceneRoot(); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine_->Step();
    }
    template <class T = eng::Node> T* Add(const std::string& name, eng::Node* parent = nullptr) {
        return (parent ? *parent : Scene()).AddChild(std::make_unique<T>(name));
    }

    std::string dir_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace enginetest
