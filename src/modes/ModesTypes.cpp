#include "GameSetup.h"

namespace fw {

void RegisterModesTypes(eng::Engine& /*engine*/) {}

}  // namespace fw
