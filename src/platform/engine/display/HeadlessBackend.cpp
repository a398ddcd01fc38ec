/*
 * Frames go to a surface in memory; if either creation fails, the error is logged and the renderer
 * stays null.
 */
#include "HeadlessBackend.h"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "../Log.h"

namespace eng {

HeadlessBackend::HeadlessBackend(int width, int height) : pw_(std::max(width, 1)), ph_(std::max(height, 1)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, pw_, ph_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) Log::Error(std::string("display: no software renderer: ") + SDL_GetError());
}

HeadlessBackend::~HeadlessBackend() {
    // The renderer draws into the surface, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

}  // namespace eng
