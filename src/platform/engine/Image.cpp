/*
 * Tells the current picture decoder, if there is one, which sprite an image drops and which it
 * will show.
 */
#include "Image.h"

#include "PictureDecoder.h"
#include "display/Painter.h"

namespace eng {

void Image::SetNativeSize() {
    if (!sprite_) return;
    SetSize({static_cast<float>(sprite_->width), static_cast<float>(sprite_->height)});
}

void Image::Paint(Painter& p) const { p.DrawImage(*this); }

void Image::SetSprite(const Sprite* s) {
    // Setting the same sprite again skips Forgo but still prefetches while live and active.
    if (s != sprite_)
        if (PictureDecoder* d = PictureDecoder::Current()) d->Forgo(sprite_);
    sprite_ = s;
    if (IsLive() && ActiveInHierarchy()) WillShow();
}

void Image::WillShow() {
    if (PictureDecoder* d = PictureDecoder::Current()) d->Prefetch(sprite_);
}

}  // namespace eng
