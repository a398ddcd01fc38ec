/*
 * Shows the start screen with a pulsing play frame and leaves it for the main scene on the first
 * tap. The tap closes the transition curtain, and the scene changes only when the curtain reports
 * that it has closed, or at once if there is none.
 */
#include "app/LoadingScreen.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/SFXManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "services/AdsManager.h"
#include "ui/GameManager.h"
#include "ui/Transition.h"

namespace fw {

namespace {
// Does nothing when there is no ads manager.
void ShowBanner(bool show) {
    if (auto* ads = AdsManager::Instance()) ads->ShowBannerAds(show);
}
}  // namespace

LoadingScreen::LoadingScreen(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("LoadingScreen.OnClickPlay", [this] { OnClickPlay(); });
}

void LoadingScreen::Awake() {
    _playFrame = Require<eng::Node>("playFrame", "Screens/Loading");
}

void LoadingScreen::Start() {
    eng::Tweens::Scale(*_playFrame, eng::Vec3(1.3f), 0.5f)
        .SetEase(eng::Ease::InOutQuad)
        .SetLoops(-1, eng::LoopType::Yoyo);
    ShowBanner(false);
}

void LoadingScreen::OnClickPlay() {
    // The flag is never cleared, so further taps while the curtain closes cannot start a second
    // scene change.
    if (_isClickedBtn) return;
    _isClickedBtn = true;
    Transition* curtain = nullptr;
    if (auto* gm = GameManager::Instance()) curtain = gm->TransitionEffect();
    if (curtain) {
        // The screen may be gone when the curtain finishes, so the callback holds a reference it
        // can check instead of a bare this.
        eng::NodeRef<LoadingScreen> self(this);
        curtain->MoveIn(TRANSITION_TIME, [self] {
            if (auto* screen = self.Get()) screen->OnCurtainClosed();
        });
    }
    if (auto* sfx = SFXManager::Instance()) sfx->PlaySound(Configs::BUTTON, 1.f);
    // Without a curtain the screen changes at once.
    if (!curtain) OnCurtainClosed();
}

void LoadingScreen::OnCurtainClosed() {
    ShowBanner(true);
    // The pulse loops without end, so it has to be stopped by hand.
    eng::Tweens::Kill(*_playFrame);
    eng::Engine::Current().LoadScene(Configs::SCENE_MAIN);
    SetActive(false);
}

}  // namespace fw
