/*
 * Drives the curtain through slide-in, hold and slide-out. MoveIn ends by running the caller's
 * callback and starting HoldThenMoveOut, which waits and calls MoveOut. Configure may replace
 * positions, sizes and duration, and the tweens read those values when they start.
 */
#include "ui/Transition.h"

#include <nlohmann/json.hpp>

#include "platform/engine/Image.h"
#include "platform/engine/Tween.h"

namespace fw {

namespace {
eng::Vec3 ReadVec3(const nlohmann::json& j, eng::Vec3 fallback) {
    // A single number fills all three axes, so 0.5 means {0.5, 0.5, 0.5}. Other shapes, such as an
    // array of two, give the fallback.
    if (j.is_number()) return eng::Vec3(j.get<float>());
    if (j.is_array() && j.size() >= 3) return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    return fallback;
}
}  // namespace

Transition::Transition(std::string name) : eng::Node(std::move(name)) {}

void Transition::Configure(const nlohmann::json& node) {
    auto props = node.find("props");
    if (props == node.end() || !props->is_object()) return;
    // At least two entries are required because MoveIn reads index 1 and MoveOut index 0; a
    // shorter list leaves the current positions in place.
    if (auto it = props->find("setUpPos"); it != props->end() && it->is_array() && it->size() >= 2) {
        _setUpPos.clear();
        // A point with fewer than two coordinates makes at() throw.
        for (const auto& p : *it) _setUpPos.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
    }
    _duration = props->value("duration", _duration);
    if (auto it = props->find("closedRect"); it != props->end()) _closedRect = ReadVec3(*it, _closedRect);
    if (auto it = props->find("fullRect"); it != props->end()) _fullRect = ReadVec3(*it, _fullRect);
}

void Transition::Awake() {
    _slider = Require<eng::Node>("slider", "Prefabs/Transition");
    _image = Require<eng::Image>("image", "Prefabs/Transition");
    _slider->SetActive(false);
}

void Transition::MoveIn(float time, Action callBack) {
    _slider->SetActive(true);
    eng::Tweens::Kill(*_slider);
    // Scale and position are reset so that each run starts from the same place, even if an earlier
    // one was stopped halfway.
    _slider->SetLocalScale(_closedRect);
    _slider->SetAnchoredPosition(_setUpPos[1]);
    eng::NodeRef<Transition> self(this);
    eng::Tweens::AnchorPos(*_slider, {0, 0}, _duration).OnComplete([self, time, callBack] {
        // The callback runs even if the curtain is gone. The reference is tested after it, because
        // the callback itself may destroy this node.
        if (callBack) callBack();
        if (auto* t = self.Get()) t->StartRoutine(t->HoldThenMoveOut(time));
    });
    eng::Tweens::Scale(*_slider, _fullRect, _duration);

    eng::Tweens::Kill(*_image);
    _image->SetAlpha(0.f);
    // With a duration of 1 s the emblem appears from 0.3 s to 0.8 s, so it is complete before the
    // curtain arrives at 1 s.
    eng::Tweens::Fade(*_image, 1.f, _duration * 0.5f).SetDelay(0.3f);
    _image->SetLocalScale(eng::Vec3(0.5f));
    eng::Tweens::Scale(*_image, eng::Vec3(1.f), _duration * 0.5f).SetDelay(0.3f);
}

eng::Routine Transition::HoldThenMoveOut(float time) {
    co_await eng::Wait(time);
    MoveOut(nullptr);
}

void Transition::MoveOut(Action callBack) {
    eng::Tweens::Kill(*_slider);
    _slider->SetAnchoredPosition({0, 0});
    _slider->SetActive(true);
    eng::NodeRef<Transition> self(this);
    // Leaving takes half as long as entering: 0.5 s for a duration of 1 s.
    eng::Tweens::AnchorPos(*_slider, _setUpPos[0], _duration * 0.5f).OnComplete([self, callBack] {
        // The slider is switched off before the callback, so a callback that starts a new MoveIn
        // does not have its curtain hidden again.
        if (auto* t = self.Get()) t->_slider->SetActive(false);
        if (callBack) callBack();
    });
    eng::Tweens::Scale(*_slider, _closedRect, _duration * 0.5f);

    eng::Tweens::Kill(*_image);
    eng::Tweens::Fade(*_image, 0.f, 0.5f).SetDelay(0.1f);
    eng::Tweens::Scale(*_image, eng::Vec3(0.f), _duration).SetDelay(0.1f);
}

}  // namespace fw
