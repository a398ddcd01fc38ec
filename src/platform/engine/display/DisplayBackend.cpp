/*
 * Picks the window or headless back end and gives both a default way to copy the drawn frame into
 * memory.
 */
#include "DisplayBackend.h"

#include <SDL.h>

#include "../Engine.h"
#include "../Log.h"
#include "HeadlessBackend.h"
#include "WindowBackend.h"

namespace eng {

std::unique_ptr<DisplayBackend> DisplayBackend::Create(bool headless, int width, int height,
                                                       const std::string& title) {
    if (!headless) {
        auto window = std::make_unique<WindowBackend>(width, height, title);
        // A window left without a renderer is destroyed as this block ends, before the headless
        // back end is made.
        if (window->Renderer()) return window;
    }
    return std::make_unique<HeadlessBackend>(width, height);
}

RgbImage DisplayBackend::ReadBack() const {
    RgbImage img;
    SDL_Renderer* renderer = Renderer();
    if (!renderer) return img;
    img.width = PixelWidth();
    img.height = PixelHeight();
    img.pixels.assign(static_cast<size_t>(img.width) * img.height * 3, 0);
    // Rows are packed without padding, so a 640-pixel row takes 1920 bytes; a failed read only
    // warns, and the image keeps its full size.
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGB24, img.pixels.data(), img.width * 3) != 0)
        Log::Warn(std::string("screenshot: cannot read pixels: ") + SDL_GetError());
    return img;
}

}  // namespace eng
