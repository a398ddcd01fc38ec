// MixerLibrary: the SDL2_mixer calls the audio makes, as a table. On the desktop the library is
// opened when the sound device opens, on the device's own thread: it brings its codecs' tree of
// libraries (synthesisers, sound servers, trackers, ~20 in all), which would otherwise be loaded
// and bound before the first frame, headless runs included. The browser build links it in.
#pragma once
#include <SDL_mixer.h>

#include <string>

namespace eng {

class MixerLibrary {
public:
    // Opens the library once; false (with why) when it cannot be had. Safe from any thread.
    static bool Load(std::string& why);
    // The table; only after Load returned true. A loaded library stays loaded.
    static const MixerLibrary& Get();

    decltype(&Mix_OpenAudio) OpenAudio = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
    decltype(&Mix_LoadMUS) LoadMUS = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_FreeMusic) FreeMusic = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
    decltype(&Mix_PlayMusic) PlayMusic = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_VolumeMusic) VolumeMusic = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_HaltMusic) HaltMusic = nullptr;
};

}  // namespace eng
