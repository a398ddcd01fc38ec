#include "Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "Log.h"
#include "Resources.h"

namespace eng {

namespace {

constexpr int kMusicChannel = 0;   // reserved for the looping music; effects use the others
constexpr int kChannels = 16;
bool g_open = false;

}  // namespace

Audio::Audio(bool silent) : silent_(silent) {
    if (silent_) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warn(std::string("audio: no sound device (") + SDL_GetError() + "); playing silently");
        silent_ = true;
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warn(std::string("audio: cannot open the mixer (") + Mix_GetError() + "); playing silently");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        silent_ = true;
        return;
    }
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(1);
    g_open = true;
}

Audio::~Audio() {
    if (silent_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

void Audio::PlayEffect(const AudioClip* clip, float volume) {
    if (!clip) return;
    effects_.push_back(clip->name);
    if (silent_ || !g_open || !clip->chunk) return;
    int ch = Mix_PlayChannel(-1, clip->chunk, 0);
    if (ch < 0) return;   // every channel busy: this one-shot is dropped
    Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void Audio::PlayMusic(const AudioClip* clip, bool loop) {
    if (!clip) return;
    music_ = clip->name;
    musicPlaying_ = true;
    ++musicStarts_;
    if (silent_ || !g_open || !clip->chunk) return;
    Mix_HaltChannel(kMusicChannel);
    Mix_Volume(kMusicChannel, MIX_MAX_VOLUME);
    Mix_PlayChannel(kMusicChannel, clip->chunk, loop ? -1 : 0);
}

void Audio::StopMusic() {
    musicPlaying_ = false;
    music_.clear();
    if (!silent_ && g_open) Mix_HaltChannel(kMusicChannel);
}

Audio& Audio::Get() { return Engine::Current().audio(); }

}  // namespace eng
