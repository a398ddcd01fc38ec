/*
 * Plays controller rumbles and measures free disk space for the game. The vibration counter, the
 * free-space override and the opened haptic device are shared by the whole process.
 */
#include "Device.h"

#include <SDL.h>
#include <sys/statvfs.h>

#include <filesystem>

#include "platform/engine/Log.h"

namespace eng {

namespace {

int g_vibrations = 0;
std::optional<int64_t> g_freeOverride;

// The first rumble-capable controller, opened once.
SDL_Haptic* Rumble() {
    // One attempt decides for the whole run: a failure is remembered too, so a controller attached
    // later is not picked up.
    static bool tried = false;
    static SDL_Haptic* haptic = nullptr;
    if (tried) return haptic;
    tried = true;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return nullptr;   // headless: no devices are touched
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics() && !haptic; ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (h && SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) haptic = h;
        else if (h) SDL_HapticClose(h);
    }
    return haptic;
}

}  // namespace

void Device::Vibrate(int milliseconds) {
    // Counted before the checks, so calls with zero or negative lengths count too.
    ++g_vibrations;
    if (milliseconds <= 0) return;
    if (SDL_Haptic* h = Rumble()) {
        SDL_HapticRumblePlay(h, 0.6f, static_cast<Uint32>(milliseconds));
        return;
    }
    Log::Debug("Vibrate " + std::to_string(milliseconds) + " ms");
}

int Device::VibrationCount() { return g_vibrations; }
void Device::ResetVibrationCount() { g_vibrations = 0; }

void Device::OverrideFreeSpaceMB(std::optional<int64_t> mb) { g_freeOverride = mb; }

int64_t Device::FreeSpaceMB(const std::string& folder) {
    if (g_freeOverride) return *g_freeOverride;
    // The gallery folder may not exist yet: ask about the nearest parent that does.
    std::filesystem::path p = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
    std::error_code ec;
    // Climbs one parent at a time: a missing "a/b" tries "a", then the empty path, which becomes
    // "." below. A root is its own parent, which ends the loop.
    while (!p.empty() && !std::filesystem::exists(p, ec)) {
        std::filesystem::path up = p.parent_path();
        if (up == p) break;
        p = up;
    }
    if (p.empty()) p = ".";
    struct statvfs st {};
    if (statvfs(p.c_str(), &st) != 0) {
        Log::Warn("free space of " + folder + " cannot be read");
        return -1;
    }
    // Widened to 64 bits before multiplying; 2,560,000 blocks of 4096 bytes give 10,000 MB. The
    // division rounds down.
    return static_cast<int64_t>(st.f_bavail) * static_cast<int64_t>(st.f_frsize) / (1024 * 1024);
}

}  // namespace eng
