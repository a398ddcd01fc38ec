// A booted game without a scene: the game's layout types are registered and the managers are made
// on demand, so each test builds just the popup, label or curtain it looks at.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "core/UserData.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Layouts.h"
#include "support/GameFixture.h"
#include "ui/LanguageEvent.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace uitest {

class UiFixture : public fwtest::GameFixture {
protected:
    UiFixture() { loadScene = false; }

    void SetUp() override {
        fwtest::GameFixture::SetUp();
        if (!bootOnSetUp) return;
        fw::UserData::Instance();
        fw::LanguageEvent::Instance();
        fw::Localization::Instance();
        Advance(1.0 / 60);   // Start: the stored language is announced
    }

    // Builds a tree from JSON under the scene root.
    eng::Node* Build(const nlohmann::json& j) {
        return eng::Layouts::InstantiateJson(j, "test", Engine().SceneRoot());
    }
    template <class T> T* BuildAs(const nlohmann::json& j) { return dynamic_cast<T*>(Build(j)); }

    // The popup manager as the main scene holds it, with all its popups.
    fw::UIManager* Ui() {
        if (!ui_) ui_ = BuildAs<fw::UIManager>({{"type", "UIManager"}, {"name", "UIManager"}});
        return ui_;
    }

    int ClicksPlayed() const {
        int n = 0;
        for (const auto& e : eng::Audio::Get().EffectsPlayed()) n += (e.find("button") != std::string::npos);
        return n;
    }

private:
    fw::UIManager* ui_ = nullptr;
};

}  // namespace uitest
