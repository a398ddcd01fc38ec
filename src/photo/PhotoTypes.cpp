#include "GameSetup.h"

namespace fw {

void RegisterPhotoTypes(eng::Engine& /*engine*/) {}

}  // namespace fw
