// RecommendPopup: announces the drawn theme when the dressing view opens: name, description,
// themed background and a row of recommended outfit pictures. Closes itself after 2 s, or at once
// with its start button.
#pragma once
#include <string>

#include "platform/engine/Routine.h"
#include "ui/Popup.h"

namespace eng { class Image; class Text; }

namespace fw {

class RecommendPopup : public Popup {
public:
    explicit RecommendPopup(std::string name = "RecommendPopup");
    const char* TypeName() const override { return "RecommendPopup"; }
    void Awake() override;

    void SetInfoRecommendPopup(int themeIndex);
    void OnClickStart();

    eng::Node* Recommends() const { return _recommends; }
    eng::Text* ThemeName() const { return _themeName; }
    eng::Text* Description() const { return _description; }
    eng::Image* Bg() const { return _bg; }

private:
    eng::Routine ClosePopup();

    std::string _recommendItem_Pref = "Prefabs/RecommendItem";
    eng::Node* _recommends = nullptr;
    eng::Text* _description = nullptr;
    eng::Text* _themeName = nullptr;
    eng::Image* _bg = nullptr;
    eng::RoutineHandle _closePopup;
};

}  // namespace fw
