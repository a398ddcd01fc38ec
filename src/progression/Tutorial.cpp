/*
 * Plays the first-run hint as a repeating chain. SparkleLoop resets the images and waits, Sparkle
 * flies the particle to the highlight, and the star's last tween starts SparkleLoop again, about 3
 * s per round. ClearTutorial breaks the chain at either stage by stopping the routine and killing
 * the tweens.
 */
#include "progression/Tutorial.h"

#include "core/UserData.h"
#include "platform/engine/Image.h"
#include "platform/engine/Tween.h"

namespace fw {

void Tutorial::Awake() {
    FindInstance();
    const std::string what = "Screens/Home (Tutorial)";
    _highlight = Require<eng::Image>("highlight", what);
    _mask = Require<eng::Image>("tutMask", what);
    // The sparkle, the star and the pointer draw over the target, so they may sit in a sibling
    // group after it rather than under this node.
    const eng::Node* scope = Find("particle") || !Parent() ? static_cast<const eng::Node*>(this) : Parent();
    _particle = dynamic_cast<eng::Image*>(scope->Find("particle"));
    _star = dynamic_cast<eng::Image*>(scope->Find("star"));
    if (!_particle || !_star) throw eng::ContentError(what, "the tutorial needs images 'particle' and 'star'");
    // The pointer is optional, unlike the particle and star, so each use checks it for null.
    _pointer = scope->Find("tutorialHand");
}

void Tutorial::Start() {
    // Clearing first gives a known hidden state, whether or not the user data then asks for the
    // hint.
    ClearTutorial();
    CheckShowTutorial();
}

void Tutorial::OnDisable() { ClearTutorial(); }

void Tutorial::CheckShowTutorial() {
    auto* user = UserData::Instance();
    if (!user || !user->IsShowTut()) return;
    _highlight->SetActive(true);
    eng::Tweens::Fade(*_highlight, 1.f, 1.f).SetLoops(-1, eng::LoopType::Yoyo);
    _mask->SetActive(true);
    if (_pointer) _pointer->SetActive(true);
    _routine = StartRoutine(SparkleLoop());
}

eng::Routine Tutorial::SparkleLoop() {
    _particle->SetActive(false);
    _particle->SetWorldPosition({0.f, 0.f, 0.f});
    _star->SetActive(true);
    _star->SetAlpha(1.f);
    _star->SetLocalScale(eng::Vec3(16.f));
    co_await eng::Wait(1.f);
    Sparkle();
}

void Tutorial::Sparkle() {
    _particle->SetActive(true);
    const eng::Vec3 target = _highlight->WorldPosition();
    // The move tween works in the parent's space, while the highlight may sit under another node;
    // hence the detour through world coordinates.
    const eng::Vec2 local = _particle->Parent()->WorldToLocal({target.x, target.y});
    eng::Tweens::Move(*_particle, {local.x, local.y, 0.f}, 1.f).OnComplete([this] {
        eng::Tweens::Fade(*_star, 0.f, 1.f);
        eng::Tweens::Scale(*_star, eng::Vec3(64.f), 1.f).OnComplete([this] {
            // Once cleared the loop stays stopped.
            if (_mask->ActiveSelf()) _routine = StartRoutine(SparkleLoop());
        });
    });
}

void Tutorial::ClearTutorial() {
    // Both the routine and the tweens must end here, since either one alone would carry the loop
    // on. Calling this with nothing shown does no harm, as Start does.
    _routine.Stop();
    _highlight->SetActive(false);
    eng::Tweens::Kill(*_highlight);
    eng::Tweens::Kill(*_particle);
    _particle->SetActive(false);
    eng::Tweens::Kill(*_star);
    _star->SetActive(false);
    _mask->SetActive(false);
    if (_pointer) _pointer->SetActive(false);
}

bool Tutorial::IsShown() const { return _mask->ActiveSelf() && _highlight->ActiveSelf(); }

}  // namespace fw
