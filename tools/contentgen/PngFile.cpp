/*
 * Turns a cairo image surface into an 8-bit PNG on disk. The pixels are first converted into a
 * tightly packed byte buffer and the file is opened only afterwards, so a surface in an
 * unsupported format never touches the disk. libpng then encodes from row pointers into that
 * buffer, which therefore has to outlive the encoding. Failures are reported as
 * std::runtime_error.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <vector>

namespace contentgen {

void WritePngFile(cairo_surface_t* surface, const std::string& file) {
    cairo_surface_flush(surface);
    const cairo_format_t format = cairo_image_surface_get_format(surface);
    // A surface that is not an image surface reports an invalid format, so it is stopped here as
    // well.
    if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24)
        throw std::runtime_error("png: unsupported picture format for " + file);
    const bool alpha = format == CAIRO_FORMAT_ARGB32;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo keeps native-endian premultiplied pixels; PNG wants straight RGB(A) bytes.
    const int channels = alpha ? 4 : 3;
    std::vector<unsigned char> rows(static_cast<size_t>(w) * h * channels);
    for (int y = 0; y < h; ++y) {
        // Source rows are stride bytes apart, which may be more than w * 4; the output rows have
        // no padding.
        const uint32_t* src = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        unsigned char* dst = rows.data() + static_cast<size_t>(y) * w * channels;
        for (int x = 0; x < w; ++x, dst += channels) {
            const uint32_t p = src[x];
            const unsigned a = alpha ? p >> 24 : 255;
            unsigned r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (a == 0) {
                r = g = b = 0;
            } else if (a < 255) {
                // Undoes the premultiplication, with a / 2 added to round to nearest: for a = 128
                // a stored 64 gives (16320 + 64) / 128 = 128. The branch above keeps a = 0 away
                // from the division.
                r = (r * 255 + a / 2) / a;
                g = (g * 255 + a / 2) / a;
                b = (b * 255 + a / 2) / a;
            }
            dst[0] = static_cast<unsigned char>(r);
            dst[1] = static_cast<unsigned char>(g);
            dst[2] = static_cast<unsigned char>(b);
            if (alpha) dst[3] = static_cast<unsigned char>(a);
        }
    }
    std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(file.c_str(), "wb"), &std::fclose);
    if (!f) throw std::runtime_error("png: cannot write " + file);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("png: out of memory for " + file);
    }
    std::vector<png_bytep> pointers(h);
    for (int y = 0; y < h; ++y) pointers[y] = rows.data() + static_cast<size_t>(y) * w * channels;
    // libpng reports errors by jumping back here. The vectors are built before this point because
    // a jump past the construction of a C++ object would skip its destructor.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("png: cannot encode " + file);
    }
    png_init_io(png, f.get());
    png_set_IHDR(png, info, w, h, 8, alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_ALL_FILTERS);
    png_write_info(png, info);
    png_write_image(png, pointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // The deleter drops the result of fclose, so buffered data is pushed out here, where a full
    // disk can still be reported.
    if (std::fflush(f.get()) != 0) throw std::runtime_error("png: cannot write " + file);
}

}  // namespace contentgen
