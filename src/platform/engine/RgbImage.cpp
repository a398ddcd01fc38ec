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

// An 8-bit RGB PNG of the image at the given zlib level; empty when the image is empty or the
// compression fails. Compressed rows have filter "sub" (each byte less the one three to its
// left): nearly free, and flat areas become runs of zeros that even the fastest level packs well.
std::vector<uint8_t> RgbPng(const RgbImage& img, int level) {
    const int width = img.width, height = img.height;
    if (width <= 0 || height <= 0 || img.pixels.size() != static_cast<size_t>(width) * height * 3) return {};
    const size_t row = static_cast<size_t>(width) * 3;
    std::vector<uint8_t> raw((row + 1) * height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* src = img.pixels.data() + y * row;
        uint8_t* dst = raw.data() + y * (row + 1);
        if (level == Z_NO_COMPRESSION) {   // stored bytes gain nothing from a filter
            dst[0] = 0;
            std::memcpy(dst + 1, src, row);
            continue;
        }
        dst[0] = 1;
        std::memcpy(dst + 1, src, 3);
        for (size_t i = 3; i < row; ++i) dst[1 + i] = static_cast<uint8_t>(src[i] - src[i - 3]);
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), level) != Z_OK) return {};
    std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutBe32(header, static_cast<uint32_t>(width));
    PutBe32(header, static_cast<uint32_t>(height));
    header.insert(header.end(), {8, 2, 0, 0, 0});   // 8 bits, RGB, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", header.data(), header.size());
    PutChunk(out, "IDAT", packed.data(), packedSize);
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

}  // namespace

// Stored, not compressed: even zlib's fastest level took 20 ms of a first screenshot at 540x960
// (the file is 1.5 MB there, 6 MB at 1080x1920; automation reads it back at once).
bool RgbImage::SaveQuickPng(const std::string& file) const {
    std::vector<uint8_t> out = RgbPng(*this, Z_NO_COMPRESSION);
    if (out.empty()) {
        Log::Warn("save PNG " + file + ": the image is empty or cannot be compressed");
        return false;
    }
    FILE* f = std::fopen(file.c_str(), "wb");
    bool ok = f && std::fwrite(out.data(), 1, out.size(), f) == out.size();
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) Log::Warn("save PNG " + file + ": cannot write the file");
    return ok;
}

// The same RGB file in every build (SDL_image's own writer adds alpha where it has no libpng).
std::vector<uint8_t> RgbImage::EncodePng() const {
    std::vector<uint8_t> out = RgbPng(*this, Z_DEFAULT_COMPRESSION);
    if (out.empty()) Log::Warn("encode PNG: the image is empty or cannot be compressed");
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
