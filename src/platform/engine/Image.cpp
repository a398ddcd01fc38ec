#include "Image.h"

namespace eng {

void Image::SetNativeSize() {
    if (!sprite_) return;
    SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

}  // namespace eng
