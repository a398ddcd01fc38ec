// The downscaler: a picture averaged down to a smaller size once, so a picture drawn at a fraction
// of its size holds and fills only that share of the pixels.
#pragma once

struct SDL_Surface;

namespace eng {

// `src` (RGBA32) averaged down to w x h (each no larger than the source), weighting by alpha so
// transparent pixels lend no colour. The caller frees the result; null when none can be made.
SDL_Surface* AreaAverage(const SDL_Surface* src, int w, int h);

}  // namespace eng
