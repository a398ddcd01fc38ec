#include "Engine.h"

#include <SDL.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "Audio.h"
#include "Display.h"
#include "HandOver.h"
#include "LayoutGroup.h"
#include "LayoutRegistry.h"
#include "Log.h"
#include "Node.h"
#include "PictureDecoder.h"
#include "Prefs.h"
#include "Random.h"
#include "Resources.h"
#include "Routine.h"
#include "Time.h"
#include "Tween.h"

namespace eng {

namespace {

Engine* g_current = nullptr;
std::vector<Engine*> g_live;   // in the order they were made
constexpr float kFixedDt = 1.f / 60.f;
constexpr float kMaxDt = 0.1f;   // a stall (debugger, window drag) never jumps the game far ahead

std::string DefaultContentRoot() {
    char* base = SDL_GetBasePath();
    std::string dir = base ? base : "./";
    SDL_free(base);
    return dir + "content";
}

void MakeCanvasRoot(Node& root) {
    root.SetAnchors({0, 0}, {1, 1});
    root.SetSizeDelta({0, 0});
    root.SetAnchoredPosition({0, 0});
}

// Only web pages go to the desktop browser; the store link becomes its web page.
std::string BrowserUrl(const std::string& url) {
    const std::string market = "market://details?id=";
    if (url.rfind(market, 0) == 0) {
        std::string id = url.substr(market.size());
        for (char c : id)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return "";
        if (id.empty()) return "";
        return "https://play.google.com/store/apps/details?id=" + id;
    }
    if (url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0) return url;
    return "";
}

void LaunchBrowser(const std::string& url) {
    // Double fork: the browser outlives nothing of ours and leaves no zombie; no shell is involved.
    pid_t pid = fork();
    if (pid < 0) {
        Log::Warn("OpenURL: cannot start the browser");
        return;
    }
    if (pid == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            std::freopen("/dev/null", "w", stdout);   // keep the automation replies clean
            char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
            execvp("xdg-open", argv);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
}

}  // namespace

Engine::Engine(EngineConfig cfg) : cfg_(std::move(cfg)) {
    g_current = this;
    g_live.push_back(this);
    if (cfg_.contentRoots.empty()) cfg_.contentRoots = {DefaultContentRoot()};
    if (!cfg_.dataDir.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(cfg_.dataDir, ec);
        if (ec) Log::Warn("cannot create the data folder " + cfg_.dataDir + ": " + ec.message());
        else Log::SetFile(cfg_.dataDir + "/log.txt");
    }
    // First: a window starts opening on its own thread.
    display_ = std::make_unique<Display>(cfg_.headless, cfg_.width, cfg_.height, cfg_.productName);
    time_ = std::make_unique<Time>();
    uint64_t seed = cfg_.seeded ? cfg_.seed
                                : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    random_ = std::make_unique<Random>(seed);
    prefs_ = std::make_unique<Prefs>(cfg_.dataDir.empty() ? std::string(":memory:") : cfg_.dataDir + "/prefs.sqlite3");
    resources_ = std::make_unique<Resources>(cfg_.contentRoots);
    routines_ = std::make_unique<RoutineScheduler>();
    tweens_ = std::make_unique<TweenRunner>();
    layouts_ = std::make_unique<LayoutRegistry>();
    audio_ = std::make_unique<Audio>(cfg_.headless);

    root_ = std::make_unique<Node>("Canvas");
    FitCanvas();
    sceneRoot_ = root_->AddChild(std::make_unique<Node>("SceneRoot"));
    persistentRoot_ = root_->AddChild(std::make_unique<Node>("PersistentRoot"));
    overlayRoot_ = root_->AddChild(std::make_unique<Node>("OverlayRoot"));
    for (Node* r : {sceneRoot_, persistentRoot_, overlayRoot_}) MakeCanvasRoot(*r);
    root_->EngineMakeLive();
}

Engine::~Engine() {
    Engine* previous = g_current;
    g_current = this;   // hooks that run during teardown still reach this engine
    if (prefs_) prefs_->Save();
    if (root_) root_->EngineTeardown();
    root_.reset();
    audio_.reset();
    display_.reset();
    tweens_.reset();
    routines_.reset();
    resources_.reset();
    prefs_.reset();
    if (!cfg_.dataDir.empty()) Log::SetFile("");
    g_live.erase(std::find(g_live.begin(), g_live.end(), this));
    // The newest engine left takes over (an engine made inside a test of another).
    g_current = previous != this ? previous : g_live.empty() ? nullptr : g_live.back();
}

Engine& Engine::Current() {
    if (!g_current) {
        Log::Error("Engine::Current: no engine exists");
        std::abort();
    }
    return *g_current;
}

bool Engine::HasCurrent() { return g_current != nullptr; }

// ---- scenes

void Engine::RegisterScene(const std::string& name, SceneBuilder builder) { scenes_[name] = std::move(builder); }

void Engine::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Error("LoadScene: no scene named '" + name + "'");
        return;
    }
    pendingScene_ = name;
    // Before the first frame there is nothing to finish: switch now.
    if (time_->FrameCount() == 0 && !inStep_) FinishFrame();
}

