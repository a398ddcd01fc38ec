// Popup: the base of every dialog. A full-screen root (filling its parent) holding a dimming mask
// ("mask", an Image whose alpha alone is animated) and the dialog box ("panel", a CanvasGroup whose
// alpha and scale are animated). Opening and closing run short real-time tweens; while one runs
// the click guard `_isAllowClick` is false and further opening/closing requests are ignored, except
// a close asked for while the popup opens: that one runs when the opening ends.
//
// Derived popups call Popup::Awake() first in their own Awake; a derived class that reads its own
// layout "props" calls Popup::Configure(node) from its Configure. A template may set the mask's
// open alpha with "props": {"targetAlpha": 0.8}.
#pragma once
#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"
#include "platform/engine/Tween.h"

namespace eng {
class Image;
class CanvasGroup;
}  // namespace eng

namespace fw {

class Popup : public eng::Node, public eng::Configurable {
public:
    using Action = std::function<void()>;

    explicit Popup(std::string name = "Popup");
    const char* TypeName() const override { return "Popup"; }
    void Awake() override;
    void Configure(const nlohmann::json& node) override;

    // Closed, invisible layout: mask and panel transparent, panel scale 0, root fills its parent.
    void Reset();
    // Standard closing (close/back/accept buttons): `callback` runs after the popup is hidden;
    // then the guard opens and the popup is hidden once more. Ignored while closing; while opening
    // it waits for the opening to end.
    virtual void OnClickHide(Action callback);
    // Opening with the panel popping in from zero with an overshoot (0.4 s).
    virtual void OnShow();
    // Standard opening: the panel shrinks from 1.5 while fading in (0.3 s).
    virtual void OnFadeIn();
    // The closing animation itself (0.3 s); `callBack` runs after the popup is hidden.
    void OnHide(Action callBack);
    // Closing mirror of OnFadeIn.
    void OnFadeOut(Action callBack);
    // Opening without panel animation (full-screen popups); the guard opens at once.
    void NormalShow();
    // Hides at once, no callback, guard open. Running tweens are left alone.
    void NormalHide();

    bool IsAllowClick() const { return _isAllowClick; }
    float TargetAlpha() const { return _targetAlpha; }
    eng::Image* Mask() const { return _mask; }
    eng::CanvasGroup* Panel() const { return _panel; }
    // Its labels made ahead over idle window frames at the sizes its opening draws them: the
    // panel at rest and, for one that grows open (`grows`: OnFadeIn), in the opening's first frame.
    void PrepareOpening(bool grows);

    // Duration of the standard opening and closing tweens.
    static constexpr float FADE_TIME = 0.3f;
    static constexpr float GROW_FROM = 1.5f;   // the panel's scale as OnFadeIn starts
    static constexpr float SHOW_TIME = 0.4f;

protected:
    eng::Node* _rectTransform = nullptr;   // the popup root (this)
    eng::Image* _mask = nullptr;
    eng::CanvasGroup* _panel = nullptr;
    float _targetAlpha = 0.7f;
    bool _isAllowClick = true;

private:
    void KillTweens();
    void BeginOpening();
    void Opened();   // an opening's end: guard open, then a close asked for meanwhile
    void ForgetAskedClose();
    // A closing sequence's end: guard open, popup hidden, then the caller's step.
    void HideWhenDone(eng::Sequence seq, Action callBack);

    bool _opening = false;
    bool _closeAsked = false;
    Action _closeAskedCallback;
};

}  // namespace fw
