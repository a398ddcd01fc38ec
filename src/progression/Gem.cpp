/*
 * Moves a gem icon to a world position with a tween whose completion does the rest.
 */
#include "progression/Gem.h"

#include "core/SFXManager.h"
#include "platform/engine/Tween.h"

namespace fw {

void Gem::FlyToGemFrame(std::function<void()> callback, eng::Vec3 endPos, bool isLast, float time) {
    // The tween works in the parent's space, so the world target is converted first; without a
    // parent the two are equal.
    const eng::Vec2 local = Parent() ? Parent()->WorldToLocal({endPos.x, endPos.y}) : eng::Vec2{endPos.x, endPos.y};
    eng::Tweens::Move(*this, {local.x, local.y, 0.f}, time).OnComplete([this, isLast, cb = std::move(callback)] {
        if (isLast && cb) cb();
        if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::COIN_FLY, 1.f);
        Destroy();
    });
}

}  // namespace fw
