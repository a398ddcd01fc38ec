/*
 * Flies a reward icon to a counter and, on landing, passes its share to Home, which adds it to the
 * shown number. SetIcon chooses the picture from the sprites loaded in Awake, so it has to come
 * after Awake.
 */
#include "progression/HeartGemEffect.h"

#include "core/SFXManager.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tween.h"
#include "progression/Home.h"

namespace fw {

void HeartGemEffect::Configure(const nlohmann::json& node) {
    if (auto props = node.find("props"); props != node.end() && props->contains("icons"))
        _iconPaths = props->at("icons").get<std::vector<std::string>>();
}

void HeartGemEffect::Awake() {
    _listIcon.clear();
    for (const std::string& path : _iconPaths) _listIcon.push_back(eng::Resources::Get().LoadSprite(path));
}

void HeartGemEffect::OnDisable() {
    // Hidden mid-flight (home gave way to another screen): the share is dropped; the next
    // ShowHome writes the stored values.
    eng::Tweens::Kill(*this);
    // Destruction can itself disable the node, so a second Destroy is avoided here.
    if (!IsDestroying()) Destroy();
}

void HeartGemEffect::SetIcon(bool isGem) {
    _isGem = isGem;
    // The order of the icon paths matters: gem first, heart second. With a shorter list the
    // current sprite stays.
    const size_t index = isGem ? 0 : 1;
    if (index < _listIcon.size()) SetSprite(_listIcon[index]);
    SetNativeSize();
}

void HeartGemEffect::FlyEffect(eng::Vec3 endPos, float time, int value) {
    const eng::Vec2 local = Parent() ? Parent()->WorldToLocal({endPos.x, endPos.y}) : eng::Vec2{endPos.x, endPos.y};
    eng::Tweens::Move(*this, {local.x, local.y, 0.f}, time).OnComplete([this, value] {
        // The share is handed over only on landing, so a killed tween adds nothing.
        if (Home* home = Home::FindInstance()) home->UpdateText(_isGem, value);
        if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::COIN_FLY, 1.f);
        Destroy();
    });
}

}  // namespace fw
