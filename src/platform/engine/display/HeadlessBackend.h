// HeadlessBackend: frames drawn by SDL's software renderer into an off-screen surface of a fixed
// size, for automation, tests and machines without a display. It has no events and shows nothing.
#pragma once
#include "DisplayBackend.h"

struct SDL_Surface;

namespace eng {

class HeadlessBackend final : public DisplayBackend {
public:
    HeadlessBackend(int width, int height);
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;
    SDL_Renderer* Renderer() const override { return renderer_; }
    bool Headless() const override { return true; }
    int PixelWidth() const override { return pw_; }
    int PixelHeight() const override { return ph_; }
    void PumpEvents(const std::function<void(const DisplayEvent&)>&) override {}
    void Present() override {}
    void SetVSync(bool) override {}

private:
    int pw_, ph_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace eng
