#include "GameSetup.h"

namespace fw {

void RegisterCoreTypes(eng::Engine& /*engine*/) {}

}  // namespace fw
