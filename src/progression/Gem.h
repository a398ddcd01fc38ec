// Gem: one flying gem icon of the mission reward and shop effects. It flies to the gem counter,
// runs the completion if it is the last one, plays the coin sound and destroys itself.
// Layout: Prefabs/Gem (an Image).
#pragma once
#include <functional>

#include "platform/engine/Image.h"

namespace fw {

class Gem : public eng::Image {
public:
    explicit Gem(std::string name = "Gem") : eng::Image(std::move(name)) {}
    const char* TypeName() const override { return "Gem"; }
    void FlyToGemFrame(std::function<void()> callback, eng::Vec3 endPos, bool isLast, float time);
};

}  // namespace fw
