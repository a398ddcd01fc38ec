// Engine: owns the clock, the node tree, routines, tweens, the preferences store, resources,
// audio, the display (window or off-screen target) and the input, and runs the frame loop.
//
//   eng::EngineConfig cfg;  cfg.headless = true;  cfg.dataDir = dir;
//   eng::Engine engine(cfg);                    // becomes Engine::Current() until it goes
//   engine.RegisterScene("Main", [](eng::Node& root) { ...build the scene... });
//   engine.LoadScene("Load");                   // at the end of the current frame (or now, before the first)
//   engine.Advance(2.0);                        // 120 fixed steps of 1/60 s (window too)
//   engine.Run();                               // window: until quit
//
// One frame (Step): poll input (window) and deliver pointer events → Update over the tree
// (persistent root first, then the scene, then the overlay) → routines due → tweens → layout
// groups → draw (window every frame; headless only when a picture is asked) → end-of-frame
// routines → deferred destroys → a pending scene switch. The main-thread queue (Post) runs at the
// start of each frame; worker threads hand results over through it.
//
// Trees: SceneRoot() is replaced by LoadScene; PersistentRoot() survives scene changes and draws
// over the scene; OverlayRoot() draws over everything (ads). All three are canvas-sized.
// Canvas: holds the 1080x1920 design area whole and centred (Display::CanvasFor): 1080 wide and
// taller on narrow phones (1080x2400 → 1080x2400), 1920 high and wider on tablets. It follows the
// window's size every frame. The canvas root keeps the safe area (the configured inset, plus side
// margins that keep edge content within a portrait 3:4 column on a landscape window).
// Canvas coordinates (automation `tap-at`) are x right, y down from the top-left corner.
//
// Reaching the services, one rule: code reaches a service through its static accessor, always the
// current engine's (the newest live one, or the one tearing down): Time::Get(), Random::Get(),
// Prefs::Get(), Resources::Get(), RoutineScheduler::Get(), TweenRunner::Get(), Audio::Get(),
// LayoutRegistry::Get(). Engine::Current() is for the engine's own calls (scenes, roots, canvas,
// frames, pictures, focus, URLs). The member accessors (time(), layouts() …) are for code handed
// an engine: its owner, start-up (Register…Types(engine) registers into engine.layouts()), the
// automation and tests.
#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Math.h"

namespace eng {

class Node;
class Time;
class RoutineScheduler;
class TweenRunner;
class Prefs;
class Resources;
class Audio;
class Random;
class Display;
class LayoutRegistry;
class HandOver;

struct EngineConfig {
    std::string dataDir;                  // created if missing
    std::string galleryDir;               // where saved photos go
    std::vector<std::string> contentRoots;  // default: "<exe dir>/content"
    bool headless = false;
    int width = 540, height = 960;        // window pixels
    Insets safeArea;                      // window pixels kept clear of edge content (notches)
    uint64_t seed = 0;
    bool seeded = false;                  // false: seed from the clock
    std::string productName = "Fernwhistle";
    // Automation: worker results reach the frame loop at fixed points of game time (HandOver),
    // so the same commands and seed give the same run.
    bool lockstep = false;
};

// RGB pixels read back from a render (8-bit, no alpha).
struct RgbImage {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;   // width*height*3, rows top to bottom
    bool SavePng(const std::string& file) const;
    // The same picture stored uncompressed: many times quicker to write and a larger file, for
    // pictures written often and read once (automation screenshots).
    bool SaveQuickPng(const std::string& file) const;
    static bool LoadPng(const std::string& file, RgbImage& out);
    std::vector<uint8_t> EncodePng() const;
};

class Engine {
public:
    explicit Engine(EngineConfig cfg);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    static Engine& Current();
    static bool HasCurrent();

    const EngineConfig& Config() const { return cfg_; }
    Time& time() { return *time_; }
    RoutineScheduler& routines() { return *routines_; }
    TweenRunner& tweens() { return *tweens_; }
    Prefs& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }
    Audio& audio() { return *audio_; }
    Random& random() { return *random_; }
    Display& display();   // opens it (and then the sound device) when not open yet
    LayoutRegistry& layouts() { return *layouts_; }

