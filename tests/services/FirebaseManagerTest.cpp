/*
 * Checks that analytics events wait in memory until the dependency check succeeds, that fetched
 * remote settings end up in the stored preferences, and that session milestones follow play time.
 * The check finishes on a worker in real time, so tests wait with WaitReady() or StepUntil()
 * before they expect lines in events.jsonl; simulated time from Advance() is used for what
 * follows. Settings are read back through FirebaseData, which supplies defaults where nothing is
 * stored.
 */
#include "ServicesFixture.h"

#include "platform/analytics/AnalyticsSdk.h"

using servicestest::ServicesTest;

namespace {

class Analytics : public ServicesTest {};

TEST_F(Analytics, EventsBeforeReadyFollowTheInitEventInOrderThenTheImpressions) {
    Start();
    ASSERT_FALSE(fire->IsReady()) << "the dependency check reports later, from a worker";
    sdk::ImpressionData imp;
    imp.revenue = 0.5;
    imp.adNetwork = "net";
    imp.instanceName = "inst";
    imp.adUnit = "rewarded_video";
    fire->LogEvent("dress_up");
    fire->LogEvent(imp);
    fire->LogEvent(sdk::ImpressionData{});   // empty: ignored when sent
    fire->LogEvent("start_battle_1");
    EXPECT_TRUE(Events("analytics").empty());
    ASSERT_TRUE(WaitReady());
    // Plain events and impressions wait in separate buffers, and the event buffer is emptied
    // first. So start_battle_1 precedes ad_impression although it was logged later, and the empty
    // impression leaves no line.
    EXPECT_EQ(Events("analytics"), (std::vector<std::string>{"analytics:init_firebase_successfully", "analytics:dress_up",
                                                             "analytics:start_battle_1", "analytics:ad_impression"}));
    EXPECT_TRUE(fire->PendingEvents().empty());
    EXPECT_TRUE(fire->PendingImpressions().empty());
    fire->LogEvent("preview_battle");
    EXPECT_EQ(Events("analytics").back(), "analytics:preview_battle");
    // The timeout is held in milliseconds: 30 * 60 * 1000 = 1,800,000.
    EXPECT_EQ(fire->Sdk()->SessionTimeout(), 30LL * 60 * 1000);
}

TEST_F(Analytics, DependenciesUnavailableLogsAnErrorAndKeepsBuffering) {
    remoteJson = R"({"__dependencies": "unavailable"})";
    eng::LogCapture cap;
    Start();
    fire->LogEvent("dress_up");
    // Waits in real time because the worker ignores simulated time; a plain Advance() could finish
    // before the check has reported its failure.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (std::chrono::steady_clock::now() < end) {
        Engine().Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(fire->IsReady());
    EXPECT_TRUE(cap.Contains("Could not resolve all Firebase dependencies: UnavailableOther"));
    // The event is neither sent nor dropped, and no init event is written either.
    EXPECT_EQ(fire->PendingEvents(), (std::vector<std::string>{"dress_up"}));
    EXPECT_TRUE(Events("analytics").empty());
}

struct RemoteCase {
    const char* label;
    // An empty string makes Start() write no remote_config.json at all.
    std::string json;
    int interval;
    bool resume, rating;
    int location;
    const char* logLine;
};

class Remote : public ServicesTest, public ::testing::WithParamInterface<RemoteCase> {};

TEST_P(Remote, FetchedSettingsAreStoredForTheNextRun) {
    const auto& c = GetParam();
    remoteJson = c.json;
    eng::LogCapture cap;
    Start();
    ASSERT_TRUE(WaitReady());
    // Being ready does not mean the fetch has finished, so the test waits for its log line before
    // letting the last frames run.
    ASSERT_TRUE(StepUntil([&] { return cap.Contains("==========> Get Remote Config"); }));
    Advance(0.2);   // fetch and activate completions, one frame each
    EXPECT_EQ(fw::FirebaseData::AdsIntervalTime(), c.interval) << c.label;
    EXPECT_EQ(fw::FirebaseData::IsResumeAds(), c.resume) << c.label;
    EXPECT_EQ(fw::FirebaseData::IsRating(), c.rating) << c.label;
    EXPECT_EQ(fw::FirebaseData::RatingLocation(), c.location) << c.label;
    EXPECT_TRUE(cap.Contains(c.logLine)) << c.label << ": " << c.logLine;
}

// Fractions are cut toward zero: 12.9 gives 12, 4.7 gives 4, and -3.5 gives -3, where rounding
// down would give -4. The numbers 1 and 0 are accepted as booleans. The last three cases must
// leave the defaults 25, true, true, 3 in force; in the throttled one the offered interval of 5 is
// not taken.
INSTANTIATE_TEST_SUITE_P(Fetches, Remote, ::testing::Values(
    RemoteCase{"truncated toward zero", R"({"ads_interval": 12.9, "resume_ads": false, "rating_popup": true, "rating_location": 4.7})",
               12, false, true, 4, "Get remote Ads interval time success: 12"},
    RemoteCase{"negative", R"({"ads_interval": -3.5, "resume_ads": 1, "rating_popup": 0, "rating_location": 2})",
               -3, true, false, 2, "Remote data loaded and ready (last fetch time "},
    RemoteCase{"no server file: defaults stay", "", 25, true, true, 3, "Fetch failed for unknown reason"},
    RemoteCase{"throttled", R"({"__throttle_seconds": 60, "ads_interval": 5})", 25, true, true, 3, "Fetch throttled until "},
    RemoteCase{"unreadable file", "{ nope", 25, true, true, 3, "Fetch failed for unknown reason"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Analytics, StoredSettingsReadWithTheirDefaultsAndOnlyExactlyOneIsTrue) {
    // Boot() without Start() steps no frame, so the first reads see a store that no fetch has
    // touched.
    Boot();
    EXPECT_EQ(fw::FirebaseData::AdsIntervalTime(), 25);
    EXPECT_TRUE(fw::FirebaseData::IsResumeAds());
    EXPECT_TRUE(fw::FirebaseData::IsRating());
    EXPECT_EQ(fw::FirebaseData::RatingLocation(), 3);
    // 2 and -1 are both nonzero yet read as false: the getters compare with 1 instead of testing
    // for nonzero.
    Prefs().SetInt("resume_ads", 2);
    Prefs().SetInt("rating_popup", -1);
    EXPECT_FALSE(fw::FirebaseData::IsResumeAds());
    EXPECT_FALSE(fw::FirebaseData::IsRating());
    fw::FirebaseData::SetIsResumeAds(true);
    // The fallback 9 tells a stored 1 apart from a missing entry.
    EXPECT_EQ(Prefs().GetInt("resume_ads", 9), 1);
}

TEST_F(Analytics, SessionMilestonesFollowGameTime) {
    Start();
    ASSERT_TRUE(WaitReady());
    double now = Engine().time().GameTime();
    // WaitReady() runs an unpredictable number of frames, so the distance to 119.9 s is measured
    // from the current clock.
    Advance(119.9 - now);
    EXPECT_EQ(CountEvent("analytics:session_2m"), 0);
    Advance(0.2);
    EXPECT_EQ(CountEvent("analytics:session_2m"), 1);
    Engine().time().SetTimeScale(0.5f);   // game time runs at half speed: 5 min takes 6 more real
    // Game time goes from 120.1 to 270.1 s, still short of 300; the next 310 real seconds add 155
    // and bring it to 425.1.
    Advance(300);
    EXPECT_EQ(CountEvent("analytics:session_5m"), 0);
    Advance(310);
    EXPECT_EQ(CountEvent("analytics:session_5m"), 1);
    EXPECT_EQ(CountEvent("analytics:session_2m"), 1);
}

TEST_F(Analytics, SessionMilestonesCountOnlyTimeInFront) {
    Start();
    ASSERT_TRUE(WaitReady());
    const double before = Engine().time().GameTime();
    Engine().NotifyFocus(false);
    Advance(200);   // away: the game clock runs, play time does not
    EXPECT_EQ(CountEvent("analytics:session_2m"), 0);
    Engine().NotifyFocus(true);
    // Play time stopped at the value saved before leaving. Measuring from the current game clock
    // would be off by the 200 s spent away.
    Advance(119.9 - before);
    EXPECT_EQ(CountEvent("analytics:session_2m"), 0);
    Advance(0.2);
    EXPECT_EQ(CountEvent("analytics:session_2m"), 1);
}

}  // namespace
