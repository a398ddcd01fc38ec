#include "GameSetup.h"

namespace fw {

void RegisterProgressionTypes(eng::Engine& /*engine*/) {}

}  // namespace fw
