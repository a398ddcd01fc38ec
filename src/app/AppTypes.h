// Registers the layout types of src/app with the engine (the names layouts give in "type") and
// the two scenes, "Load" and "Main".
// The app's RegisterGame calls it with the others.
#pragma once

namespace eng { class Engine; }

namespace fw {

void RegisterAppTypes(eng::Engine& engine);

}  // namespace fw
