// EventManager: the three argument-less notifications that keep counters and ticks current
// (avatar tick, hearts, gems). Handlers run in subscription order. A handler subscribed with an
// owner node is dropped once that node is gone, so a destroyed screen is never called back.
//   EventManager::Get().AddUpdateGem([this] { RefreshGem(); }, this);
//   EventManager::Get().UpdateGem();
#pragma once
#include <functional>
#include <vector>

#include "core/Singleton.h"

namespace fw {

class EventManager : public Singleton<EventManager> {
public:
    using Action = std::function<void()>;
    explicit EventManager(std::string name = "EventManager") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "EventManager"; }

    // Subscribing returns an id for Remove.
    int AddCheckTick(Action fn, eng::Node* owner = nullptr);
    int AddUpdateHeart(Action fn, eng::Node* owner = nullptr);
    int AddUpdateGem(Action fn, eng::Node* owner = nullptr);
    void Remove(int id);

    // Raising: every live subscriber of exactly that notification, in order.
    void CheckTickAvatarBtn();
    void UpdateHeart();
    void UpdateGem();

    struct Subscriber {
        int id;
        Action fn;
        uint64_t ownerId;   // 0: no owner
    };

private:
    int Add(std::vector<Subscriber>& list, Action fn, eng::Node* owner);
    void Raise(std::vector<Subscriber>& list);

    std::vector<Subscriber> _checkTick;
    std::vector<Subscriber> _updateHeart;
    std::vector<Subscriber> _updateGem;
    int _nextId = 1;
};

}  // namespace fw
