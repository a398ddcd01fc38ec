/*
 * Registers the doll classes with the engine's layout registry under the type names layouts use;
 * run it before loading a layout that names one.
 */
#include "doll/DollTypes.h"

#include "doll/BlinkEffect.h"
#include "doll/DollController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRegistry.h"
#include "platform/engine/Layouts.h"
#include "platform/skeleton/SkeletonView.h"

namespace fw {

void RegisterDollTypes(eng::Engine& engine) {
    engine.layouts().Register<skel::SkeletonView>("SkeletonView");
    engine.layouts().Register<DollController>("DollController");
    engine.layouts().Register<BlinkEffect>("BlinkEffect");
}

}  // namespace fw
