// TEMPORARY bridge to the ad, attribution and analytics services for the battle and wardrobe code:
// forwards to AdsManager / FirebaseManager / FirebaseData once they are built in the tree, and
// until then behaves as "no ad available" (interstitial callback at once, rewarded fails).
#pragma once
#include <functional>
#include <string>

#if __has_include("services/AdsManager.cpp") && __has_include("services/FirebaseManager.cpp") && \
    __has_include("services/FirebaseData.cpp")
#include "services/AdsManager.h"
#include "services/FirebaseData.h"
#include "services/FirebaseManager.h"
#define FW_BATTLE_HAS_SERVICES 1
#endif

namespace fw::svc {

inline void ShowInterAds(std::function<void()> callback, bool isResume, bool isCatalogue) {
#ifdef FW_BATTLE_HAS_SERVICES
    if (auto* ads = AdsManager::Instance()) {
        ads->ShowInterAds(std::move(callback), isResume, isCatalogue);
        return;
    }
#else
    (void)isResume;
    (void)isCatalogue;
#endif
    if (callback) callback();
}

inline void ShowRewardAds(std::function<void()> success, std::function<void()> failure) {
#ifdef FW_BATTLE_HAS_SERVICES
    if (auto* ads = AdsManager::Instance()) {
        ads->ShowRewardAds(std::move(success), std::move(failure));
        return;
    }
#else
    (void)success;
#endif
    if (failure) failure();
}

inline void PushEvent(const std::string& name) {
#ifdef FW_BATTLE_HAS_SERVICES
    if (auto* ads = AdsManager::Instance()) ads->PushEvent(name);
#else
    (void)name;
#endif
}

inline void LogEvent(const std::string& name) {
#ifdef FW_BATTLE_HAS_SERVICES
    if (auto* fb = FirebaseManager::Instance()) fb->LogEvent(name);
#else
    (void)name;
#endif
}

// Remote rating settings: switch and location (defaults on and 3).
inline bool RatingOn() {
#ifdef FW_BATTLE_HAS_SERVICES
    return FirebaseData::IsRating();
#else
    return true;
#endif
}
inline int RatingLocation() {
#ifdef FW_BATTLE_HAS_SERVICES
    return FirebaseData::RatingLocation();
#else
    return 3;
#endif
}

}  // namespace fw::svc
