// The game's entry into the engine: registers every game type that layouts name, the scenes
// "Load" and "Main", and the persistent managers. main() and the scenario tests call it.
#pragma once
// Each folder's own registration (src/<folder>/<Folder>Types.h), for tests that need only one.
#include "app/AppTypes.h"
#include "doll/DollTypes.h"
#include "modes/ModesTypes.h"
#include "photo/PhotoTypes.h"
#include "progression/ProgressionTypes.h"
#include "services/ServicesTypes.h"
#include "ui/UiTypes.h"

namespace eng { class Engine; }

namespace fw {

void RegisterGame(eng::Engine& engine);

}  // namespace fw
