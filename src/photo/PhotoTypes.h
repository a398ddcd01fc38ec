// Registers the layout types of src/photo with the engine (the names layouts give in "type").
// The app's RegisterGame calls it with the others.
#pragma once

namespace eng { class Engine; }

namespace fw {

void RegisterPhotoTypes(eng::Engine& engine);

}  // namespace fw
