/*
 * Shows a loading screen until the player presses play, then hands over to the main scene. Awake
 * binds the nodes, and Start sets the frame pulsing and hides the banner. The first press closes
 * the transition curtain if there is one. OnCurtainClosed then changes the scene in both cases,
 * from the curtain's callback or directly.
 */
#include "core/LoadingScreen.h"

#include <algorithm>

#include "core/Configs.h"
#include "core/GameManager.h"
#include "core/SFXManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Tween.h"
#include "services/AdsManager.h"
#include "ui/Transition.h"

namespace fw {

namespace {
// Sizes a background to cover the whole canvas at its own aspect, whatever the window's shape.
void CoverCanvas(eng::Image& bg) {
    const eng::Sprite* sprite = bg.GetSprite();
    if (!sprite || sprite->width <= 0 || sprite->height <= 0) return;
    const eng::Vec2 canvas = eng::Engine::Current().CanvasSize();
    // The larger ratio covers both axes. A 1000x500 picture on an 800x600 canvas gives max(0.8,
    // 1.2) = 1.2, so it becomes 1200x600 and overflows sideways.
    const float scale = std::max(canvas.x / static_cast<float>(sprite->width), canvas.y / static_cast<float>(sprite->height));
    bg.SetSize({static_cast<float>(sprite->width) * scale, static_cast<float>(sprite->height) * scale});
}

void ShowBanner(bool show) {
    if (auto* ads = AdsManager::Instance()) ads->ShowBannerAds(show);
}
}  // namespace

LoadingScreen::LoadingScreen(std::string name) : eng::Node(std::move(name)) {
    RegisterHandler("LoadingScreen.OnClickPlay", [this] { OnClickPlay(); });
}

void LoadingScreen::Awake() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    _playFrame = Require<eng::Node>("playFrame", "Screens/Loading");
    CoverCanvas(*Require<eng::Image>("bg", "Screens/Loading"));
}

void LoadingScreen::Start() {
    // Loops without end, so OnCurtainClosed has to kill it.
    eng::Tweens::Scale(*_playFrame, eng::Vec3(1.3f), 0.5f)
        .SetEase(eng::Ease::InOutQuad)
        .SetLoops(-1, eng::LoopType::Yoyo);
    ShowBanner(false);
}

void LoadingScreen::OnClickPlay() {
    if (_isClickedBtn) return;
    // Stays set, so more presses while the curtain closes do not start a second change.
    _isClickedBtn = true;
    Transition* curtain = nullptr;
    if (auto* gm = GameManager::Instance()) curtain = gm->TransitionEffect();
    if (curtain) {
        // The callback runs later, so it holds a node reference and checks it instead of relying
        // on this still being alive.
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
    eng::Tweens::Kill(*_playFrame);
    eng::Engine::Current().LoadScene(Configs::SCENE_MAIN);
    SetActive(false);
}

}  // namespace fw
