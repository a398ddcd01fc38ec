// InputField: a single-line text entry. It takes keyboard text while focused, keeps at most
// CharacterLimit code points, refuses control characters and invalid UTF-8, and calls the
// end-of-edit action when focus leaves or Enter is pressed.
#pragma once
#include <functional>
#include <string>

#include "Image.h"

namespace eng {

class Text;

class InputField : public Image {
public:
    explicit InputField(std::string name = "InputField") : Image(std::move(name)) {}
    const char* TypeName() const override { return "InputField"; }
    void Awake() override;   // binds the child Text named "text"
    const std::string& Value() const { return value_; }
    void SetValue(const std::string& v);   // filtered as typed text is
    int CharacterLimit() const { return limit_; }
    void SetCharacterLimit(int n) { limit_ = n; }
    void SetOnEndEdit(std::function<void(const std::string&)> fn) { onEndEdit_ = std::move(fn); }
    void Focus();
    void Blur();                                // ends the edit
    bool Focused() const { return focused_; }
    void TypeText(const std::string& utf8);    // from SDL_TEXTINPUT or tests
    void Backspace();
    // The field that has the keyboard now (null when none); the display sends it typed text.
    static InputField* FocusedField();
    void OnDisable() override;   // a hidden field gives the keyboard up
    void Paint(Painter& p) const override;   // with a caret after the text while focused
private:
    std::string value_;
    int limit_ = 16;
    bool focused_ = false;
    Text* label_ = nullptr;
    std::function<void(const std::string&)> onEndEdit_;
};

}  // namespace eng
