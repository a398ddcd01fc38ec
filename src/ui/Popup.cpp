/*
 * Runs the opening and closing animations of a dialog and guards it against clicks meanwhile. Two
 * flags give three states: at rest the guard is open, while opening it is shut with _opening set,
 * and while closing it is shut with _opening clear. Openings end in Opened and animated closings
 * in HideWhenDone, which open the guard again. Tween completions hold a NodeRef, so a popup
 * destroyed in mid-animation is not touched.
 */
#include "ui/Popup.h"

#include <nlohmann/json.hpp>

#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Display.h"
#include "platform/engine/Easing.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Tween.h"

namespace fw {

Popup::Popup(std::string name) : eng::Node(std::move(name)) { _rectTransform = this; }

void Popup::Configure(const nlohmann::json& node) {
    auto props = node.find("props");
    if (props != node.end() && props->is_object()) {
        // Without the key the current value stays, 0.7 unless something has changed it.
        _targetAlpha = props->value("targetAlpha", _targetAlpha);
    }
}

void Popup::Awake() {
    // TypeName is virtual, so a derived popup passes its own path here, such as
    // "Popups/ConfirmPopup".
    const std::string what = std::string("Popups/") + TypeName();
    _rectTransform = this;
    _mask = Require<eng::Image>("mask", what);
    _panel = Require<eng::CanvasGroup>("panel", what);
}

void Popup::KillTweens() {
    if (_mask) eng::Tweens::Kill(*_mask);
    if (_panel) eng::Tweens::Kill(*_panel);
}

// Changes looks and placement only; the guard and any pending close are left to the caller. The
// panel ends at scale 0, so each opening sets or animates the scale afterwards.
void Popup::Reset() {
    if (_mask) _mask->SetAlpha(0.f);
    if (_panel) {
        _panel->SetAlpha(0.f);
        _panel->SetLocalScale(eng::Vec3(0.f));
    }
    _rectTransform->SetLocalScale(eng::Vec3(1.f));
    _rectTransform->SetLocalPosition({0, 0, 0});
    _rectTransform->SetAnchors({0, 0}, {1, 1});
    _rectTransform->SetOffsets({0, 0}, {0, 0});
}

void Popup::BeginOpening() {
    _isAllowClick = false;
    _opening = true;
    ForgetAskedClose();
}

void Popup::Opened() {
    _isAllowClick = true;
    _opening = false;
    if (!_closeAsked) return;
    // The callback is moved out before the request is cleared, which would otherwise discard it.
    // The guard is already open here, so OnClickHide starts the closing instead of postponing it
    // again.
    Action callback = std::move(_closeAskedCallback);
    ForgetAskedClose();
    OnClickHide(std::move(callback));
}

void Popup::ForgetAskedClose() {
    _closeAsked = false;
    _closeAskedCallback = nullptr;
}

void Popup::OnFadeIn() {
    if (!_isAllowClick) return;
    BeginOpening();
    // A replayed opening must not be finished early by the previous opening's tweens.
    KillTweens();
    Reset();
    // Must follow Reset, which leaves the panel at scale 0; the tween then shrinks it from 1.5 to
    // 1.
    _panel->SetLocalScale(eng::Vec3(GROW_FROM));
    eng::NodeRef<Popup> self(this);
    eng::Tweens::Scale(*_panel, eng::Vec3(1.f), FADE_TIME)
        .SetEase(eng::Ease::OutSine)
        .SetRealtime(true)
        .OnComplete([self] {
            if (auto* p = self.Get()) p->Opened();
        });
    eng::Tweens::Fade(*_panel, 1.f, FADE_TIME).SetRealtime(true);
    eng::Tweens::Fade(*_mask, _targetAlpha, FADE_TIME).SetRealtime(true);
}

void Popup::PrepareOpening(bool grows) {
    if (!_panel || !eng::Engine::HasCurrent()) return;
    std::vector<float> scales;
    if (grows) {
        // The first frame of the growing panel at 60 frames a second, worked out as its tween does.
        const float p = static_cast<float>(static_cast<double>(1.f / 60.f) / static_cast<double>(FADE_TIME));
        scales.push_back(GROW_FROM + (1.f - GROW_FROM) * eng::Evaluate(eng::Ease::OutSine, p));
    }
    scales.push_back(1.f);
    eng::Engine::Current().display().Prepare(*this, _panel, std::move(scales));
}

void Popup::OnShow() {
    if (!_isAllowClick) return;
    BeginOpening();
    KillTweens();
    Reset();
    // Drawn after its siblings, so it appears above them.
    SetAsLastSibling();
    _panel->SetAlpha(1.f);
    eng::NodeRef<Popup> self(this);
    eng::Tweens::Scale(*_panel, eng::Vec3(1.f), SHOW_TIME)
        .SetEase(eng::Ease::OutBack)
        .SetRealtime(true)
        .OnComplete([self] {
            if (auto* p = self.Get()) p->Opened();
        });
    eng::Tweens::Fade(*_mask, _targetAlpha, SHOW_TIME).SetRealtime(true);
}

void Popup::NormalShow() {
    if (!_isAllowClick) return;
    KillTweens();
    Reset();
    _panel->SetLocalScale(eng::Vec3(1.f));
    _isAllowClick = true;
    _opening = false;
    ForgetAskedClose();
    _panel->SetAlpha(1.f);
    // Only the mask still fades, and clicks are accepted during that time.
    eng::Tweens::Fade(*_mask, _targetAlpha, FADE_TIME).SetRealtime(true);
}

void Popup::OnClickHide(Action callback) {
    if (!_isAllowClick) {
        // A second request during the same opening replaces the callback of the first. A request
        // during a closing is dropped together with its callback.
        if (_opening) {
            _closeAsked = true;
            _closeAskedCallback = std::move(callback);
        }
        return;
    }
    eng::NodeRef<Popup> self(this);
    OnHide([self, callback = std::move(callback)] {
        if (callback) callback();
        // Looked up after the callback, which may have destroyed the popup.
        if (auto* p = self.Get()) {
            p->_isAllowClick = true;
            p->SetActive(false);
        }
    });
}

void Popup::HideWhenDone(eng::Sequence seq, Action callBack) {
    eng::NodeRef<Popup> self(this);
    seq.SetRealtime(true);
    seq.OnComplete([self, callBack = std::move(callBack)] {
        // The popup is hidden and its guard open before callBack runs, so the callback finds it
        // fully closed. callBack runs even if the popup is gone by then.
        if (auto* p = self.Get()) {
            p->_isAllowClick = true;
            p->SetActive(false);
        }
        if (callBack) callBack();
    });
}

// Does not check the guard itself; OnClickHide does that before calling it.
void Popup::OnHide(Action callBack) {
    _isAllowClick = false;
    _opening = false;
    ForgetAskedClose();
    eng::Sequence seq = eng::Tweens::NewSequence();
    // Both tweens start at time 0 and run together for 0.3 s. InBack makes the panel swell
    // slightly before it shrinks to 0.
    seq.Insert(0, eng::Tweens::Scale(*_panel, eng::Vec3(0.f), FADE_TIME).SetEase(eng::Ease::InBack));
    seq.Insert(0, eng::Tweens::Fade(*_mask, 0.f, FADE_TIME));
    HideWhenDone(seq, std::move(callBack));
}

void Popup::OnFadeOut(Action callBack) {
    _isAllowClick = false;
    _opening = false;
    ForgetAskedClose();
    eng::Sequence seq = eng::Tweens::NewSequence();
    // The panel grows from 1 to 1.5 while it fades, the reverse of OnFadeIn.
    seq.Insert(0, eng::Tweens::Scale(*_panel, eng::Vec3(1.5f), FADE_TIME).SetEase(eng::Ease::OutSine));
    seq.Insert(0, eng::Tweens::Fade(*_panel, 0.f, FADE_TIME));
    seq.Insert(0, eng::Tweens::Fade(*_mask, 0.f, FADE_TIME));
    HideWhenDone(seq, std::move(callBack));
}

void Popup::NormalHide() {
    _isAllowClick = true;
    _opening = false;
    // A close requested during an opening is forgotten too, and its callback does not run.
    ForgetAskedClose();
    SetActive(false);
}

}  // namespace fw
