/*
 * Sets frame rate, vsync and touch mode for the run, looks up the parts of the persistent canvas
 * and drives the ad-ready overlay. Awake has to run before the overlay is shown or hidden, because
 * it fills the node pointers those methods use. Showing and hiding share one sequence handle, so
 * either call ends a fade that is still running.
 */
#include "ui/GameManager.h"

#include "platform/engine/Display.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "services/AdsManager.h"
#include "services/FirebaseManager.h"
#include "services/IronSourceManager.h"
#include "ui/Transition.h"

namespace fw {

void GameManager::Awake() {
    auto& engine = eng::Engine::Current();
    engine.SetTargetFrameRate(60);
    engine.SetVSync(false);
    engine.SetMultiTouch(false);
    // The persistent canvas covers the whole screen whatever its aspect.
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    _canvas = this;
    // The fallback must be built before the Require calls below, which look for the two names it
    // creates. It adds no transition node.
    if (!Find("adsReady")) BuildDefaultOverlay();
    _adsReady = Require<eng::Node>("adsReady", LAYOUT);
    _logoAdsReady = Require<eng::Image>("logoAdsReady", LAYOUT);
    _transition = FindAs<Transition>("transition");
    _adsManager = AdsManager::Instance();
    _firebaseManager = FirebaseManager::Instance();
    _ironSourceManager = IronSourceManager::Instance();
    _adsReady->SetActive(false);
}

void GameManager::BuildDefaultOverlay() {
    // Created by Instance() without its layout (tests of other parts): a plain overlay.
    auto* overlay = AddChild(std::make_unique<eng::Image>("adsReady"));
    overlay->SetAnchors({0, 0}, {1, 1});
    overlay->SetSizeDelta({0, 0});
    overlay->SetColor(eng::Color::FromHex("#3a2646d9"));
    auto* logo = overlay->AddChild(std::make_unique<eng::Image>("logoAdsReady"));
    logo->SetSprite(eng::Resources::Get().TryLoadSprite("UI/ads_logo"));
    logo->SetSize({440, 440});
    logo->SetPreserveAspect(true);
}

void GameManager::SetCamera(eng::Node* camera) { _camera = camera; }

float GameManager::GetCanvasHeight() const { return RectSize().y; }
float GameManager::GetCanvasWidth() const { return RectSize().x; }

// The logo drops to alpha 0 in 0.01 s and fades to 1 in 0.7 s, so the callback comes about 0.71 s
// after the call. The overlay is still active then and stays so until HideAdsReady.
void GameManager::ShowAdsReady(std::function<void()> callback) {
    eng::Log::Debug("Show ads ready");
    _adsReady->SetActive(true);
    // Earlier fades go first, or two of them would drive the logo's alpha at once.
    eng::Tweens::Kill(*_logoAdsReady);
    _adsReadySequence.Kill();
    _adsReadySequence = eng::Tweens::NewSequence();
    _adsReadySequence.Append(eng::Tweens::Fade(*_logoAdsReady, 0.f, 0.01f));
    _adsReadySequence.Append(eng::Tweens::Fade(*_logoAdsReady, 1.f, 0.7f));
    _adsReadySequence.OnComplete([callback = std::move(callback)] {
        if (callback) callback();
        eng::Log::Debug("=============Turn off Ads Ready");
    });
}

void GameManager::HideAdsReady() {
    // Hiding before the fade has ended also drops the callback that waits for it.
    _adsReadySequence.Kill();
    _adsReadySequence = eng::Sequence();
    _adsReady->SetActive(false);
}

void GameManager::PrepareAdsReady() {
    if (_adsReady && eng::Engine::HasCurrent()) eng::Engine::Current().display().Prepare(*_adsReady, nullptr, {1.f});
}

bool GameManager::IsAdsReadyShown() const { return _adsReady && _adsReady->ActiveSelf(); }

}  // namespace fw
