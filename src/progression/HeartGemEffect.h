// HeartGemEffect: one flying heart or gem icon of the home reward fly-in. It flies to a counter,
// adds its share there and destroys itself; disabled mid-flight it just disappears.
// Layout: Prefabs/HeartGemEffect (an Image; the two icon sprites come from its props).
#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"

namespace fw {

class HeartGemEffect : public eng::Image, public eng::Configurable {
public:
    explicit HeartGemEffect(std::string name = "HeartGemEffect") : eng::Image(std::move(name)) {}
    const char* TypeName() const override { return "HeartGemEffect"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;
    void OnDisable() override;

    void SetIcon(bool isGem);
    void FlyEffect(eng::Vec3 endPos, float time, int value);
    bool IsGem() const { return _isGem; }

private:
    std::vector<std::string> _iconPaths{"UI/icon_gem", "UI/icon_heart"};
    std::vector<const eng::Sprite*> _listIcon;
    bool _isGem = false;
};

}  // namespace fw
