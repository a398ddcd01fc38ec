// Language: a text label that shows a localized text. Layouts write
//   {"type": "Language", "name": "title", "textId": 12, "fontSize": "$title"}
// It listens to "change_lang" from creation and re-reads its text each time it becomes visible.
#pragma once
#include <string>

#include "platform/engine/Layouts.h"
#include "platform/engine/Text.h"

namespace fw {

class Language : public eng::Text, public eng::Configurable {
public:
    explicit Language(std::string name = "Language") : eng::Text(std::move(name)) {}
    const char* TypeName() const override { return "Language"; }
    void Configure(const nlohmann::json& node) override;
    void Awake() override;
    void OnEnable() override;

    void ChangeLanguage();
    int TextId() const { return _textId; }
    void SetTextId(int id) { _textId = id; }

private:
    int _textId = 0;
    eng::Text* _text = this;
};

}  // namespace fw
