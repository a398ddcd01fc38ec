#include "photo/PhotoTypes.h"

#include "photo/DownLoadPopup.h"
#include "photo/PhotoShoot.h"
#include "photo/PoseBtn.h"
#include "platform/engine/Layouts.h"

namespace fw {

void RegisterPhotoTypes(eng::Engine& /*engine*/) {
    eng::Layouts::Register<PhotoShoot>("PhotoShoot");
    eng::Layouts::Register<PoseBtn>("PoseBtn");
    eng::Layouts::Register<DownLoadPopup>("DownLoadPopup");
}

}  // namespace fw
