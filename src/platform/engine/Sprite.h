// A picture loaded from content. Pixels stay in an SDL surface; the renderer makes its texture on
// first draw. Owned by Resources for the whole run, so Sprite pointers stay valid.
#pragma once
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

struct Sprite {
    std::string name;       // file stem: "top05"
    std::string path;       // resource path: "ItemData/top/top05"
    int width = 0, height = 0;
    SDL_Surface* surface = nullptr;
    mutable SDL_Texture* texture = nullptr;   // renderer-owned cache
    mutable void* textureOwner = nullptr;     // the renderer that made `texture`
};

}  // namespace eng
