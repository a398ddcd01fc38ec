// FirebaseConfigs: the remote-configuration keys. Each is also the preference key under which
// FirebaseData keeps the fetched value for the next run.
#pragma once

namespace fw {

struct FirebaseConfigs {
    static constexpr const char* FIREBASE_ADS_INTER_TIME = "ads_interval";
    static constexpr const char* FIREBASE_RESUME_ADS = "resume_ads";
    static constexpr const char* FIREBASE_RATING_POPUP = "rating_popup";
    static constexpr const char* FIREBASE_RATING_LOCATION = "rating_location";
    // In-app default registered with the service; nothing in the game reads it.
    static constexpr const char* DRAW_THEME = "draw_theme";
};

}  // namespace fw
