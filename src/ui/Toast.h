// Toast: a short floating message, created from "Prefabs/Toast" for each message. It pops, rises
// and fades out on real time, then destroys itself. Only the popup manager creates toasts.
#pragma once
#include <string>

#include "platform/engine/Node.h"

namespace eng {
class Text;
class CanvasGroup;
class Image;
}  // namespace eng

namespace fw {

class Toast : public eng::Node {
public:
    explicit Toast(std::string name = "Toast");
    const char* TypeName() const override { return "Toast"; }
    void Awake() override;

    void ShowToast(const std::string& mess, float height, float time);

    eng::Text* MessageText() const { return _text; }
    eng::CanvasGroup* Group() const { return _canvasGroup; }

private:
    void FitBackground();

    float _duration = 3.f;
    eng::Text* _text = nullptr;
    eng::CanvasGroup* _canvasGroup = nullptr;
    eng::Image* _bg = nullptr;   // optional "bg": sized around the text
};

}  // namespace fw
