/*
 * Parses hex colour text, with the digit helper's -1 turning bad characters into the default
 * white.
 */
#include "Math.h"

#include <cstring>

namespace eng {

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

Color Color::FromHex(const char* hex) {
    if (!hex) return Color{};
    if (*hex == '#') ++hex;
    size_t n = std::strlen(hex);
    if (n != 6 && n != 8) return Color{};
    // Alpha stays 1 for six digits: "ff8000" gives 1, 128 / 255 = 0.502, 0 and 1.
    float ch[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < n / 2; ++i) {
        int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0) return Color{};
        ch[i] = static_cast<float>(hi * 16 + lo) / 255.f;
    }
    return Color{ch[0], ch[1], ch[2], ch[3]};
}

}  // namespace eng
