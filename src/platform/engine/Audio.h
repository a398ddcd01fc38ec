// Audio: an effect player (overlapping one-shots with a volume) and a looping music player over
// SDL2_mixer. Headless runs are silent but keep the same bookkeeping, which tests read.
// The sound device opens on a thread of its own (it can take a tenth of a second) from Open, once
// the first frame is shown, so that frame does not wait for it: effects before it is open are not
// heard, and music asked for then starts once it is. In the browser it opens in the first frame
// after the player's first touch.
// Sounds are decoded when first played.
#pragma once
#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace eng {

struct AudioClip;

class Audio {
public:
    explicit Audio(bool silent);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    // Starts opening the device (the video subsystem is up by then); again, nothing.
    void Open();
    void PlayEffect(const AudioClip* clip, float volume);
    // Starts clip from the beginning (also when it is already playing).
    void PlayMusic(const AudioClip* clip, bool loop = true);
    void StopMusic();
    bool MusicPlaying() const { return musicPlaying_; }
    std::string CurrentMusic() const { return music_; }        // clip name, "" when stopped
    const std::vector<std::string>& EffectsPlayed() const { return effects_; }  // clip names, in order
    int MusicStarts() const { return musicStarts_; }
    // Once per frame: takes the open device over and starts music that waited for it.
    void Update();
    static Audio& Get();
private:
    enum : int { kOpening, kOpen, kFailed };
    void OpenDevice();
    bool Ready();
    bool Decode(const AudioClip* clip);
    void Start(const AudioClip* clip, bool loop);
    bool silent_;
    bool started_ = false;
    std::thread opener_;
    std::atomic<int> state_{kOpening};
    std::string openError_;              // written by the opener before it reports kFailed
    const AudioClip* pending_ = nullptr;  // music asked for while the device was opening
    bool pendingLoop_ = true;
    bool musicPlaying_ = false;
    std::string music_;
    int musicStarts_ = 0;
    std::vector<std::string> effects_;
};

}  // namespace eng
