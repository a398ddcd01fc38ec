// AvatarBtn: one avatar in the chooser ("Prefabs/AvatarBtn"): the picture ("avatar") and the
// selection mark ("tick"). Its mark follows the event manager's avatar tick notification.
#pragma once
#include <string>

#include "platform/engine/Node.h"

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace fw {

class AvatarBtn : public eng::Node {
public:
    explicit AvatarBtn(std::string name = "AvatarBtn");
    const char* TypeName() const override { return "AvatarBtn"; }
    void Awake() override;
    void Start() override;

    void SetInfoAvatarBtn(const eng::Sprite* avatar, int index);
    void CheckTick();
    void OnClickAvatarBtn();

    int Index() const { return _index; }
    eng::Node* Tick() const { return _tick; }
    eng::Image* Avatar() const { return _avatar; }

private:
    eng::Image* _avatar = nullptr;
    eng::Node* _tick = nullptr;
    int _index = 0;
};

}  // namespace fw
