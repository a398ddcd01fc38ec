// FirebaseData: the remote settings, kept in the preferences store under their remote keys so a
// value fetched in one run applies from the start of the next. Defaults apply until a fetch has
// stored a value; booleans are stored 1/0 and read true only for exactly 1. The properties are
// static (no fields): FirebaseData::AdsIntervalTime(). At quit the instance flushes the store.
#pragma once
#include "core/Singleton.h"

namespace fw {

class FirebaseData : public Singleton<FirebaseData> {
public:
    explicit FirebaseData(std::string name = "FirebaseData") : Singleton(std::move(name)) {}
    const char* TypeName() const override { return "FirebaseData"; }
    void Awake() override;

    static constexpr int DEFAULT_ADS_INTERVAL = 25;
    static constexpr int DEFAULT_RATING_LOCATION = 3;

    static int AdsIntervalTime();
    static void SetAdsIntervalTime(int seconds);
    static bool IsResumeAds();
    static void SetIsResumeAds(bool v);
    static bool IsRating();
    static void SetIsRating(bool v);
    static int RatingLocation();
    static void SetRatingLocation(int v);
};

}  // namespace fw
