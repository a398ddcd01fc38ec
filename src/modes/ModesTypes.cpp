/*
 * Ties the type names used in layouts to the node classes of this folder, so the engine's layout
 * registry can create them by name.
 */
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
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRegistry.h"
#include "platform/engine/Layouts.h"

namespace fw {

// Each string matches its class name. Layouts refer to the string, so renaming one means changing
// the layouts that use it too. A new node type needs its own line here before a layout that names
// it is loaded.
void RegisterModesTypes(eng::Engine& engine) {
    engine.layouts().Register<GamePlay>("GamePlay");
    engine.layouts().Register<ScoreBattle>("ScoreBattle");
    engine.layouts().Register<CommentFrame>("CommentFrame");
    engine.layouts().Register<Win>("Win");
    engine.layouts().Register<FakeOnlinePopup>("FakeOnlinePopup");
    engine.layouts().Register<ThemeItem>("ThemeItem");
    engine.layouts().Register<RecommendPopup>("RecommendPopup");
    engine.layouts().Register<RecommendItem>("RecommendItem");
    engine.layouts().Register<CatalogueBtn>("CatalogueBtn");
    engine.layouts().Register<ItemBtn>("ItemBtn");
    engine.layouts().Register<UnlockItemPopup>("UnlockItemPopup");
}

}  // namespace fw
