#include "core/SceneFlow.h"

namespace fw {

namespace {
SceneFlow* currentFlow = nullptr;
}  // namespace

SceneFlow* SceneFlow::Current() { return currentFlow; }

SceneFlow::SceneFlow() { currentFlow = this; }

SceneFlow::~SceneFlow() {
    if (currentFlow == this) currentFlow = nullptr;
}

}  // namespace fw
