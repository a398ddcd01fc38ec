/*
 * Maps type names to factories that make nodes, with the engine's own widgets entered on
 * construction and later registrations going into the same map.
 */
#include "LayoutRegistry.h"

#include "Button.h"
#include "CanvasGroup.h"
#include "Engine.h"
#include "Image.h"
#include "InputField.h"
#include "LayoutGroup.h"
#include "ScrollView.h"
#include "Text.h"

namespace eng {

LayoutRegistry::LayoutRegistry() {
    Register<Node>("Node");
    Register<Image>("Image");
    Register<Text>("Text");
    Register<Button>("Button");
    Register<ScrollView>("ScrollView");
    Register<InputField>("InputField");
    Register<CanvasGroup>("CanvasGroup");
    Register<LayoutGroup>("LayoutGroup");
}

LayoutRegistry& LayoutRegistry::Get() { return Engine::Current().layouts(); }

void LayoutRegistry::Register(const std::string& type, Factory f) { factories_[type] = std::move(f); }

bool LayoutRegistry::IsRegistered(const std::string& type) const { return factories_.count(type) != 0; }

// Returns null for an unknown name, and passes on whatever a known factory returns, so callers
// check the result even after IsRegistered.
std::unique_ptr<Node> LayoutRegistry::Make(const std::string& type, const std::string& name) const {
    auto it = factories_.find(type);
    return it == factories_.end() ? nullptr : it->second(name);
}

}  // namespace eng
