#include "GameSetup.h"

namespace fw {

void RegisterUiTypes(eng::Engine& /*engine*/) {}

}  // namespace fw
