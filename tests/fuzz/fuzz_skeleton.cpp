// Skeleton data: any JSON parses or is refused as a content error; what parses poses every skin
// and plays every animation without fault.
#include "FuzzSupport.h"
#include "platform/engine/ContentError.h"
#include "platform/skeleton/Skeleton.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::Log::SetQuiet(true), true);
    (void)quiet;
    auto j = fuzz::Json(data, size);
    if (!j) return 0;
    std::shared_ptr<const skel::SkeletonData> parsed;
    try {
        parsed = skel::SkeletonData::Parse(*j, "Skeleton/fuzz");
    } catch (const eng::ContentError&) {
        return 0;
    }
    skel::Skeleton s(parsed);
    for (const auto& [name, skin] : parsed->Skins()) {
        s.SetSkin(&skin);
        s.SetSlotsToSetupPose();
        for (int i = 0; i < static_cast<int>(parsed->Slots().size()); ++i)
            if (const skel::Region* r = s.SlotRegion(i)) (void)s.RegionWorld(i, *r);
    }
    for (const auto& [name, anim] : parsed->Animations()) {
        s.SetAnimation(0, name, true);
        s.Update(0.37f);
        s.Update(5.f);
        for (int i = 0; i < static_cast<int>(parsed->Slots().size()); ++i)
            if (const skel::Region* r = s.SlotRegion(i)) (void)s.RegionWorld(i, *r);
    }
    return 0;
}
