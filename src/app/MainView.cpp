#include "app/MainView.h"

#include "core/SFXManager.h"
#include "modes/GamePlay.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "progression/Home.h"
#include "ui/GameManager.h"
#include "ui/UIManager.h"

namespace fw {

namespace {
constexpr const char* kLayout = "Screens/Main";

// Splices a screen layout into the main view (kept under the given name), once.
eng::Node* Splice(eng::Node& parent, const char* layout, const char* name) {
    for (const auto& child : parent.Children()) {
        if (child->Name() == name) return child.get();
    }
    eng::Node* screen = eng::Layouts::Instantiate(layout, parent);
    screen->SetName(name);
    return screen;
}
}  // namespace

void MainView::Awake() {
    _mainCamera = Require<eng::Node>("mainCamera", kLayout);
    _captureCamera = Require<eng::Node>("captureCamera", kLayout);
    _customBg = Require<eng::Image>("customBg", kLayout);
    _screenShotBg = Require<eng::Image>("screenShotBg", kLayout);
    eng::Node* views = Require<eng::Node>("views", kLayout);
    _homeView = Splice(*views, "Screens/Home", "home");
    _gamePlayView = Splice(*views, "Screens/GamePlay", "gamePlay");
    _home = dynamic_cast<Home*>(_homeView);
    _gamePlay = dynamic_cast<GamePlay*>(_gamePlayView);
    SetMainCamera();
}

void MainView::Start() { ShowHome(true); }

namespace {
void SetShown(eng::Node* view, bool on) {
    if (view) view->SetActive(on);
}

// The home screen goes for the play screen: the labels made ahead for its popups go with it, and
// the ad overlay's, which a wardrobe tab's tap may bring up, are made ahead instead.
void HideHome(eng::Node* home) {
    SetShown(home, false);
    if (auto* ui = UIManager::Instance()) ui->ForgetHomePopups();
    if (auto* gm = GameManager::FindInstance()) gm->PrepareAdsReady();
}
}  // namespace

void MainView::ShowHome(bool fromBattle) {
    SetShown(_gamePlayView, false);
    SetShown(_homeView, true);
    ScreenReplaced();
    if (_home) _home->ShowHome();
    _musicType = Configs::MUSIC_TYPE::HOME_DRESS_UP;
    if (fromBattle) {
        if (auto* sfx = SFXManager::Instance()) sfx->PlayMusic(_musicType);
    }
}

void MainView::ShowBattle() {
    HideHome(_homeView);
    SetShown(_gamePlayView, true);
    ScreenReplaced();
    if (_gamePlay) _gamePlay->SetGameMode(Configs::BATTLE);
    _musicType = Configs::MUSIC_TYPE::BATTLE;
    if (auto* sfx = SFXManager::Instance()) sfx->PlayMusic(_musicType);
}

void MainView::ShowDressUp() {
    HideHome(_homeView);
    SetShown(_gamePlayView, true);
    ScreenReplaced();
    if (_gamePlay) _gamePlay->SetGameMode(Configs::DRESS_UP);
}

void MainView::CoverPlaySession() {
    // The showcase asks each second it stays open; its pictures go once.
    if (_gamePlay && _gamePlay->ActiveSelf() && _gamePlay->HideBackground()) ScreenReplaced();
}

void MainView::SetMainCamera() {
    if (auto* gm = GameManager::Instance()) gm->SetCamera(_mainCamera);
}

void MainView::SetUpScreenShotBg() { _screenShotBg->SetSprite(_customBg->GetSprite()); }

}  // namespace fw