    // Scenes.
    using SceneBuilder = std::function<void(Node& sceneRoot)>;
    void RegisterScene(const std::string& name, SceneBuilder builder);
    void LoadScene(const std::string& name);   // replaces the scene root's children, end of frame
    const std::string& CurrentScene() const { return scene_; }
    int SceneLoads() const { return sceneLoads_; }
    Node& SceneRoot();
    Node& PersistentRoot();
    Node& OverlayRoot();
    Vec2 CanvasSize() const;

    // Frames.
    void Step();                          // one frame: fixed 1/60 s headless, real delta in the window
    void Advance(double seconds);         // fixed 1/60 s steps until that much game time has passed
    // The same steps, but only the last one draws: a browser frame shows one picture however many
    // steps it catches up.
    void AdvanceDrawingLast(double seconds);
    void Run();                           // window loop (or headless loop in automation) until Quit
    void Quit();                          // flushes the store; Run returns
    bool QuitRequested() const { return quit_; }
    void SetTargetFrameRate(int fps) { targetFps_ = fps; }
    int TargetFrameRate() const { return targetFps_; }
    void SetVSync(bool on);
    void SetMultiTouch(bool on) { multiTouch_ = on; }
    // Lays out the active layout groups (each frame before drawing, and before a picture).
    void LayOut();
    bool MultiTouch() const { return multiTouch_; }

    // Pictures: the current frame of all three roots, or a render of the canvas at the given pixel
    // size with some nodes hidden (photo capture).
    RgbImage Screenshot();
    RgbImage Capture(int width, int height, const std::vector<Node*>& hidden);
    // The game replaced one screen by another (nodes it will not show for a while): the large
    // pictures the next frame leaves out give their textures back then, before the new screen's
    // are made beside them. Those still drawn or on an active image stay, and so do small ones
    // (icons come back soon).
    void ScreenChanged();

    // App services.
    void Post(std::function<void()> fn);  // thread-safe; runs on the main thread next frame
    // In lockstep runs: a hand-over due that many seconds of game time from now (the frame due
    // waits for the worker, then runs what it posted); null otherwise. Main thread only.
    std::shared_ptr<HandOver> ScheduleHandOver(double gameSeconds);
    using FocusListener = std::function<void(bool focused)>;
    int AddFocusListener(FocusListener fn);
    void RemoveFocusListener(int id);
    void NotifyFocus(bool focused);       // window events and automation
    using QuitListener = std::function<void()>;
    void AddQuitListener(QuitListener fn);
    // Opens a URL; a "market://details?id=X" link opens the store's web page for X on the desktop.
    // Every URL opened is recorded (tests, automation).
    void OpenURL(const std::string& url);
    const std::vector<std::string>& OpenedUrls() const { return urls_; }
    const std::string& PersistentDataPath() const { return cfg_.dataDir; }
    const std::string& ProductName() const { return cfg_.productName; }

private:
    void FitCanvas();   // the root follows the window: canvas size and safe area
    void OpenDisplay();
    void RunPosted();
    void TakeDueHandOvers();
    void FinishFrame();

    EngineConfig cfg_;
    std::unique_ptr<Time> time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenRunner> tweens_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Display> display_;
    std::unique_ptr<LayoutRegistry> layouts_;
    std::unique_ptr<Node> root_;          // holds scene, persistent and overlay roots
    Node* sceneRoot_ = nullptr;
    Node* persistentRoot_ = nullptr;
    Node* overlayRoot_ = nullptr;
    std::map<std::string, SceneBuilder> scenes_;
    std::string scene_, pendingScene_;
    int sceneLoads_ = 0;
    bool quit_ = false;
    int targetFps_ = 60;
    bool multiTouch_ = true;
    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::shared_ptr<HandOver>> handOvers_;
    std::map<int, FocusListener> focusListeners_;
    int nextListener_ = 1;
    std::vector<QuitListener> quitListeners_;
    std::vector<std::string> urls_;
    bool inStep_ = false;
    void FixedSteps(double seconds, bool drawEach);
    bool fixedSteps_ = false;   // inside Advance: 1/60 s steps even in a window
    bool skipDraw_ = false;     // inside AdvanceDrawingLast, before its last step
    std::chrono::steady_clock::time_point lastStep_{};
};

}  // namespace eng