Node& Engine::SceneRoot() { return *sceneRoot_; }
Node& Engine::PersistentRoot() { return *persistentRoot_; }
Node& Engine::OverlayRoot() { return *overlayRoot_; }
Vec2 Engine::CanvasSize() const { return display_->CanvasSize(); }

// The first frame takes the window, opening on its own thread since the engine was made; until it
// is up, what that frame shows gets ready (Display::Plan).
void Engine::OpenDisplay() {
    if (display_->Opening()) {
        LayOut();
        display_->Plan(*root_);
    }
    display_->Open();
}

Display& Engine::display() {
    OpenDisplay();
    return *display_;
}

void Engine::FitCanvas() {
    Vec2 c = display_->CanvasSize();
    root_->SetSizeDelta(c);
    float k = c.x / static_cast<float>(std::max(display_->PixelWidth(), 1));   // canvas units per pixel
    const Insets& px = cfg_.safeArea;
    Insets in{px.top * k, px.bottom * k, px.left * k, px.right * k};
    // A landscape window shows the portrait game in a column no wider than 3:4, on the background.
    float column = c.y * 3.f / 4.f;
    float side = std::max(0.f, (c.x - column) / 2);
    in.left = std::max(in.left, side);
    in.right = std::max(in.right, side);
    root_->SetSafeInsets(in);
}

void Engine::FinishFrame() {
    Node::EngineFlushDestroys();
    if (pendingScene_.empty()) return;
    std::string name;
    name.swap(pendingScene_);
    // The old scene goes first (its OnDestroy runs), then the new one is built into the same root.
    while (sceneRoot_->ChildCount() > 0) sceneRoot_->Child(sceneRoot_->ChildCount() - 1)->DestroyImmediate();
    scene_ = name;
    ++sceneLoads_;
    scenes_[name](*sceneRoot_);
    Node::EngineFlushDestroys();
}

// ---- frames

void Engine::Step() {
    float dt = kFixedDt;
    auto now = std::chrono::steady_clock::now();
    if (!cfg_.headless && !fixedSteps_) {
        if (lastStep_.time_since_epoch().count() != 0) {
            dt = std::chrono::duration<float>(now - lastStep_).count();
            dt = std::min(std::max(dt, 0.f), kMaxDt);
        }
    }
    lastStep_ = now;
    OpenDisplay();
    // A window frame holds the picture decoders until it is presented, so they decode between
    // frames rather than beside its drawing (a software renderer draws on every core).
    struct Held {
        PictureDecoder* d;
        explicit Held(bool hold) : d(hold ? PictureDecoder::Current() : nullptr) {
            if (d) d->Hold(true);
        }
        ~Held() {
            if (d) d->Hold(false);
        }
    } held(!cfg_.headless && !skipDraw_);
    inStep_ = true;
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; Node::EngineEndUpdatePass(); }
    } guard{inStep_};

    time_->Tick(dt);
    TakeDueHandOvers();
    RunPosted();
    FitCanvas();   // pointer events map through this frame's canvas
    if (!cfg_.headless && !display_->PumpEvents(*root_)) Quit();
    FitCanvas();   // a resize among them takes effect in this frame's update and draw

    Node::EngineBeginUpdatePass();
    float gdt = time_->DeltaTime();
    persistentRoot_->EngineUpdate(gdt);
    sceneRoot_->EngineUpdate(gdt);
    overlayRoot_->EngineUpdate(gdt);
    Node::EngineEndUpdatePass();

    audio_->Update();
    routines_->ResumeDue(time_->GameTime(), time_->RealTime());
    tweens_->Update(time_->DeltaTime(), time_->UnscaledDeltaTime());
    LayOut();
    if (!cfg_.headless && !skipDraw_) {
        display_->Draw(*root_, true);
        display_->Present();
    }
    routines_->ResumeEndOfFrame(time_->GameTime(), time_->RealTime());
    FinishFrame();
    // The sound device opens once the first frame is shown: never alongside the window's opening,
    // nor slowing the first frame with its libraries.
    audio_->Open();
}

