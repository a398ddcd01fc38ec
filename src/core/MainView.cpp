/*
 * Keeps the home and play screens under one node and switches between them by activating one and
 * hiding the other. Awake binds the layout's nodes, splices both screens in and gives the main
 * camera to the game manager; Start then shows home. Battle and dress-up share the play screen and
 * differ in the game mode they set and in whether they change the music.
 */
#include "core/MainView.h"

#include "core/SFXManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Resources.h"

// TEMPORARY: collaborators are compiled in once their owners publish them.
#if __has_include("progression/Home.h")
#include "progression/Home.h"
#define FW_HAS_HOME 1
#endif
#if __has_include("modes/GamePlay.h")
#include "modes/GamePlay.h"
#define FW_HAS_GAMEPLAY 1
#endif
#include "core/GameManager.h"

namespace fw {

namespace {
constexpr const char* kLayout = "Screens/Main";

// Splices a screen layout into the main view (kept under the given name), once.
eng::Node* Splice(eng::Node& parent, const char* layout, const char* name) {
    // A child that already has the name is reused, so a second call does not build the screen
    // twice.
    for (const auto& child : parent.Children()) {
        if (child->Name() == name) return child.get();
    }
    // A layout that cannot be located yields null, which SetShown and the casts in Awake accept.
    if (eng::Resources::Get().Locate(layout, ".json").empty()) return nullptr;
    eng::Node* screen = eng::Layouts::Instantiate(layout, parent);
    screen->SetName(name);
    return screen;
}
}  // namespace

void MainView::Awake() {
    SetAnchors({0, 0}, {1, 1});
    SetSizeDelta({0, 0});
    _mainCamera = Require<eng::Node>("mainCamera", kLayout);
    _captureCamera = Require<eng::Node>("captureCamera", kLayout);
    _customBg = Require<eng::Image>("customBg", kLayout);
    _screenShotBg = Require<eng::Image>("screenShotBg", kLayout);
    eng::Node* views = Require<eng::Node>("views", kLayout);
    views->SetAnchors({0, 0}, {1, 1});
    views->SetSizeDelta({0, 0});
    _homeView = Splice(*views, "Screens/Home", "home");
    _gamePlayView = Splice(*views, "Screens/GamePlay", "gamePlay");
#ifdef FW_HAS_HOME
    // Null when the view is missing or is not a Home, hence the check before each use.
    _home = dynamic_cast<Home*>(_homeView);
#endif
#ifdef FW_HAS_GAMEPLAY
    _gamePlay = dynamic_cast<GamePlay*>(_gamePlayView);
#endif
    SetMainCamera();
}

void MainView::Start() { ShowHome(true); }

namespace {
void SetShown(eng::Node* view, bool on) {
    if (view) view->SetActive(on);
}
}  // namespace

void MainView::ShowHome(bool fromBattle) {
    SetShown(_gamePlayView, false);
    SetShown(_homeView, true);
#ifdef FW_HAS_HOME
    if (_home) _home->ShowHome();
#endif
    _musicType = Configs::MUSIC_TYPE::HOME_DRESS_UP;
    // The type is recorded either way, but the music is only started when coming from a battle.
    // Start passes true too, which gets the home music going.
    if (fromBattle) {
        if (auto* sfx = SFXManager::Instance()) sfx->PlayMusic(_musicType);
    }
}

void MainView::ShowBattle() {
    SetShown(_homeView, false);
    SetShown(_gamePlayView, true);
#ifdef FW_HAS_GAMEPLAY
    if (_gamePlay) _gamePlay->SetGameMode(Configs::BATTLE);
#endif
    _musicType = Configs::MUSIC_TYPE::BATTLE;
    if (auto* sfx = SFXManager::Instance()) sfx->PlayMusic(_musicType);
}

// Leaves _musicType and the playing music as they were, unlike ShowBattle.
void MainView::ShowDressUp() {
    SetShown(_homeView, false);
    SetShown(_gamePlayView, true);
#ifdef FW_HAS_GAMEPLAY
    if (_gamePlay) _gamePlay->SetGameMode(Configs::DRESS_UP);
#endif
}

void MainView::SetMainCamera() {
    if (auto* gm = GameManager::Instance()) gm->SetCamera(_mainCamera);
}

void MainView::SetUpScreenShotBg() { _screenShotBg->SetSprite(_customBg->GetSprite()); }

}  // namespace fw
