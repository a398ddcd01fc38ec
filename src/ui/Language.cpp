#include "ui/Language.h"

#include <nlohmann/json.hpp>

#include "ui/LanguageEvent.h"
#include "ui/Localization.h"

namespace fw {

void Language::Configure(const nlohmann::json& node) {
    if (auto it = node.find("textId"); it != node.end() && it->is_number_integer()) _textId = it->get<int>();
}

void Language::Awake() {
    _text = this;
    LanguageEvent::StartListening(Localization::CHANGE_LANG, [this] { ChangeLanguage(); }, this);
}

void Language::OnEnable() { ChangeLanguage(); }

void Language::ChangeLanguage() {
    // Before the table is read the label keeps what it has; the start-up announcement updates it.
    auto* loc = Localization::FindInstance();
    if (!loc || !loc->Loaded()) return;
    _text->SetText(Localization::GetStr(_textId));
}

}  // namespace fw
