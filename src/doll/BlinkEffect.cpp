#include "doll/BlinkEffect.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Routine.h"

namespace fw {

void BlinkEffect::Update(float dt) {
    // Twinkle: a quick pop, a slow turn and a fade towards the end of its second.
    _time += dt;
    float pop = _time < 0.2f ? 0.4f + 3.f * _time : 1.f + 0.08f * std::sin(_time * 18.f);
    float fade = _time < 0.6f ? 1.f : std::max(0.f, 1.f - (_time - 0.6f) / 0.4f);
    SetLocalScale({pop, pop, 1});
    SetRotation(_time * 90.f);
    for (const auto& c : Children()) c->SetAlpha(fade * (c->Name() == "glow" ? 0.85f : 1.f));
}

void BlinkEffect::DestroyEffect() {
    Invoke(1.f, [this] { Destroy(); });
}

}  // namespace fw
