#include "modes/ModesTypes.h"


#include "modes/CatalogueBtn.h"
#include "modes/CommentFrame.h"
#include "modes/FakeOnlinePopup.h"
#include "modes/GamePlay.h"
#include "modes/ItemBtn.h"
#include "modes/RecommendItem.h"
#include "modes/RecommendPopup.h"
#include "modes/ScoreBattle.h"
#include "modes/ThemeItem.h"
#include "modes/UnlockItemPopup.h"
#include "modes/Win.h"
#include "platform/engine/Layouts.h"

namespace fw {

void RegisterModesTypes(eng::Engine& /*engine*/) {
    eng::Layouts::Register<GamePlay>("GamePlay");
    eng::Layouts::Register<ScoreBattle>("ScoreBattle");
    eng::Layouts::Register<CommentFrame>("CommentFrame");
    eng::Layouts::Register<Win>("Win");
    eng::Layouts::Register<FakeOnlinePopup>("FakeOnlinePopup");
    eng::Layouts::Register<ThemeItem>("ThemeItem");
    eng::Layouts::Register<RecommendPopup>("RecommendPopup");
    eng::Layouts::Register<RecommendItem>("RecommendItem");
    eng::Layouts::Register<CatalogueBtn>("CatalogueBtn");
    eng::Layouts::Register<ItemBtn>("ItemBtn");
    eng::Layouts::Register<UnlockItemPopup>("UnlockItemPopup");
}

}  // namespace fw
