#include "progression/ProgressionTypes.h"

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

void RegisterProgressionTypes(eng::Engine& /*engine*/) {
    eng::Layouts::Register<Home>("Home");
    eng::Layouts::Register<HeartGemEffect>("HeartGemEffect");
    eng::Layouts::Register<Gem>("Gem");
    eng::Layouts::Register<TextValue>("TextValue");
    eng::Layouts::Register<Tutorial>("Tutorial");
    eng::Layouts::Register<MissionPopup>("MissionPopup");
    eng::Layouts::Register<Mission>("Mission");
    eng::Layouts::Register<MissionRewardPopup>("MissionRewardPopup");
    eng::Layouts::Register<DailyRewardPopup>("DailyRewardPopup");
    eng::Layouts::Register<DailyRewardItem>("DailyRewardItem");
    eng::Layouts::Register<ShopPopup>("ShopPopup");
    eng::Layouts::Register<ShopRewardPopup>("ShopRewardPopup");
}

}  // namespace fw
