#include <SDL.h>
#include <SDL_image.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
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
    SDL_FreeSurface(s);
    // Encoded in memory first: a failed write (a full disk) is then seen at the write itself.
    const std::vector<uint8_t> png = EncodePng();
    FILE* f = png.empty() ? nullptr : std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(png.data(), 1, png.size(), f) == png.size();
    ok = f && std::fflush(f) == 0 && ok;
    ok = f && std::fclose(f) == 0 && ok;
    if (!ok) Log::Warn("save PNG " + file + ": " + (png.empty() ? std::string("cannot encode") : std::strerror(errno)));
    return ok;
}

namespace {

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

void PutChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, size_t size) {
    PutBe32(out, static_cast<uint32_t>(size));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    PutBe32(out, static_cast<uint32_t>(crc));
}

}  // namespace

bool RgbImage::SaveQuickPng(const std::string& file) const {
    if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height * 3) {
        Log::Warn("save PNG " + file + ": the image is empty");
        return false;
    }
    // Every row with filter "sub" (each byte less the one three to its left): nearly free, and
    // flat areas become runs of zeros that the fastest level still packs well.
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw((row + 1) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = pixels.data() + y * row;
        uint8_t* dst = raw.data() + y * (row + 1);
        dst[0] = 1;
        std::memcpy(dst + 1, src, 3);
        for (size_t i = 3; i < row; ++i) dst[1 + i] = static_cast<uint8_t>(src[i] - src[i - 3]);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED) != Z_OK) {
        Log::Warn("save PNG " + file + ": cannot compress");
        return false;
    }
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, static_cast<uint32_t>(width));
    PutBe32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) Log::Warn("save PNG " + file + ": cannot write the file");
    return ok;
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
