#include "GameSetup.h"
#include "platform/engine/Layouts.h"
#include "progression/DailyRewardItem.h"
#include "progression/Gem.h"
#include "progression/HeartGemEffect.h"
#include "progression/Home.h"
#include "progression/TextValue.h"
#include "progression/Tutorial.h"

namespace fw {

void RegisterProgressionTypes(eng::Engine& /*engine*/) {
    eng::Layouts::Register<Home>("Home");
    eng::Layouts::Register<HeartGemEffect>("HeartGemEffect");
    eng::Layouts::Register<Gem>("Gem");
    eng::Layouts::Register<TextValue>("TextValue");
    eng::Layouts::Register<DailyRewardItem>("DailyRewardItem");
    eng::Layouts::Register<Tutorial>("Tutorial");
}

}  // namespace fw
