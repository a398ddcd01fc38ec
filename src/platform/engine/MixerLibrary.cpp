/*
 * Fills one process-wide table of SDL2_mixer functions, once, either with linked addresses or by
 * opening the shared library and looking up each name. Load runs that step for the first caller
 * while others wait, and keeps the outcome for later calls. Get hands out the table with no check
 * of its own, so a true result from Load has to come first.
 */
#include "MixerLibrary.h"

#include <SDL.h>

#include <mutex>

namespace eng {

namespace {

MixerLibrary g_mixer;
bool g_loaded = false;
std::string g_why;
std::once_flag g_once;

#ifdef __EMSCRIPTEN__
bool Fill(MixerLibrary& m, std::string&) {
    m.OpenAudio = &Mix_OpenAudio;
    m.CloseAudio = &Mix_CloseAudio;
    m.AllocateChannels = &Mix_AllocateChannels;
    m.LoadWAV_RW = &Mix_LoadWAV_RW;
    m.LoadMUS = &Mix_LoadMUS;
    m.FreeChunk = &Mix_FreeChunk;
    m.FreeMusic = &Mix_FreeMusic;
    m.PlayChannelTimed = &Mix_PlayChannelTimed;
    m.PlayMusic = &Mix_PlayMusic;
    m.Volume = &Mix_Volume;
    m.VolumeMusic = &Mix_VolumeMusic;
    m.HaltChannel = &Mix_HaltChannel;
    m.HaltMusic = &Mix_HaltMusic;
    return true;
}
#else
bool Fill(MixerLibrary& m, std::string& why) {
    void* lib = nullptr;
    for (const char* name : {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"})
        if ((lib = SDL_LoadObject(name))) break;
    if (!lib) {
        why = SDL_GetError();
        return false;
    }
    bool all = true;
    auto bind = [&](auto& fn, const char* name) {
        // decltype(fn) is a reference type here, so the reference is stripped to get the pointer
        // type to cast to.
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(SDL_LoadFunction(lib, name));
        if (!fn && all) {
            why = std::string("no ") + name + " in it";
            all = false;
        }
    };
    bind(m.OpenAudio, "Mix_OpenAudio");
    bind(m.CloseAudio, "Mix_CloseAudio");
    bind(m.AllocateChannels, "Mix_AllocateChannels");
    bind(m.LoadWAV_RW, "Mix_LoadWAV_RW");
    bind(m.LoadMUS, "Mix_LoadMUS");
    bind(m.FreeChunk, "Mix_FreeChunk");
    bind(m.FreeMusic, "Mix_FreeMusic");
    bind(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    bind(m.PlayMusic, "Mix_PlayMusic");
    bind(m.Volume, "Mix_Volume");
    bind(m.VolumeMusic, "Mix_VolumeMusic");
    bind(m.HaltChannel, "Mix_HaltChannel");
    bind(m.HaltMusic, "Mix_HaltMusic");
    // Pointers already bound stay in the table but lead nowhere after the unload, so it must not
    // be used when Load failed.
    if (!all) SDL_UnloadObject(lib);
    return all;
}
#endif

}  // namespace

bool MixerLibrary::Load(std::string& why) {
    std::call_once(g_once, [] { g_loaded = Fill(g_mixer, g_why); });
    // A failure is final: later calls get the stored reason without another try.
    if (!g_loaded) why = g_why;
    return g_loaded;
}

const MixerLibrary& MixerLibrary::Get() { return g_mixer; }

}  // namespace eng
