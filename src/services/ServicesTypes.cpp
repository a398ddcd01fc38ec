#include "GameSetup.h"

namespace fw {

void RegisterServicesTypes(eng::Engine& /*engine*/) {}

}  // namespace fw
