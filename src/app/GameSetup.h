// The game's entry into the engine: registers every game type that layouts name, the scenes
// "Load" and "Main", and the persistent managers. main() and the scenario tests call it.
#pragma once

namespace eng { class Engine; }

namespace fw {

void RegisterGame(eng::Engine& engine);

// One per subsystem folder (src/<folder>/<Folder>Types.cpp): registers that folder's layout types.
void RegisterAppTypes(eng::Engine& engine);
void RegisterDollTypes(eng::Engine& engine);
void RegisterModesTypes(eng::Engine& engine);
void RegisterProgressionTypes(eng::Engine& engine);
void RegisterPhotoTypes(eng::Engine& engine);
void RegisterUiTypes(eng::Engine& engine);
void RegisterServicesTypes(eng::Engine& engine);

}  // namespace fw