void Engine::Advance(double seconds) { FixedSteps(seconds, true); }

void Engine::AdvanceDrawingLast(double seconds) { FixedSteps(seconds, false); }

void Engine::FixedSteps(double seconds, bool drawEach) {
    // Fixed steps in the window too: `advance` means that much game time, however fast it runs.
    long steps = std::lround(seconds * 60.0);
    fixedSteps_ = true;
    for (long i = 0; i < steps && !quit_; ++i) {
        skipDraw_ = !drawEach && i + 1 < steps;
        Step();
    }
    skipDraw_ = false;
    fixedSteps_ = false;
    lastStep_ = std::chrono::steady_clock::now();
}

void Engine::Run() {
    using clock = std::chrono::steady_clock;
    while (!quit_) {
        auto start = clock::now();
        Step();
        // Pace to the target frame rate (headless too, so a plain headless run plays in real time).
        int fps = targetFps_ > 0 ? targetFps_ : 60;
        auto frame = std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(1.0 / fps));
        auto spent = clock::now() - start;
        if (spent < frame) std::this_thread::sleep_for(frame - spent);
    }
}

void Engine::Quit() {
    if (quit_) return;
    quit_ = true;
    std::vector<QuitListener> listeners = quitListeners_;
    for (auto& fn : listeners)
        if (fn) fn();
    prefs_->Save();
}

void Engine::SetVSync(bool on) { display_->SetVSync(on); }

// ---- pictures

void Engine::LayOut() { LayoutGroup::RebuildDue(*root_); }

RgbImage Engine::Screenshot() {
    OpenDisplay();
    LayOut();
    display_->Draw(*root_);
    return display_->ReadBack();
}

RgbImage Engine::Capture(int width, int height, const std::vector<Node*>& hidden) {
    OpenDisplay();
    LayOut();
    return display_->RenderToImage(*root_, width, height, hidden);
}

void Engine::ScreenChanged() { display_->LetGoOfUnshown(); }

// ---- app services

void Engine::Post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(postMutex_);
    posted_.push_back(std::move(fn));
}

std::shared_ptr<HandOver> Engine::ScheduleHandOver(double gameSeconds) {
    if (!cfg_.lockstep) return nullptr;
    auto handOver = std::make_shared<HandOver>(time_->GameTime() + gameSeconds);
    handOvers_.push_back(handOver);
    return handOver;
}

void Engine::TakeDueHandOvers() {
    for (auto it = handOvers_.begin(); it != handOvers_.end();) {
        if ((*it)->Due() <= time_->GameTime() + 1e-9) {
            (*it)->Take();
            it = handOvers_.erase(it);
        } else {
            ++it;
        }
    }
}

void Engine::RunPosted() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> lock(postMutex_);
        batch.swap(posted_);
    }
    for (auto& fn : batch)
        if (fn) fn();
}

int Engine::AddFocusListener(FocusListener fn) {
    int id = nextListener_++;
    focusListeners_[id] = std::move(fn);
    return id;
}

void Engine::RemoveFocusListener(int id) { focusListeners_.erase(id); }

void Engine::NotifyFocus(bool focused) {
    auto listeners = focusListeners_;   // a listener may remove itself
    for (auto& [id, fn] : listeners)
        if (fn && focusListeners_.count(id)) fn(focused);
}

void Engine::AddQuitListener(QuitListener fn) { quitListeners_.push_back(std::move(fn)); }

void Engine::OpenURL(const std::string& url) {
    urls_.push_back(url);
    Log::Debug("OpenURL " + url);
    if (cfg_.headless) return;
    std::string target = BrowserUrl(url);
    if (target.empty()) {
        Log::Warn("OpenURL: not a web page, not opened: " + url);
        return;
    }
    LaunchBrowser(target);
}

}  // namespace eng
