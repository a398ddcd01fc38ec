/*
 * Runs one message as a set of overlapping tweens and destroys the node when the rise ends.
 * ShowToast sets the text first, because FitBackground measures it.
 */
#include "ui/Toast.h"

#include <algorithm>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Text.h"
#include "platform/engine/Tween.h"

namespace fw {

Toast::Toast(std::string name) : eng::Node(std::move(name)) {}

void Toast::Awake() {
    _canvasGroup = Require<eng::CanvasGroup>("canvasGroup", "Prefabs/Toast");
    _text = Require<eng::Text>("text", "Prefabs/Toast");
    _bg = FindAs<eng::Image>("bg");
}

void Toast::FitBackground() {
    if (!_bg) return;
    // The background hugs the message: one line grows sideways, a long one wraps and grows down.
    const eng::Vec2 maxText = _text->RectSize();
    const eng::Vec2 pref = _text->PreferredSize();
    // Text 500 wide gives a background of 620. Text 100 wide gives 220, which the minimum below
    // raises to 320.
    const float w = std::min(pref.x, maxText.x) + 120.f;
    const float h = std::max(pref.y, 40.f) + 70.f;
    _bg->SetSize({std::max(w, 320.f), h});
}

void Toast::ShowToast(const std::string& mess, float height, float time) {
    _text->SetText(mess);
    SetLocalScale(eng::Vec3(1.f));
    _duration = time;
    // The time must exceed one second for this delay to be positive. With 2 s the fade starts at 1
    // s and ends at 1.5 s, before the rise finishes and removes the node.
    eng::Tweens::Fade(*_canvasGroup, 0.f, 0.5f).SetDelay(time - 1.f).SetRealtime(true);
    FitBackground();
    // The callbacks hold a reference they can test, since the toast may be gone before a tween
    // completes.
    eng::NodeRef<Toast> self(this);
    eng::Tweens::Scale(*this, eng::Vec3(1.3f), 0.25f)
        .SetEase(eng::Ease::OutSine)
        .SetRealtime(true)
        .OnComplete([self, time] {
            // Begins after the 0.25 s pop; with a time of 2 s it takes 1 s and ends at 1.25 s.
            if (auto* t = self.Get())
                eng::Tweens::Scale(*t, eng::Vec3(1.f), time - 1.f).SetEase(eng::Ease::InOutSine).SetRealtime(true);
        });
    eng::Tweens::MoveY(*this, LocalPosition().y + height, _duration)
        .SetEase(eng::Ease::OutSine)
        .SetRealtime(true)
        .OnComplete([self] {
            if (auto* t = self.Get()) {
                eng::Tweens::Kill(*t);
                // The fade runs on the canvas group, not on the toast, so it is stopped separately
                // before Destroy.
                if (t->_canvasGroup) eng::Tweens::Kill(*t->_canvasGroup);
                t->Destroy();
            }
        });
}

}  // namespace fw
