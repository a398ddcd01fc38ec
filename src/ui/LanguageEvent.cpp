/*
 * Keeps lists of callbacks under event names and runs them when the name is triggered. Subscribing
 * and triggering create the hub if needed, while unsubscribing and counting only look for an
 * existing one. Entries of destroyed owners stay in the list until the next trigger or count of
 * their event removes them.
 */
#include "ui/LanguageEvent.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace fw {

LanguageEvent* LanguageEvent::Hub() {
    // The hub is a manager made on first use, so labels built before the managers still subscribe.
    auto* hub = Instance();
    if (!hub) eng::Log::Error("There needs to be one active LanguageEvent in the scene.");
    return hub;
}

int LanguageEvent::StartListening(const std::string& eventName, Listener listener, eng::Node* owner) {
    auto* hub = Hub();
    if (!hub) return 0;
    const int id = hub->_nextId++;
    // The owner is kept as an id, not a pointer, so it can still be looked up after the node is
    // destroyed.
    hub->eventDictionary[eventName].push_back({id, std::move(listener), owner ? owner->Id() : 0});
    return id;
}

void LanguageEvent::StopListening(const std::string& eventName, int listenerId) {
    auto* hub = FindInstance();
    if (!hub) return;
    auto it = hub->eventDictionary.find(eventName);
    if (it == hub->eventDictionary.end()) return;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(), [&](const Entry& e) { return e.id == listenerId; }),
               list.end());
}

void LanguageEvent::TriggerEvent(const std::string& eventName) {
    auto* hub = Hub();
    if (!hub) return;
    auto it = hub->eventDictionary.find(eventName);
    if (it == hub->eventDictionary.end()) return;
    // Listeners may subscribe or unsubscribe while running: walk a snapshot of the ids.
    std::vector<int> ids;
    for (const auto& e : it->second) ids.push_back(e.id);
    // With ids 1, 2, 3, if listener 1 removes 2 and adds 4, then 2 is skipped, 3 runs and 4 waits
    // for the next trigger. The list is fetched and searched again for each id because a listener
    // may have changed it.
    for (int id : ids) {
        auto& list = hub->eventDictionary[eventName];
        auto e = std::find_if(list.begin(), list.end(), [id](const Entry& x) { return x.id == id; });
        if (e == list.end()) continue;
        if (e->ownerId != 0 && !eng::FindNodeById(e->ownerId)) {
            list.erase(e);   // its label is gone
            continue;
        }
        // Runs a copy, since the listener may remove its own entry or make the vector reallocate
        // during the call.
        Listener fn = e->fn;
        fn();
    }
}

int LanguageEvent::ListenerCount(const std::string& eventName) {
    auto* hub = FindInstance();
    if (!hub) return 0;
    auto it = hub->eventDictionary.find(eventName);
    if (it == hub->eventDictionary.end()) return 0;
    auto& list = it->second;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Entry& e) { return e.ownerId != 0 && !eng::FindNodeById(e.ownerId); }),
               list.end());
    return static_cast<int>(list.size());
}

}  // namespace fw
