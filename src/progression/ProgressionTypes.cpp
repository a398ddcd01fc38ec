/*
 * Binds twelve screen, popup and widget classes of the progression area to the type names used in
 * layouts. RegisterProgressionTypes hands each class to the engine's layout registry under a
 * string key, so a layout that names the type can be built as that C++ class.
 */
#include "progression/ProgressionTypes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRegistry.h"
#include "platform/engine/Layouts.h"
#include "progression/DailyRewardItem.h"
#include "progression/DailyRewardPopup.h"
#include "progression/Gem.h"
#include "progression/HeartGemEffect.h"
#include "progression/Home.h"
#include "progression/Mission.h"
#include "progression/MissionPopup.h"
#include "progression/MissionRewardPopup.h"
#include "progression/ShopPopup.h"
#include "progression/ShopRewardPopup.h"
#include "progression/TextValue.h"
#include "progression/Tutorial.h"

namespace fw {

// Each string must match the type name written in the layouts exactly. A new layout type of this
// area needs its own entry here, registered before a layout that uses it is built.
void RegisterProgressionTypes(eng::Engine& engine) {
    engine.layouts().Register<Home>("Home");
    engine.layouts().Register<HeartGemEffect>("HeartGemEffect");
    engine.layouts().Register<Gem>("Gem");
    engine.layouts().Register<TextValue>("TextValue");
    engine.layouts().Register<Tutorial>("Tutorial");
    engine.layouts().Register<MissionPopup>("MissionPopup");
    engine.layouts().Register<Mission>("Mission");
    engine.layouts().Register<MissionRewardPopup>("MissionRewardPopup");
    engine.layouts().Register<DailyRewardPopup>("DailyRewardPopup");
    engine.layouts().Register<DailyRewardItem>("DailyRewardItem");
    engine.layouts().Register<ShopPopup>("ShopPopup");
    engine.layouts().Register<ShopRewardPopup>("ShopRewardPopup");
}

}  // namespace fw
