/*
 * Finds the live overlay by cross-casting registered singleton nodes to the interface; no match
 * gives null.
 */
#include "services/AdsReadyOverlay.h"

#include "core/Singleton.h"

namespace fw {

AdsReadyOverlay* AdsReadyOverlay::Live() {
    return dynamic_cast<AdsReadyOverlay*>(
        SingletonRegistry::FindLive([](eng::Node* n) { return dynamic_cast<AdsReadyOverlay*>(n) != nullptr; }));
}

}  // namespace fw
