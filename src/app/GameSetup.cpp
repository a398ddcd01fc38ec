#include "app/GameSetup.h"

namespace fw {

void RegisterGame(eng::Engine& engine) {
    // UI first: popups and labels are used by every other folder's layouts.
    RegisterUiTypes(engine);
    RegisterServicesTypes(engine);
    RegisterDollTypes(engine);
    RegisterModesTypes(engine);
    RegisterProgressionTypes(engine);
    RegisterPhotoTypes(engine);
    // The app last: it registers the scenes, which instantiate the layouts of all the others.
    RegisterAppTypes(engine);
}

}  // namespace fw
