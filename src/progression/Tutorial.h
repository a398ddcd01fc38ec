// Tutorial: the first-run hint over the home dress-up button: a pulsing highlight, a dimming
// mask and a sparkle that flies into the highlight and ends in a growing, fading star. It lives
// inside the home view, so it is cleared when home gives way to the play screen.
// Layout: part of Screens/Home (type "Tutorial").
#pragma once
#include "core/Singleton.h"
#include "platform/engine/Routine.h"

namespace eng { class Image; }

namespace fw {

class Tutorial : public Singleton<Tutorial> {
public:
    explicit Tutorial(std::string name = "Tutorial") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "Tutorial"; }
    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void CheckShowTutorial();
    void ClearTutorial();
    bool IsShown() const;

private:
    eng::Routine SparkleLoop();
    void Sparkle();

    eng::Image* _highlight = nullptr;
    eng::Image* _mask = nullptr;
    eng::Image* _particle = nullptr;
    eng::Image* _star = nullptr;
    eng::Node* _pointer = nullptr;   // the pointing hand, shown with the hint
    eng::RoutineHandle _routine;
};

}  // namespace fw
