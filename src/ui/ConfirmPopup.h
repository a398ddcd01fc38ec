// ConfirmPopup: a yes/no question. The manager opens it and hands it the question and the two
// actions; each button runs its action at the press, plays the click and closes the popup.
#pragma once
#include <string>

#include "ui/Popup.h"

namespace eng { class Text; }

namespace fw {

class ConfirmPopup : public Popup {
public:
    explicit ConfirmPopup(std::string name = "ConfirmPopup");
    const char* TypeName() const override { return "ConfirmPopup"; }
    void Awake() override;

    void ShowConfirmPopup(const std::string& text, Action accept, Action decline);
    void OnClickOK();
    void OnClickCancel();

    eng::Text* QuestionText() const { return _text; }

private:
    eng::Text* _text = nullptr;
    Action _acceptCallBack;
    Action _declineCallBack;
};

}  // namespace fw
