// Writes a cairo picture as a PNG at zlib's strongest setting with every row filter tried, so the
// generated content is as small as the format allows (cairo's own writer uses the defaults).
#pragma once
#include <cairo.h>

#include <string>

namespace contentgen {

// Throws std::runtime_error naming the file when it cannot be written.
void WritePngFile(cairo_surface_t* surface, const std::string& file);

}  // namespace contentgen
