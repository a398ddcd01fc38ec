#include "doll/DollTypes.h"

#include "doll/BlinkEffect.h"
#include "doll/DollController.h"
#include "platform/engine/Layouts.h"
#include "platform/skeleton/SkeletonView.h"

namespace fw {

void RegisterDollTypes(eng::Engine& /*engine*/) {
    eng::Layouts::Register<skel::SkeletonView>("SkeletonView");
    eng::Layouts::Register<DollController>("DollController");
    eng::Layouts::Register<BlinkEffect>("BlinkEffect");
}

}  // namespace fw
