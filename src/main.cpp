// Parses the command line, starts the engine with the game and runs it (window, headless or
// automation). Content errors stop the program with one line and exit code 2.
#include <SDL.h>
#include <fcntl.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/GameSetup.h"
#include "platform/engine/Automation.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

const char* kUsage =
    "usage: fernwhistle [--data-dir DIR] [--headless] [--size WxH] [--seed N] [--automation] "
    "[--gallery-dir DIR] [--safe-area TOP,BOTTOM,LEFT,RIGHT]\n";

int UsageError(const std::string& why) {
    std::cerr << "fernwhistle: " << why << "\n" << kUsage;
    return 2;
}

bool ParseSize(const std::string& s, int& w, int& h) {
    auto x = s.find('x');
    if (x == std::string::npos) return false;
    try {
        size_t a = 0, b = 0;
        w = std::stoi(s.substr(0, x), &a);
        h = std::stoi(s.substr(x + 1), &b);
        return a == x && b == s.size() - x - 1 && w >= 64 && h >= 64 && w <= 8192 && h <= 8192;
    } catch (...) {
        return false;
    }
}

// Four whole numbers of window pixels, none negative: "0,48,0,0".
bool ParseInsets(const std::string& s, eng::Insets& out) {
    float v[4] = {};
    size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        size_t end = s.find(',', pos);
        if ((i < 3) != (end != std::string::npos)) return false;
        std::string part = s.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (part.empty() || part.size() > 4 || part.find_first_not_of("0123456789") != std::string::npos) return false;
        v[i] = static_cast<float>(std::stoi(part));
        pos = end + 1;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// SQLite opens no file whose full path is longer than this (the journal's name included).
constexpr size_t kStorePathLimit = 512;

bool StorePathFits(const std::string& dataDir) {
    std::error_code ec;
    std::string full = std::filesystem::weakly_canonical(std::filesystem::absolute(dataDir, ec), ec).string();
    return (full + "/prefs.sqlite3-journal").size() < kStorePathLimit;
}

// One game per data folder: two would claim the same rewards and overwrite each other's gems.
// The lock lives as long as the process (the kernel drops it on any exit, a kill included).
// False only when another process holds it; a folder that takes no lock file takes no writes either.
bool LockDataFolder(const std::string& dataDir) {
    int fd = open((dataDir + "/fernwhistle.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    return flock(fd, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK;
}

std::string DefaultGalleryDir() {
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/Pictures";
}

// Pixel buffers (decoded pictures, textures in a software GL, text surfaces) come and go by the
// hundred in a battle. By default glibc raises its mmap threshold each time such a buffer is
// freed, after which they are carved from the heap, made on the decoder's threads in arenas of
// their own, and the heap's peak crept up battle by battle. A fixed threshold maps every one and
// gives it back whole; one arena keeps the decoder's threads from holding heaps of their own.
void TuneHeap() {
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 1);
#endif
}

// The threshold is fixed once the first frame is shown: until then the start's few large buffers
// reuse each other's pages (a fresh mapping for each is hundreds of page faults on the way to the
// first frame), and what they leave in the heap is given back here. Up to 8 MB free at the top
// of the heap is kept: the software rasteriser's buffers for a frame (about 3 MB in small
// blocks) come and go there, and handing them back to the system and faulting them in again
// was some twenty brk calls and over 400 page faults a frame.
void FixMmapThreshold() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
    mallopt(M_TRIM_THRESHOLD, 8 * 1024 * 1024);
    malloc_trim(0);
#endif
}

}  // namespace

int main(int argc, char** argv) {
    TuneHeap();
    eng::EngineConfig cfg;
    bool automation = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            cfg.headless = true;
        } else if (a == "--automation") {
            automation = true;
        } else if (a == "--data-dir") {
            if (!value(cfg.dataDir) || cfg.dataDir.empty()) return UsageError("--data-dir needs a folder");
        } else if (a == "--gallery-dir") {
            if (!value(cfg.galleryDir) || cfg.galleryDir.empty()) return UsageError("--gallery-dir needs a folder");
        } else if (a == "--size") {
            if (!value(v) || !ParseSize(v, cfg.width, cfg.height)) return UsageError("--size needs WxH, e.g. 540x960");
        } else if (a == "--safe-area") {
            if (!value(v) || !ParseInsets(v, cfg.safeArea))
                return UsageError("--safe-area needs TOP,BOTTOM,LEFT,RIGHT in window pixels, e.g. 80,40,0,0");
        } else if (a == "--seed") {
            if (!value(v)) return UsageError("--seed needs a number");
            try {
                size_t used = 0;
                // stoull wraps a minus sign into a huge number; refuse it.
                if (v.empty() || v[0] < '0' || v[0] > '9') throw std::invalid_argument(v);
                cfg.seed = std::stoull(v, &used);
                if (used != v.size()) throw std::invalid_argument(v);
                cfg.seeded = true;
            } catch (...) {
                return UsageError("--seed needs a non-negative whole number");
            }
        } else if (a == "--help" || a == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            return UsageError("unknown option " + a);
        }
    }
    cfg.lockstep = automation;   // the same commands and seed give the same run
    if (cfg.dataDir.empty()) {
        char* pref = SDL_GetPrefPath("tallowmere", "fernwhistle");
        cfg.dataDir = pref ? pref : "./data";
        SDL_free(pref);
    }
    if (cfg.galleryDir.empty()) cfg.galleryDir = DefaultGalleryDir();
    {
        char* base = SDL_GetBasePath();
        std::string exeDir = base ? base : "./";
        SDL_free(base);
        cfg.contentRoots = {exeDir + "content"};
    }
    try {
        std::error_code ec;
        std::filesystem::create_directories(cfg.dataDir, ec);
        if (!StorePathFits(cfg.dataDir)) {
            std::cerr << "fernwhistle: the data folder's path is too long to keep a store in (at most "
                      << kStorePathLimit - sizeof("/prefs.sqlite3-journal") << " bytes): " << cfg.dataDir << "\n";
            return 2;
        }
        if (!LockDataFolder(cfg.dataDir)) {
            std::cerr << "fernwhistle: another game is running on the data folder " << cfg.dataDir << "\n";
            return 2;
        }
        eng::Log::SetFile(cfg.dataDir + "/log.txt");
        if (automation) eng::Log::SetQuiet(false);
        eng::Engine engine(cfg);
        fw::RegisterGame(engine);
        engine.LoadScene("Load");
        // Posted work runs as a frame begins: this runs as the second one does.
        engine.Post([&engine] { engine.Post(FixMmapThreshold); });
        if (automation) {
            eng::Automation bot(engine);
            return bot.RunStdio();
        }
        engine.Run();
        return 0;
    } catch (const eng::ContentError& e) {
        std::cerr << "content error: " << e.what() << "\n";
        return 2;
    }
}
