// MainView: the main scene's switch between the home hub and the play session, and the music
// that goes with each. The screens reach it as their SceneFlow. Leaving dress-up keeps the music playing; leaving a battle restarts the
// home music.
#pragma once
#include "core/Configs.h"
#include "core/SceneFlow.h"
#include "core/Singleton.h"

namespace eng { class Image; }

namespace fw {

class Home;
class GamePlay;

class MainView : public Singleton<MainView>, public SceneFlow {
public:
    explicit MainView(std::string name = "MainView") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "MainView"; }
    void Awake() override;
    void Start() override;

    void ShowHome(bool fromBattle) override;
    void ShowBattle() override;
    void ShowDressUp() override;
    void CoverPlaySession() override;
    void SetMainCamera() override;
    void SetUpScreenShotBg();

    eng::Node* CaptureCamera() const override { return _captureCamera; }
    Home* GetHome() const { return _home; }
    GamePlay* GetGamePlay() const { return _gamePlay; }
    Configs::MUSIC_TYPE MusicType() const override { return _musicType; }
    void SetMusicType(Configs::MUSIC_TYPE t) { _musicType = t; }

private:
    eng::Node* _captureCamera = nullptr;
    eng::Node* _mainCamera = nullptr;
    eng::Image* _screenShotBg = nullptr;
    eng::Image* _customBg = nullptr;
    Home* _home = nullptr;
    GamePlay* _gamePlay = nullptr;
    Configs::MUSIC_TYPE _musicType = Configs::MUSIC_TYPE::HOME_DRESS_UP;
    // The spliced screens (Screens/Home, Screens/GamePlay) as plain nodes.
    eng::Node* _homeView = nullptr;
    eng::Node* _gamePlayView = nullptr;
};

}  // namespace fw
