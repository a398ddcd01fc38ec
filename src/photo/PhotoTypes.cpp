/*
 * Maps three layout type strings to the C++ classes built for them; each string must match the
 * "type" value in the layouts exactly.
 */
#include "photo/PhotoTypes.h"

#include "photo/DownLoadPopup.h"
#include "photo/PhotoShoot.h"
#include "photo/PoseBtn.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LayoutRegistry.h"
#include "platform/engine/Layouts.h"

namespace fw {

void RegisterPhotoTypes(eng::Engine& engine) {
    engine.layouts().Register<PhotoShoot>("PhotoShoot");
    engine.layouts().Register<PoseBtn>("PoseBtn");
    engine.layouts().Register<DownLoadPopup>("DownLoadPopup");
}

}  // namespace fw
