// Affine: a 2D transform p' = [a c; b d] p + t, from a node's local space to target pixels.
#pragma once
#include <cmath>

#include "../Math.h"

namespace eng {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
};

}  // namespace eng
