// What the body, clothes and accessory drawings share: the body's landmarks in doll space, the
// palettes, and every category's drawing function (defined in WardrobeBody.cpp,
// WardrobeFace.cpp, WardrobeClothes.cpp and WardrobeAccessories.cpp; dispatched by
// WardrobeItems.cpp).
#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>

#include "WardrobeDraw.h"

namespace contentgen::wardrobe {

// ---- the body's landmarks in doll space
inline constexpr double kHeadX = 200, kHeadY = 160, kHeadRx = 92, kHeadRy = 88;
inline constexpr double kShoulderY = 278, kWaistY = 380, kHipY = 440, kAnkleY = 700;
// The head's parts are drawn at this size and scaled down on the head bone about the jaw, so the
// head is a fifth of the doll's height; strokes drawn on the head are thicker by its inverse.
inline constexpr double kHeadScale = 0.7, kHeadPivotY = 244;

inline constexpr uint32_t kSkinTones[10] = {0xffe1cf, 0xf8d0b4, 0xf0c09c, 0xe4aa85, 0xd2946b,
                                 0xbb7c58, 0xa06646, 0x86523a, 0x6a402d, 0xfcdad0};
inline constexpr uint32_t kFabric[] = {0xff9ec7, 0xa7d8ff, 0xb9f2d0, 0xfff1a8, 0xd6b8ff, 0xffb38a, 0xff6b8b,
                            0x7fc8a9, 0x6c8cff, 0xfdfdfd, 0x3d3a5c, 0x2d2b33, 0xc9a27e, 0xe85d75,
                            0x9ad0ec, 0xf7a6e0, 0x8fd694, 0xffd166, 0x9b5de5, 0xffc8dd};
inline constexpr int kFabricN = sizeof(kFabric) / sizeof(kFabric[0]);
inline constexpr uint32_t kHair[] = {0x4a3026, 0x2a211d, 0x8a5a3b, 0xf2d27c, 0xe58a4e, 0xf7a8c8, 0x9ec3ff,
                          0xc9a8ff, 0xe9e6ef, 0x8fe0c0, 0xd94f4f, 0x6b4f9e, 0xb98a5e, 0xffe3a3};
inline constexpr int kHairN = sizeof(kHair) / sizeof(kHair[0]);
inline constexpr uint32_t kIris[] = {0x7a4a2e, 0x3f7fd9, 0x3aa675, 0x9b59d0, 0xd9548a, 0x2f2a3a, 0xd99a2b,
                          0x46b3c9, 0xc23b3b, 0x6d8f3a};
inline constexpr int kIrisN = sizeof(kIris) / sizeof(kIris[0]);

// Neighbouring items step through the palette (7 is prime to its size), so a row never repeats.
inline Col FabricCol(int i, int salt) { return Hex(kFabric[(i * 7 + Hash(salt) % kFabricN) % kFabricN]); }
inline Col AccentFor(Col base, int i) {
    // A contrasting accent: white on dark or saturated, a deeper tone on pale colours.
    double lum = 0.3 * base.r + 0.59 * base.g + 0.11 * base.b;
    if (lum < 0.55) return Hex(0xffffff, 0.85);
    return (i % 2) ? Hex(0xffffff, 0.9) : Dark(base, 0.35);
}
inline Pattern PatternFor(int i, int salt) {
    return static_cast<Pattern>(Hash(i, salt * 7 + 3) % static_cast<int>(Pattern::Count));
}
inline double Mirror(double x) { return 400 - x; }

// Body outlines the clothes follow.
void TorsoPath(cairo_t* cr, double yTop, double yBottom, double e);
void ArmPath(cairo_t* cr, bool right, double y0, double y1, double w0, double w1);
void LegPath(cairo_t* cr, bool right, double y0, double y1, double e);
// A limb through three joints as one smooth outline: widths at each joint, rounded at both ends.
void JointedLimb(cairo_t* cr, const double (&x)[3], const double (&y)[3], const double (&w)[3]);
// A chain or cord with a dark edge, so it shows on a top of any colour.
void Cord(cairo_t* cr, double w, Col c);

void DrawSkinPart(int index, const std::string& slot, cairo_t* cr);
// The expressions: the setup face smiles and the setup eyes are open.
enum class Face { Smile, Grin, Surprised };
enum class Eyes { Open, Smile, Wink, Surprised, Blink };
void DrawFace(cairo_t* cr, Face face = Face::Smile);
void DrawEyes(int index, cairo_t* cr, Eyes eyes = Eyes::Open);
void DrawHair(int index, const std::string& slot, cairo_t* cr);
void DrawDress(int index, const std::string& slot, cairo_t* cr);
void DrawTop(int index, const std::string& slot, cairo_t* cr);
void DrawCoat(int index, const std::string& slot, cairo_t* cr);
void DrawBottom(int index, const std::string& slot, cairo_t* cr);
void DrawSocks(int index, const std::string& slot, cairo_t* cr);
void DrawShoes(int index, const std::string& slot, cairo_t* cr);
void DrawHeadAccessory(int index, const std::string& slot, cairo_t* cr);
void DrawAccessory(int index, const std::string& slot, cairo_t* cr);
void DrawHand(int index, const std::string& slot, cairo_t* cr);

}  // namespace contentgen::wardrobe
