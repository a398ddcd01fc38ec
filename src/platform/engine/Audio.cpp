/*
 * Plays one-shot effects and one streamed music track through a mixer library loaded at run time.
 * Open starts the slow device setup on its own thread, and Ready, called each Update and before
 * playback, collects the result once: it either marks the device usable and starts waiting music,
 * or turns the object silent for good. Names and music state are recorded whether or not sound is
 * available.
 */
#include "Audio.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cmath>

#include "Engine.h"
#include "Log.h"
#include "MixerLibrary.h"
#include "Resources.h"

namespace eng {

namespace {

constexpr int kChannels = 16;
constexpr int kRate = 44100, kSamples = 1024;
bool g_open = false;

const MixerLibrary& Mix() { return MixerLibrary::Get(); }

}  // namespace

Audio::Audio(bool silent) : silent_(silent) {}

void Audio::Open() {
    if (silent_ || started_) return;
    started_ = true;
#ifdef __EMSCRIPTEN__
    // The browser has no threads here, and lets sound start only after the player's first touch:
    // the device opens in the first frame after one (see Ready), with the same effect as the opener.
#else
    opener_ = std::thread([this] { OpenDevice(); });
#endif
}

// Runs on the opener thread outside the browser, so it stores its error text for Ready to log.
// Every exit sets state_ last, after the results it announces.
void Audio::OpenDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openError_ = std::string("audio: no sound device (") + SDL_GetError() + "); playing silently";
        state_ = kFailed;
        return;
    }
#ifndef __EMSCRIPTEN__
    // The mixer's tree of libraries is loaded only once a device opens: without sound (a server,
    // a test run) the game plays silently without it.
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = MIX_DEFAULT_FORMAT;
    want.channels = 2;
    want.samples = kSamples;
    // Opened only to learn whether a device works, then closed again so that the mixer can open
    // its own.
    SDL_AudioDeviceID probe = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, SDL_AUDIO_ALLOW_ANY_CHANGE);
    if (probe == 0) {
        openError_ = std::string("audio: no sound device opens (") + SDL_GetError() + "); playing silently";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = kFailed;
        return;
    }
    SDL_CloseAudioDevice(probe);
#endif
    std::string why;
    if (!MixerLibrary::Load(why)) {
        openError_ = "audio: no mixer library (" + why + "); playing silently";
        // Each failure from the probe onwards gives back the audio subsystem started above,
        // because the destructor does so only in the open state.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = kFailed;
        return;
    }
    if (Mix().OpenAudio(kRate, MIX_DEFAULT_FORMAT, 2, kSamples) != 0) {
        openError_ = std::string("audio: cannot open the mixer (") + SDL_GetError() + "); playing silently";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state_ = kFailed;
        return;
    }
    Mix().AllocateChannels(kChannels);
    state_ = kOpen;
}

Audio::~Audio() {
    // Joined before state_ is read, since the opener may still be working.
    if (opener_.joinable()) opener_.join();
    if (silent_ || state_ != kOpen) return;
    Mix().HaltChannel(-1);
    Mix().HaltMusic();
    Mix().CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    g_open = false;
}

bool Audio::Ready() {
    if (silent_) return false;
#ifdef __EMSCRIPTEN__
    bool opening = started_ && state_ == kOpening;
    if (opening) {
        if (!EM_ASM_INT({ return !navigator.userActivation || navigator.userActivation.hasBeenActive; })) return false;
        OpenDevice();
    }
#else
    // The thread is joinable until the join below, so the block that handles the outcome runs
    // once.
    bool opening = opener_.joinable();
    if (opening) {
        if (state_ == kOpening) return false;
        opener_.join();
    }
#endif
    if (opening) {
        if (state_ == kFailed) {
            Log::Warn(openError_);
            silent_ = true;
            // Music waiting for the device is forgotten, and silent_ makes later calls return at
            // the top.
            pending_ = nullptr;
            return false;
        }
        g_open = true;
        if (const AudioClip* music = pending_) {
            pending_ = nullptr;
            Start(music, pendingLoop_);
        }
    }
    return g_open;
}

void Audio::Update() { Ready(); }

// Loads the sound on first use and keeps it in the clip. A failure is marked there as well, so its
// warning appears once and the file is not tried again.
bool Audio::Decode(const AudioClip* clip) {
    if (clip->chunk) return true;
    if (clip->undecodable || clip->file.empty()) return false;
    // The final 1 makes the mixer close the file stream itself.
    clip->chunk = Mix().LoadWAV_RW(SDL_RWFromFile(clip->file.c_str(), "rb"), 1);
    if (!clip->chunk) {
        Log::Warn("audio: " + clip->path + " cannot be decoded (" + SDL_GetError() + "); it stays silent");
        clip->undecodable = true;
        return false;
    }
    return true;
}

// Music streams from its file, so a long song costs no decoding up front.
void Audio::Start(const AudioClip* clip, bool loop) {
    if (!clip->music && !clip->undecodable && !clip->file.empty()) {
        clip->music = Mix().LoadMUS(clip->file.c_str());
        if (!clip->music) {
            Log::Warn("audio: " + clip->path + " cannot be played (" + SDL_GetError() + "); it stays silent");
            clip->undecodable = true;
        }
    }
    // The previous track stops even when the new one could not be loaded.
    Mix().HaltMusic();
    if (!clip->music) return;
    Mix().VolumeMusic(MIX_MAX_VOLUME);
    // A count of -1 repeats without end; 1 plays the track once.
    Mix().PlayMusic(clip->music, loop ? -1 : 1);
}

void Audio::PlayEffect(const AudioClip* clip, float volume) {
    if (!clip) return;
    // Noted before the readiness check, so silent runs record the effect too. An effect requested
    // while the device is opening is dropped, unlike music.
    effects_.push_back(clip->name);
    if (!Ready() || !Decode(clip)) return;
    int ch = Mix().PlayChannelTimed(-1, clip->chunk, 0, -1);
    if (ch < 0) return;   // every channel busy: this one-shot is dropped
    // The volume is clamped to 0 to 1 and scaled to the mixer's 128 steps: 0.5 gives 64.
    Mix().Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void Audio::PlayMusic(const AudioClip* clip, bool loop) {
    if (!clip) return;
    music_ = clip->name;
    musicPlaying_ = true;
    ++musicStarts_;
    if (Ready()) {
        Start(clip, loop);
    } else if (!silent_) {
        // Holds a single request, so the latest track asked for during opening is the one that
        // starts.
        pending_ = clip;
        pendingLoop_ = loop;
    }
}

void Audio::StopMusic() {
    musicPlaying_ = false;
    music_.clear();
    // Cleared before Ready, which would otherwise start the waiting track when the device has just
    // opened.
    pending_ = nullptr;
    if (Ready()) Mix().HaltMusic();
}

Audio& Audio::Get() { return Engine::Current().audio(); }

}  // namespace eng
