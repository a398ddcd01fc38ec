// LayoutRegistry: the node types a layout's "type" can name, for one engine. The engine's own
// widgets (Node, Image, Text, Button, ScrollView, InputField, CanvasGroup, LayoutGroup) are there
// from the start; the game registers its classes into the engine it runs in, so two engines in one
// process never see each other's types:
//   void RegisterUiTypes(eng::Engine& engine) { engine.layouts().Register<Toast>("Toast"); … }
// Layouts (the loader) looks types up in the current engine's registry, LayoutRegistry::Get().
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace eng {

class Node;

class LayoutRegistry {
public:
    using Factory = std::function<std::unique_ptr<Node>(const std::string& name)>;
    LayoutRegistry();
    // The current engine's registry (Engine::Current().layouts()).
    static LayoutRegistry& Get();
    // Registers a node type by name; a later registration of the same name replaces it.
    void Register(const std::string& type, Factory f);
    template <class T> void Register(const std::string& type) {
        Register(type, [](const std::string& n) { return std::make_unique<T>(n); });
    }
    bool IsRegistered(const std::string& type) const;
    // A new node of that type named `name`; null when the type is unknown.
    std::unique_ptr<Node> Make(const std::string& type, const std::string& name) const;

private:
    std::map<std::string, Factory> factories_;
};

}  // namespace eng
