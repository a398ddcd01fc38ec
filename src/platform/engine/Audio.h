// Audio: an effect player (overlapping one-shots with a volume) and a looping music player over
// SDL2_mixer. Headless runs are silent but keep the same bookkeeping, which tests read.
#pragma once
#include <string>
#include <vector>

namespace eng {

struct AudioClip;

class Audio {
public:
    explicit Audio(bool silent);
    ~Audio();
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    void PlayEffect(const AudioClip* clip, float volume);
    // Starts clip from the beginning (also when it is already playing).
    void PlayMusic(const AudioClip* clip, bool loop = true);
    void StopMusic();
    bool MusicPlaying() const { return musicPlaying_; }
    std::string CurrentMusic() const { return music_; }        // clip name, "" when stopped
    const std::vector<std::string>& EffectsPlayed() const { return effects_; }  // clip names, in order
    int MusicStarts() const { return musicStarts_; }
    static Audio& Get();
private:
    bool silent_;
    bool musicPlaying_ = false;
    std::string music_;
    int musicStarts_ = 0;
    std::vector<std::string> effects_;
};

}  // namespace eng
