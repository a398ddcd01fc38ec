#include "services/ServicesTypes.h"

#include "platform/engine/Layouts.h"
#include "services/AdsManager.h"
#include "services/FirebaseData.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"

namespace fw {

void RegisterServicesTypes(eng::Engine& /*engine*/) {
    eng::Layouts::Register<AdsManager>("AdsManager");
    eng::Layouts::Register<IronSourceManager>("IronSourceManager");
    eng::Layouts::Register<FirebaseManager>("FirebaseManager");
    eng::Layouts::Register<FirebaseData>("FirebaseData");
}

}  // namespace fw
