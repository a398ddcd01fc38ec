/*
 * Measures a label by shaping it without drawing, and leaves painting to the Painter.
 */
#include "Text.h"

#include <algorithm>
#include <cmath>

#include "TextLayout.h"
#include "display/Painter.h"

namespace eng {

Vec2 Text::PreferredSize() const {
    if (text_.empty() || size_ <= 0) return {0, 0};
    // At least 1, because 0 tells Shape not to wrap.
    int wrapWidth = wrap_ ? std::max(1, static_cast<int>(std::floor(RectSize().x))) : 0;
    textlayout::Layout lay = textlayout::Shape(text_, size_, bold_, wrapWidth);
    return {static_cast<float>(lay.width), static_cast<float>(lay.height)};
}

void Text::Paint(Painter& p) const { p.DrawText(*this); }

}  // namespace eng
