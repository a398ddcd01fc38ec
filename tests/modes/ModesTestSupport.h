// Helpers shared by the battle and wardrobe scenario tests: reach the play screen's parts, find
// item buttons and toasts, and read the stand-in services' event log.
#pragma once
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/GameFixture.h"

#include "core/Singleton.h"
#include "modes/GamePlay.h"
#include "modes/ItemBtn.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Text.h"

namespace fwtest {

// The registry hands back a plain node, so the match is cast a second time; the cast passes null
// through.
template <class T> T* FindLive() {
    return dynamic_cast<T*>(fw::SingletonRegistry::FindLive([](eng::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
}

// First node of type T anywhere in the engine's trees (popups, screens).
template <class T> T* FindFirst(eng::Node& root) {
    // The root itself counts, then its children depth first. Inactive nodes are found too, so
    // callers check ActiveInHierarchy themselves.
    if (auto* t = dynamic_cast<T*>(&root)) return t;
    for (const auto& c : root.Children()) {
        if (auto* t = FindFirst<T>(*c)) return t;
    }
    return nullptr;
}

// Compares the whole string, and only on texts that are active, so a hidden toast does not match.
inline bool AnyTextEquals(eng::Node& root, const std::string& text) {
    if (auto* t = dynamic_cast<eng::Text*>(&root); t && t->ActiveInHierarchy() && t->GetText() == text) return true;
    for (const auto& c : root.Children()) {
        if (AnyTextEquals(*c, text)) return true;
    }
    return false;
}

// The count is a running total, so tests take it before and after an action and compare.
inline int CountEffect(const std::string& clip) {
    int n = 0;
    for (const auto& e : eng::Audio::Get().EffectsPlayed()) n += (e == clip);
    return n;
}

// Names of the analytics / attribution events written so far.
inline std::vector<std::string> EventNames(const std::string& dataDir, const std::string& service = "") {
    // A file that cannot be opened yields no lines and so an empty list.
    std::vector<std::string> names;
    std::ifstream in(dataDir + "/events.jsonl");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        // With exceptions off, a malformed line comes back as discarded and is skipped.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) continue;
        if (!service.empty() && j.value("service", "") != service) continue;
        if (j.contains("name") && j["name"].is_string()) names.push_back(j["name"].get<std::string>());
    }
    return names;
}

// Whole names must match: completed_level_1 does not count completed_level_10.
inline int CountOf(const std::vector<std::string>& v, const std::string& s) {
    int n = 0;
    for (const auto& x : v) n += (x == s);
    return n;
}

// Sees only the items of the tab now listed, and returns null for others.
inline fw::ItemBtn* ItemButton(fw::GamePlay& gp, const std::string& pictureName) {
    for (const auto& c : gp.Content()->Children()) {
        auto* b = dynamic_cast<fw::ItemBtn*>(c.get());
        if (b && b->SkinName() == pictureName) return b;
    }
    return nullptr;
}

// Counts item buttons only, so the result can differ from the child index; -1 when the name is not
// listed.
inline int ItemButtonIndex(fw::GamePlay& gp, const std::string& pictureName) {
    int i = 0;
    for (const auto& c : gp.Content()->Children()) {
        auto* b = dynamic_cast<fw::ItemBtn*>(c.get());
        if (!b) continue;
        if (b->SkinName() == pictureName) return i;
        ++i;
    }
    return -1;
}

}  // namespace fwtest
