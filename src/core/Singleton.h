// Singleton<T>: the base of every manager. Instance() finds the one live T in the engine's trees
// or creates it under the persistent root, named after T. Once any T has been destroyed the
// accessor yields null for the rest of the run (_isQuit), so late callers during teardown never
// resurrect a manager. Get() is for callers to whom a missing instance is a bug (a manager used
// while the game runs): it asserts that there is one. Callers that may run during teardown, or
// that reach a screen that may have gone, use Instance() or FindInstance() and check.
//
// Tests boot a fresh Engine per case: SingletonRegistry::ResetAll() clears every T's held
// instance and _isQuit (the shared game fixture calls it).
#pragma once
#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/Assert.h"
#include "platform/engine/Node.h"

namespace fw {

class SingletonRegistry {
public:
    using ResetFn = void (*)();
    static void Add(ResetFn fn);   // each T registers its reset once
    // Test-only: forget every held instance and clear every _isQuit.
    static void ResetAll();
    // Helpers for Singleton<T>.
    static eng::Node* FindLive(bool (*match)(eng::Node*));
    // Adopts and returns it; null (and fresh dropped) while the engine shuts down.
    static eng::Node* CreatePersistent(std::unique_ptr<eng::Node> fresh);
    static bool EngineRunning();
    static std::string TypeNameOf(const std::type_info& info);   // "fw::GameManager" → "GameManager"
};

template <class T> class Singleton : public eng::Node {
public:
    explicit Singleton(std::string name) : eng::Node(std::move(name)) { Register(); }
    ~Singleton() override {
        if (instance_ == static_cast<eng::Node*>(this)) instance_ = nullptr;
        _isQuit = true;
    }

    static T* Instance() {
        Register();
        if (_isQuit) return nullptr;
        if (!instance_) {
            if (!SingletonRegistry::EngineRunning()) return nullptr;
            eng::Node* found = SingletonRegistry::FindLive([](eng::Node* n) {
                return dynamic_cast<T*>(n) != nullptr;
            });
            if (!found) {
                auto fresh = std::make_unique<T>(SingletonRegistry::TypeNameOf(typeid(T)));
                found = SingletonRegistry::CreatePersistent(std::move(fresh));
                if (!found) return nullptr;
            }
            instance_ = found;
        }
        return dynamic_cast<T*>(instance_);
    }
    // Instance(), which must exist: null here is a bug.
    static T& Get() {
        T* t = Instance();
        FW_ASSERT(t != nullptr);
        return *t;
    }
    // The held or a live instance, never creating one (for optional collaborators).
    static T* FindInstance() {
        Register();
        if (_isQuit || !SingletonRegistry::EngineRunning()) return nullptr;
        if (!instance_) {
            instance_ = SingletonRegistry::FindLive([](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; });
        }
        return dynamic_cast<T*>(instance_);
    }
    static bool Exists() { return !_isQuit && instance_ != nullptr; }
    static bool IsQuit() { return _isQuit; }

    // Test-only: back to the empty state.
    static void ResetState() {
        instance_ = nullptr;
        _isQuit = false;
    }

protected:
    inline static bool _isQuit = false;

private:
    static void Register() {
        if (!registered_) {
            registered_ = true;
            SingletonRegistry::Add(&Singleton<T>::ResetState);
        }
    }
    inline static eng::Node* instance_ = nullptr;
    inline static bool registered_ = false;
};

}  // namespace fw
