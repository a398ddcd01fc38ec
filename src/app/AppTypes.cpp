// The start-up layout types, the two scenes, and the managers that live for the whole run.
#include "app/AppTypes.h"

#include "app/LoadingScreen.h"
#include "app/MainView.h"
#include "core/Configs.h"
#include "core/DataCenter.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRegistry.h"
#include "platform/engine/Layouts.h"
#include "progression/Home.h"
#include "progression/ShopPopup.h"
#include "ui/GameManager.h"
#include "ui/LanguageEvent.h"
#include "ui/Localization.h"
#include "ui/UIManager.h"

namespace fw {

namespace {

// The shop while it is open.
ShopPopup* OpenShop() {
    UIManager* ui = UIManager::FindInstance();
    ShopPopup* shop = ui ? ui->GetShopPopup() : nullptr;
    return shop && !shop->IsDestroying() && shop->ActiveInHierarchy() ? shop : nullptr;
}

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
    if (auto* data = DataCenter::Instance()) {
        // The countdown reaches the shop through the popup manager and the hub through its accessor.
        data->SetFreeGemView({[](const std::string& text) {
                                  if (ShopPopup* shop = OpenShop()) shop->SetRewardTimeText(text);
                              },
                              [] {
                                  if (ShopPopup* shop = OpenShop()) shop->CheckRewardTime();
                                  if (Home* home = Home::FindInstance()) home->ShowRedDot(true);
                              }});
    }
}

}  // namespace

void RegisterAppTypes(eng::Engine& engine) {
    engine.layouts().Register<LoadingScreen>("LoadingScreen");
    engine.layouts().Register<MainView>("MainView");

    engine.RegisterScene(Configs::SCENE_LOAD, [&engine](eng::Node& root) {
        eng::Layouts::Prefetch("Screens/Loading");   // its pictures decode while the managers start
        EnsurePersistentManagers(engine);
        eng::Layouts::Instantiate("Screens/Loading", root);
    });
    engine.RegisterScene(Configs::SCENE_MAIN, [&engine](eng::Node& root) {
        EnsurePersistentManagers(engine);
        eng::Layouts::Instantiate("Screens/Main", root);
    });
}

}  // namespace fw
