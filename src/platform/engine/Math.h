// Small value types shared by the whole engine: 2D/3D vectors, RGBA colours, edge insets.
// World space is y-up with the origin at the centre of the canvas (1920 units high).
#pragma once
#include <cmath>
#include <cstdint>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3(float s) : x(s), y(s), z(s) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vec3&) const = default;
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    // "#rrggbb" or "#rrggbbaa"; returns white on a malformed text (callers validate content).
    static Color FromHex(const char* hex);
    constexpr bool operator==(const Color&) const = default;
};

// Distances in from the four edges of a rectangle (the safe area of a notched screen).
struct Insets {
    float top = 0, bottom = 0, left = 0, right = 0;
    constexpr bool operator==(const Insets&) const = default;
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace eng
