#include "photo/DownLoadPopup.h"

#include "platform/engine/Tween.h"

namespace fw {

void DownLoadPopup::OnEnable() {
    // A small pop so the new picture draws the eye.
    SetLocalScale(eng::Vec3(0.85f));
    eng::Tweens::Scale(*this, eng::Vec3(1.f), 0.25f).SetEase(eng::Ease::OutBack);
}

}  // namespace fw
