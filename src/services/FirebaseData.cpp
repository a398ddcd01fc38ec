/*
 * Reads and writes the remote settings as integers in the preferences store, one key per setting.
 * The static accessors go through Read and Write, which look the store up again on each call, so
 * they need no instance. Only the flush at quit depends on Awake having run.
 */
#include "services/FirebaseData.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Prefs.h"
#include "services/FirebaseConfigs.h"

namespace fw {

namespace {
// Null while no engine is current: Read then returns the caller's default and Write drops the
// value.
eng::Prefs* Store() { return eng::Engine::HasCurrent() ? &eng::Prefs::Get() : nullptr; }
int Read(const char* key, int def) { return Store() ? Store()->GetInt(key, def) : def; }
void Write(const char* key, int v) {
    if (Store()) Store()->SetInt(key, v);
}
}  // namespace

void FirebaseData::Awake() {
    eng::Engine::Current().AddQuitListener([] {
        // Checked again because the listener runs long after it was added.
        if (eng::Engine::HasCurrent()) eng::Prefs::Get().Save();
    });
}

int FirebaseData::AdsIntervalTime() { return Read(FirebaseConfigs::FIREBASE_ADS_INTER_TIME, DEFAULT_ADS_INTERVAL); }
void FirebaseData::SetAdsIntervalTime(int seconds) { Write(FirebaseConfigs::FIREBASE_ADS_INTER_TIME, seconds); }
bool FirebaseData::IsResumeAds() { return Read(FirebaseConfigs::FIREBASE_RESUME_ADS, 1) == 1; }
void FirebaseData::SetIsResumeAds(bool v) { Write(FirebaseConfigs::FIREBASE_RESUME_ADS, v ? 1 : 0); }
bool FirebaseData::IsRating() { return Read(FirebaseConfigs::FIREBASE_RATING_POPUP, 1) == 1; }
void FirebaseData::SetIsRating(bool v) { Write(FirebaseConfigs::FIREBASE_RATING_POPUP, v ? 1 : 0); }
int FirebaseData::RatingLocation() { return Read(FirebaseConfigs::FIREBASE_RATING_LOCATION, DEFAULT_RATING_LOCATION); }
void FirebaseData::SetRatingLocation(int v) { Write(FirebaseConfigs::FIREBASE_RATING_LOCATION, v); }

}  // namespace fw
