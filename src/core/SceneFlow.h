// SceneFlow: what the screens ask of the main scene (show the home hub, start a battle or a
// dress-up visit, which music plays, the cameras of a photo) without knowing the view
// that does it: the main view in the app layer implements it. Current() is the live one; null
// outside the main scene.
//   if (auto* flow = SceneFlow::Current()) flow->ShowHome(false);
#pragma once
#include "core/Configs.h"

namespace eng { class Node; }

namespace fw {

class SceneFlow {
public:
    static SceneFlow* Current();
    // A screen replaced the one before (home and the play session, the roll and the dressing
    // screen, the battle's showcase, scoring and result): the window gives back the old screen's
    // large textures with its next frame, before the new screen's are made beside them.
    static void ScreenReplaced();

    virtual void ShowHome(bool fromBattle) = 0;
    virtual void ShowBattle() = 0;
    virtual void ShowDressUp() = 0;
    // A screen opened over the play session covers it wholly (the showcase, once open): the
    // session's background goes, and its texture with the next frame, until a session starts.
    virtual void CoverPlaySession() = 0;
    virtual Configs::MUSIC_TYPE MusicType() const = 0;
    // The camera a photo is taken with; SetMainCamera goes back to the usual one.
    virtual eng::Node* CaptureCamera() const = 0;
    virtual void SetMainCamera() = 0;

    SceneFlow(const SceneFlow&) = delete;
    SceneFlow& operator=(const SceneFlow&) = delete;

protected:
    SceneFlow();            // the newest one is current
    virtual ~SceneFlow();
};

}  // namespace fw
