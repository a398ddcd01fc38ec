// LanguageEvent: a small named-event hub ("change_lang" is its only event), made on first use.
// Listeners run in subscription order. A listener given an owner node is skipped and dropped once
// the owner is gone, so a destroyed label is never called.
//   LanguageEvent::StartListening("change_lang", [this] { ChangeLanguage(); }, this);
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace fw {

class LanguageEvent : public Singleton<LanguageEvent> {
public:
    using Listener = std::function<void()>;

    explicit LanguageEvent(std::string name = "LanguageEvent") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "LanguageEvent"; }

    // Returns an id for StopListening (0 when there is no hub).
    static int StartListening(const std::string& eventName, Listener listener, eng::Node* owner = nullptr);
    static void StopListening(const std::string& eventName, int listenerId);
    static void TriggerEvent(const std::string& eventName);
    // Listeners currently held for an event (destroyed owners pruned).
    static int ListenerCount(const std::string& eventName);

    struct Entry {
        int id;
        Listener fn;
        uint64_t ownerId;   // 0: no owner
    };

private:
    static LanguageEvent* Hub();
    std::map<std::string, std::vector<Entry>> eventDictionary;
    int _nextId = 1;
};

}  // namespace fw
