#include "GameSetup.h"

namespace fw {

void RegisterDollTypes(eng::Engine& /*engine*/) {}

}  // namespace fw
