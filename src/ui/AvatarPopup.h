// AvatarPopup: the avatar chooser. Its grid ("content") is filled with one AvatarBtn per avatar
// at the first opening and kept for the run.
#pragma once
#include <string>

#include "ui/Popup.h"

namespace eng { class Image; }

namespace fw {

class AvatarPopup : public Popup {
public:
    explicit AvatarPopup(std::string name = "AvatarPopup");
    const char* TypeName() const override { return "AvatarPopup"; }
    void Awake() override;

    void ShowAvatarPopup();
    void SetAvatar();
    void OnClickBack();

    eng::Image* CurrentProfileAvatar() const { return _currentProfileAvatar; }
    eng::Node* Content() const { return _content; }

private:
    eng::Image* _currentProfileAvatar = nullptr;
    eng::Node* _content = nullptr;
};

}  // namespace fw
