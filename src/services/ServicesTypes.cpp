/*
 * Registers the four service node types with the engine's layout registry, so layouts can refer to
 * them by name. Each string must match the name used in the layouts.
 */
#include "services/ServicesTypes.h"

#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRegistry.h"
#include "platform/engine/Layouts.h"
#include "services/AdsManager.h"
#include "services/FirebaseData.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"

namespace fw {

void RegisterServicesTypes(eng::Engine& engine) {
    engine.layouts().Register<AdsManager>("AdsManager");
    engine.layouts().Register<IronSourceManager>("IronSourceManager");
    engine.layouts().Register<FirebaseManager>("FirebaseManager");
    engine.layouts().Register<FirebaseData>("FirebaseData");
}

}  // namespace fw
