// BlinkEffect: the sparkle shown on a body part that has just been dressed (and on claimed
// calendar slots). Its template is Prefabs/BlinkEffect; it twinkles by itself and, once told to,
// destroys its own object a second later.
#pragma once
#include <string>

#include "platform/engine/Node.h"

namespace fw {

class BlinkEffect : public eng::Node {
public:
    explicit BlinkEffect(std::string name = "BlinkEffect") : eng::Node(std::move(name)) {}
    const char* TypeName() const override { return "BlinkEffect"; }
    void Update(float dt) override;
    // Destroys this effect's object 1 s later.
    void DestroyEffect();
private:
    float _time = 0;
};

}  // namespace fw
