// A headless engine for the display, widget, layout and automation tests. Its content roots are a
// temp folder (pictures the tests make), this folder (test layouts and their own style sheet, so
// the game's palette can change freely) and the build's content.
#pragma once
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/engine/Button.h"
#include "platform/engine/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Node.h"
#include "support/TempDir.h"

namespace platformtest {

using fwtest::MakeTempDir;

// Writes a solid RGBA picture as PNG.
inline void WriteSolidPng(const std::string& file, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, r, g, b, a));
    IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
}

class PlatformTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetQuiet(true);
        dir_ = MakeTempDir("data");
        content_ = MakeTempDir("content");
        WriteSolidPng(content_ + "/Test/red.png", 64, 64, 255, 0, 0);
        WriteSolidPng(content_ + "/Test/blue.png", 64, 64, 0, 0, 255);
        eng::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dir_;
        cfg.galleryDir = dir_ + "/gallery";
        cfg.contentRoots = {content_, std::string(FW_SOURCE_DIR) + "/tests/platform", FW_CONTENT_DIR};
        cfg.seeded = true;
        cfg.seed = 3;
        engine_ = std::make_unique<eng::Engine>(cfg);
    }
    void TearDown() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        std::filesystem::remove_all(content_, ec);
    }
    eng::Engine& E() { return *engine_; }
    eng::Node& Scene() { return engine_->SceneRoot(); }
    eng::Node& Root() { return *engine_->SceneRoot().Parent(); }
    eng::Display& D() { return engine_->display(); }
    template <class T = eng::Node> T* Add(const std::string& name, eng::Node* parent = nullptr) {
        return (parent ? *parent : Scene()).AddChild(std::make_unique<T>(name));
    }
    // A button of the given size at a world position, counting its clicks.
    eng::Button* AddButton(const std::string& name, eng::Vec2 pos, eng::Vec2 size, int* clicks, eng::Node* parent = nullptr) {
        auto* b = Add<eng::Button>(name, parent);
        b->SetSize(size);
        b->SetAnchoredPosition(pos);
        b->SetOnClick([clicks] { ++*clicks; });
        return b;
    }
    // Canvas point (x right, y down) of a world point.
    eng::Vec2 C(eng::Vec2 world) { return D().WorldToCanvas(world); }
    void Tap(eng::Vec2 world) {
        D().PointerDown(Root(), C(world));
        D().PointerUp(Root(), C(world));
    }

    std::string dir_, content_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace platformtest
