// Layouts: any JSON either builds a node tree under a live canvas or is refused as a content
// error; the tree then runs a frame and is destroyed without fault.
#include "FuzzSupport.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Node.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto j = fuzz::Json(data, size);
    if (!j) return 0;
    eng::Engine& engine = fuzz::SharedEngine();
    eng::Node* built = nullptr;
    try {
        built = eng::Layouts::InstantiateJson(*j, "Fuzz/layout", engine.SceneRoot());
    } catch (const eng::ContentError&) {
    }
    if (built) {
        engine.Step();
        engine.Screenshot();
    }
    while (engine.SceneRoot().ChildCount() > 0) engine.SceneRoot().Child(0)->DestroyImmediate();
    return 0;
}
