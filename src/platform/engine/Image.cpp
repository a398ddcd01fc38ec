#include "Image.h"

#include "display/Painter.h"

namespace eng {

void Image::SetNativeSize() {
    if (!sprite_) return;
    SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

void Image::Paint(Painter& p) const { p.DrawImage(*this); }

}  // namespace eng
