// GameManager: the persistent manager of the run. Fixes 60 fps, vsync and multi-touch off, and
// owns the persistent canvas (Screens/GameManager.json) with the screen curtain and the ad-ready
// overlay whose logo fades in before an interstitial. It survives the scene change.
//
// "Cameras": the engine draws the whole tree, so a camera here is just the node a screen names
// as its camera; SetCamera records which one the persistent canvas follows.
#pragma once
#include <functional>

#include "core/Singleton.h"
#include "platform/engine/Tween.h"
#include "services/AdsReadyOverlay.h"

namespace eng { class Image; }

namespace fw {

class Transition;
class AdsManager;
class FirebaseManager;
class IronSourceManager;

class GameManager : public Singleton<GameManager>, public AdsReadyOverlay {
public:
    explicit GameManager(std::string name = "GameManager") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "GameManager"; }
    void Awake() override;

    void SetCamera(eng::Node* camera);
    eng::Node* GetCamera() const { return _camera; }
    float GetCanvasHeight() const;
    float GetCanvasWidth() const;

    void ShowAdsReady(std::function<void()> callback) override;
    void HideAdsReady() override;
    bool IsAdsReadyShown() const override;
    // Makes the overlay's label in later idle window frames, so the frame a wardrobe tab's tap
    // brings the overlay up in does not render it.
    void PrepareAdsReady();

    AdsManager* GetAdsManager() const { return _adsManager; }
    FirebaseManager* GetFirebaseManager() const { return _firebaseManager; }
    IronSourceManager* GetIronSourceManager() const { return _ironSourceManager; }
    Transition* TransitionEffect() const { return _transition; }

    // The layout of the persistent canvas.
    static constexpr const char* LAYOUT = "Screens/GameManager";

private:
    void BuildDefaultOverlay();
    eng::Node* _canvas = nullptr;
    Transition* _transition = nullptr;
    eng::Node* _adsReady = nullptr;
    eng::Image* _logoAdsReady = nullptr;
    AdsManager* _adsManager = nullptr;
    FirebaseManager* _firebaseManager = nullptr;
    IronSourceManager* _ironSourceManager = nullptr;
    eng::Sequence _adsReadySequence;
    eng::Node* _camera = nullptr;
};

}  // namespace fw
