// Registers the layout types of src/modes with the engine (the names layouts give in "type").
// The app's RegisterGame calls it with the others.
#pragma once

namespace eng { class Engine; }

namespace fw {

void RegisterModesTypes(eng::Engine& engine);

}  // namespace fw
