// The start-up layout types, the two scenes, and the managers that live for the whole run.
#include "app/GameSetup.h"
#include "app/LoadingScreen.h"
#include "app/MainView.h"
#include "core/Configs.h"
#include "core/DataCenter.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Layouts.h"
#include "ui/GameManager.h"
#include "ui/LanguageEvent.h"
#include "ui/Localization.h"

namespace fw {

namespace {

// Managers both scenes use sit under the persistent root and are never destroyed during a run.
// The player data store comes first, so its migration runs before anyone reads it.
void EnsurePersistentManagers(eng::Engine& engine) {
    UserData::Instance();
    LanguageEvent::Instance();
    Localization::Instance();
    EventManager::Instance();
    SFXManager::Instance();
    if (!GameManager::FindInstance()) {
        eng::Layouts::Instantiate(GameManager::LAYOUT, engine.PersistentRoot());
    }
    DataCenter::Instance();
}

}  // namespace

void RegisterAppTypes(eng::Engine& engine) {
    eng::Layouts::Register<LoadingScreen>("LoadingScreen");
    eng::Layouts::Register<MainView>("MainView");

    engine.RegisterScene(Configs::SCENE_LOAD, [&engine](eng::Node& root) {
        EnsurePersistentManagers(engine);
        eng::Layouts::Instantiate("Screens/Loading", root);
    });
    engine.RegisterScene(Configs::SCENE_MAIN, [&engine](eng::Node& root) {
        EnsurePersistentManagers(engine);
        eng::Layouts::Instantiate("Screens/Main", root);
    });
}

}  // namespace fw
