/*
 * Hands clips loaded at Awake to the engine's audio, and asks UserData on each call whether the
 * player allows sound, music or vibration. Without a UserData instance nothing is played.
 */
#include "core/SFXManager.h"

#include <string>

#include "core/UserData.h"
#include "platform/device/Device.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"

namespace fw {

namespace {
const char* kSoundPaths[Configs::SOUND_COUNT] = {
    "Sounds/button", "Sounds/blink", "Sounds/camera_shoot", "Sounds/pose", "Sounds/matching",
    "Sounds/win", "Sounds/coin_fly", "Sounds/item_reward", "Sounds/body_click"};
const char* kMusicPaths[2] = {"Music/home", "Music/battle"};
}  // namespace

void SFXManager::Awake() { LoadClips(); }

void SFXManager::LoadClips() {
    auto& res = eng::Resources::Get();
    _listSound.clear();
    // The result is stored unconditionally, so position i in the list stays matched to path i.
    for (const char* path : kSoundPaths) _listSound.push_back(res.LoadClip(path));
    _listBGMusic.clear();
    for (const char* path : kMusicPaths) _listBGMusic.push_back(res.LoadClip(path));
}

void SFXManager::PlaySound(Configs::SOUND_INDEX soundIndex, float volume) {
    auto* user = UserData::Instance();
    if (!user || !user->IsSound()) return;
    int i = static_cast<int>(soundIndex);
    // The list is empty until Awake has run, so this check also turns an early call into a no-op.
    if (i < 0 || i >= static_cast<int>(_listSound.size())) return;
    eng::Audio::Get().PlayEffect(_listSound[static_cast<size_t>(i)], volume);
}

void SFXManager::PlayMusic(Configs::MUSIC_TYPE type) {
    auto* user = UserData::Instance();
    if (!user || !user->IsMusic()) {
        // With music switched off the current track is stopped, so calling PlayMusic again after
        // the setting changes applies it in both directions.
        eng::Audio::Get().StopMusic();
        return;
    }
    int i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(_listBGMusic.size())) return;
    eng::Audio::Get().PlayMusic(_listBGMusic[static_cast<size_t>(i)], true);
}

void SFXManager::Vibrate() {
    auto* user = UserData::Instance();
    if (!user || !user->IsVibrate()) return;
    eng::Device::Vibrate(VIBRATE_MS);
}

}  // namespace fw
