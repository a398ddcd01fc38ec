// A picture loaded from content. Loading reads only the PNG header (name and size), so a screen
// that lists hundreds of pictures starts at once; the pixels are decoded into an SDL surface on a
// worker thread when an image showing it becomes active (PictureDecoder), or else the first time
// Surface() is asked (the first draw), and the renderer makes its texture then.
// Owned by Resources for the whole run, so Sprite pointers stay valid.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;

namespace eng {

struct DecodeJob;

struct Sprite {
    std::string name;       // file stem: "top05"
    std::string path;       // resource path: "ItemData/top/top05"
    int width = 0, height = 0;
    // The pixels: decoded from `file` on first use. Pictures made in code set `surface` directly
    // and leave `file` empty. Throws ContentError when the file cannot be decoded.
    SDL_Surface* Surface() const;
    mutable SDL_Surface* surface = nullptr;
    // Every pixel fully opaque (known once decoded), so a full-screen draw of it hides what lies
    // beneath.
    mutable bool opaque = false;
    // Every pixel opaque white (known once decoded): drawn as a rectangle filled with its tint,
    // which costs a fraction of a stretched, filtered, blended copy.
    mutable bool white = false;
    // Pixels from each edge past which every pixel is opaque (the middle of a panel's picture,
    // whose middle slice then replaces what lies under it without blending), -1 when none is.
    mutable int opaqueInset = -1;
    std::string file;                         // the PNG to decode, "" when made in code
    mutable std::shared_ptr<DecodeJob> pending;   // a decode asked for ahead of the first draw
    mutable SDL_Texture* texture = nullptr;   // renderer-owned cache
    mutable void* textureOwner = nullptr;     // the renderer that made `texture`
    mutable float textureDetail = 1.f;        // the share of the pixels `texture` keeps per side
    // Where in `texture` its pixels lie when it shares one with other pictures (TextureAtlas);
    // texW 0: the whole texture.
    mutable int texX = 0, texY = 0, texW = 0, texH = 0;
    mutable uint64_t drawnFrame = 0;          // the renderer's frame that last drew it
};

}  // namespace eng
