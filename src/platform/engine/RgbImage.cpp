#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "Engine.h"
#include "Log.h"

namespace eng {

namespace {

// An RGB24 surface over the image's own pixels (no copy).
SDL_Surface* Wrap(const RgbImage& img) {
    if (img.width <= 0 || img.height <= 0 || img.pixels.size() != static_cast<size_t>(img.width) * img.height * 3)
        return nullptr;
    return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.pixels.data()), img.width, img.height, 24,
                                              img.width * 3, SDL_PIXELFORMAT_RGB24);
}

// A write-only stream that grows a byte vector.
struct VectorStream {
    std::vector<uint8_t>* out;
    size_t pos = 0;
};

Sint64 VsSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<VectorStream*>(rw->hidden.unknown.data1)->out->size()); }
Sint64 VsSeek(SDL_RWops* rw, Sint64 off, int whence) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(s->pos) : static_cast<Sint64>(s->out->size());
    Sint64 p = base + off;
    if (p < 0) return -1;
    s->pos = static_cast<size_t>(p);
    return p;
}
size_t VsRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t VsWrite(SDL_RWops* rw, const void* data, size_t size, size_t n) {
    auto* s = static_cast<VectorStream*>(rw->hidden.unknown.data1);
    size_t bytes = size * n;
    if (s->pos + bytes > s->out->size()) s->out->resize(s->pos + bytes);
    std::memcpy(s->out->data() + s->pos, data, bytes);
    s->pos += bytes;
    return n;
}
int VsClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

}  // namespace

bool RgbImage::SavePng(const std::string& file) const {
    SDL_Surface* s = Wrap(*this);
    if (!s) {
        Log::Warn("save PNG " + file + ": the image is empty");
        return false;
    }
    int rc = IMG_SavePNG(s, file.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) Log::Warn("save PNG " + file + ": " + IMG_GetError());
    return rc == 0;
}

std::vector<uint8_t> RgbImage::EncodePng() const {
    std::vector<uint8_t> out;
    SDL_Surface* s = Wrap(*this);
    if (!s) return out;
    VectorStream vs{&out, 0};
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        SDL_FreeSurface(s);
        return out;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &vs;
    rw->size = VsSize;
    rw->seek = VsSeek;
    rw->read = VsRead;
    rw->write = VsWrite;
    rw->close = VsClose;
    if (IMG_SavePNG_RW(s, rw, 1) != 0) {
        Log::Warn(std::string("encode PNG: ") + IMG_GetError());
        out.clear();
    }
    SDL_FreeSurface(s);
    return out;
}

bool RgbImage::LoadPng(const std::string& file, RgbImage& out) {
    SDL_Surface* raw = IMG_Load(file.c_str());
    if (!raw) return false;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(raw);
    if (!rgb) return false;
    out.width = rgb->w;
    out.height = rgb->h;
    out.pixels.resize(static_cast<size_t>(rgb->w) * rgb->h * 3);
    SDL_LockSurface(rgb);
    for (int y = 0; y < rgb->h; ++y)
        std::memcpy(out.pixels.data() + static_cast<size_t>(y) * rgb->w * 3, static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch,
                    static_cast<size_t>(rgb->w) * 3);
    SDL_UnlockSurface(rgb);
    SDL_FreeSurface(rgb);
    return true;
}

}  // namespace eng
