// LoadingScreen: the first screen. Pulses the play button, keeps the banner hidden, and on play
// runs the curtain (0.3 s), shows the banner and loads the scene "Main" — once, however often
// play is pressed.
#pragma once
#include "platform/engine/Node.h"

namespace fw {

class LoadingScreen : public eng::Node {
public:
    explicit LoadingScreen(std::string name = "LoadingScreen");
    const char* TypeName() const override { return "LoadingScreen"; }
    void Awake() override;
    void Start() override;

    void OnClickPlay();
    bool IsClickedBtn() const { return _isClickedBtn; }

    static constexpr float TRANSITION_TIME = 0.3f;

private:
    void OnCurtainClosed();
    eng::Node* _playFrame = nullptr;
    bool _isClickedBtn = false;
};

}  // namespace fw
