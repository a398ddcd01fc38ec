/*
 * Does the type-independent work behind Singleton<T>: it keeps the reset functions, searches the
 * engine's trees for a live instance, adopts new managers and derives their names. Apart from the
 * reset list it holds no state; the instance pointers belong to the template.
 */
#include "core/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/engine/Engine.h"

namespace fw {

namespace {

std::vector<SingletonRegistry::ResetFn>& Resets() {
    // Built on first use, so registration works even from another file's static initialisation.
    static std::vector<SingletonRegistry::ResetFn> list;
    return list;
}

eng::Node* Walk(eng::Node& node, bool (*match)(eng::Node*)) {
    // Skips the whole subtree, so a manager below an inactive or dying parent is not found.
    if (node.IsDestroying() || !node.ActiveSelf()) return nullptr;
    if (match(&node)) return &node;
    for (const auto& child : node.Children()) {
        if (eng::Node* hit = Walk(*child, match)) return hit;
    }
    return nullptr;
}

}  // namespace

void SingletonRegistry::Add(ResetFn fn) { Resets().push_back(fn); }

void SingletonRegistry::ResetAll() {
    for (ResetFn fn : Resets()) fn();
}

bool SingletonRegistry::EngineRunning() { return eng::Engine::HasCurrent(); }

eng::Node* SingletonRegistry::FindLive(bool (*match)(eng::Node*)) {
    auto& engine = eng::Engine::Current();
    // The order decides which instance wins: persistent first, then scene, then overlay.
    for (eng::Node* root : {&engine.PersistentRoot(), &engine.SceneRoot(), &engine.OverlayRoot()}) {
        if (eng::Node* hit = Walk(*root, match)) return hit;
    }
    return nullptr;
}

eng::Node* SingletonRegistry::CreatePersistent(std::unique_ptr<eng::Node> fresh) {
    eng::Node& root = eng::Engine::Current().PersistentRoot();
    // A late caller during shutdown gets none rather than a manager born into a dying tree.
    if (root.IsDestroying()) return nullptr;
    return root.AddChild(std::move(fresh));
}

std::string SingletonRegistry::TypeNameOf(const std::type_info& info) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.name(), nullptr, nullptr, &status);
    // The name is copied before the buffer is freed. If demangling fails the raw name is used, and
    // freeing null does nothing.
    std::string name = (status == 0 && demangled) ? demangled : info.name();
    std::free(demangled);
    auto colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

}  // namespace fw
