/*
 * Keeps a pointer to the most recently constructed flow and passes screen changes to the engine if
 * one is running.
 */
#include "core/SceneFlow.h"

#include "platform/engine/Engine.h"

namespace fw {

namespace {
SceneFlow* currentFlow = nullptr;
}  // namespace

SceneFlow* SceneFlow::Current() { return currentFlow; }

void SceneFlow::ScreenReplaced() {
    if (eng::Engine::HasCurrent()) eng::Engine::Current().ScreenChanged();
}

SceneFlow::SceneFlow() { currentFlow = this; }

SceneFlow::~SceneFlow() {
    // A newer flow may already have taken over, and its pointer must survive.
    if (currentFlow == this) currentFlow = nullptr;
}

}  // namespace fw
