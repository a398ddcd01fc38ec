// SFXManager: sound effects, background music and vibration, each silent when the player has
// switched it off. Clips come from content: Sounds/<name> in SOUND_INDEX order, Music/home and
// Music/battle in MUSIC_TYPE order.
#pragma once
#include <vector>

#include "core/Configs.h"
#include "core/Singleton.h"

namespace eng { struct AudioClip; }

namespace fw {

class SFXManager : public Singleton<SFXManager> {
public:
    explicit SFXManager(std::string name = "SFXManager") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "SFXManager"; }
    void Awake() override;

    void PlaySound(Configs::SOUND_INDEX soundIndex, float volume = 1.f);
    void PlayMusic(Configs::MUSIC_TYPE type);
    void Vibrate();

    // Milliseconds of one vibration.
    static constexpr int VIBRATE_MS = 100;

private:
    void LoadClips();
    std::vector<const eng::AudioClip*> _listSound;
    std::vector<const eng::AudioClip*> _listBGMusic;
};

}  // namespace fw
