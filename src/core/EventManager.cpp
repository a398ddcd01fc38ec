/*
 * Keeps one subscriber list per notification; the public methods only choose the list, while Add
 * and Raise do the work.
 */
#include "core/EventManager.h"

#include <algorithm>

namespace fw {

// Ids come from one counter shared by the three lists, so Remove can search them all without
// hitting a stranger. The owner is kept as an id, not a pointer, so it can be looked up after the
// node is gone.
int EventManager::Add(std::vector<Subscriber>& list, Action fn, eng::Node* owner) {
    int id = _nextId++;
    list.push_back({id, std::move(fn), owner ? owner->Id() : 0});
    return id;
}

int EventManager::AddCheckTick(Action fn, eng::Node* owner) { return Add(_checkTick, std::move(fn), owner); }
int EventManager::AddUpdateHeart(Action fn, eng::Node* owner) { return Add(_updateHeart, std::move(fn), owner); }
int EventManager::AddUpdateGem(Action fn, eng::Node* owner) { return Add(_updateGem, std::move(fn), owner); }

void EventManager::Remove(int id) {
    for (auto* list : {&_checkTick, &_updateHeart, &_updateGem}) {
        list->erase(std::remove_if(list->begin(), list->end(), [id](const Subscriber& s) { return s.id == id; }),
                    list->end());
    }
}

void EventManager::Raise(std::vector<Subscriber>& list) {
    // Handlers of destroyed owners are dropped first; a handler may subscribe or remove others,
    // so run over a copy.
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](const Subscriber& s) { return s.ownerId != 0 && !eng::FindNodeById(s.ownerId); }),
               list.end());
    // A handler added during the pass first runs at the next raise; one removed during it still
    // runs this time.
    const std::vector<Subscriber> snapshot = list;
    for (const Subscriber& s : snapshot) {
        // Checked again because an earlier handler may have destroyed this owner.
        if (s.ownerId != 0 && !eng::FindNodeById(s.ownerId)) continue;
        if (s.fn) s.fn();
    }
}

void EventManager::CheckTickAvatarBtn() { Raise(_checkTick); }
void EventManager::UpdateHeart() { Raise(_updateHeart); }
void EventManager::UpdateGem() { Raise(_updateGem); }

}  // namespace fw
