/*
 * Exercises when interstitial and banner ads appear, and what pacing, the overlay, focus changes
 * and attribution events do around them. Each test boots through Start(), moves simulated time
 * with Advance() and reads the outcome from manager fields, the SDK's screen state or the lines of
 * events.jsonl. Ordinary requests pass false, false to ShowInterAds; a true third argument puts
 * the overlay in front. A run's first such request is spent without an ad, so tests that need one
 * make a throwaway request first. Returns to the app take another path that skips pacing.
 */
#include <algorithm>

#include "ServicesFixture.h"

using servicestest::ServicesTest;

namespace {

class AdPacing : public ServicesTest {};

TEST_F(AdPacing, FirstOrdinaryRequestIsSkippedEvenTenMinutesIn) {
    Start();
    // 600 s is far beyond the default interval of 25 s, so elapsed time cannot be the reason for
    // the skip.
    Advance(600);
    ASSERT_TRUE(InterReady());
    int calls = 0;
    eng::LogCapture cap;
    ads->ShowInterAds([&] { ++calls; }, false, false);
    EXPECT_EQ(calls, 1) << "the callback runs at once";
    EXPECT_FALSE(ads->IsSkipAds());
    EXPECT_FALSE(AdOnScreen());
    EXPECT_TRUE(cap.Contains("Do not enought time to show inter ads. Call the callback"));
    // Eligibility is logged only once a request has passed pacing, so a skipped one leaves no
    // trace in the event file.
    EXPECT_EQ(CountEvent("attribution:af_inters_ad_eligible"), 0);
    EXPECT_GE(ads->TimeInter(), 599.f) << "a skipped request does not restart the interval";
    ads->ShowInterAds([&] { ++calls; }, false, false);
    EXPECT_TRUE(AdOnScreen()) << "the second request is shown";
    // The second callback is held until its ad closes, so the count still comes from the skipped
    // request alone.
    EXPECT_EQ(calls, 1);
}

struct IntervalCase {
    const char* label;
    std::vector<double> requestAt;   // seconds after launch; the first is the skipped one
    bool lastShown;
};

// Runs one list of request times per case against the default interval, since no remote config is
// written.
class Interval : public ServicesTest, public ::testing::WithParamInterface<IntervalCase> {};

TEST_P(Interval, OrdinaryRequestsWaitTheRemoteInterval) {
    Start();
    // Start() has already stepped one frame, so the clock begins at 1/60 s and the first Advance()
    // lands exactly on requestAt[0].
    double now = 1.0 / 60;
    int calls = 0;
    for (double at : GetParam().requestAt) {
        Advance(at - now);
        now = at;
        ads->ShowInterAds([&] { ++calls; }, false, false);
    }
    size_t n = GetParam().requestAt.size();
    EXPECT_EQ(AdOnScreen(), GetParam().lastShown) << GetParam().label;
    // A request without an ad calls back at once; a shown ad keeps its callback until it closes.
    // With five requests and the last one shown, four calls are expected; with {1, 24} and no ad,
    // both run.
    EXPECT_EQ(calls, static_cast<int>(GetParam().lastShown ? n - 1 : n)) << GetParam().label;
}

// In the third case a restart at 24.5 s would leave only 0.6 s on the timer at 25.1 s and no ad
// would show, so the case fails if skipped requests touch the interval.
INSTANTIATE_TEST_SUITE_P(Default25, Interval, ::testing::Values(
    IntervalCase{"24 s: not yet", {1, 24}, false},
    IntervalCase{"25 s: shown", {1, 25}, true},
    IntervalCase{"skipped requests do not restart it", {1, 10, 20, 24.5, 25.1}, true}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AdPacing, NoAdLoadedRunsTheCallbackAtOnceAndRestartsTheInterval) {
    // With no fill nothing is ever ready, so a request can pass pacing and still have no ad to
    // show.
    adsJson = R"({"interstitial_fill": false, "load_seconds": 0.5})";
    Start();
    int calls = 0;
    ads->ShowInterAds([&] { ++calls; }, false, false);   // the skipped one
    Advance(30);
    ads->ShowInterAds([&] { ++calls; }, false, false);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(CountEvent("attribution:af_inters_ad_eligible"), 1);
    // The attempt counts as if an ad had been shown: the timer is back at zero although nothing
    // appeared.
    EXPECT_FLOAT_EQ(ads->TimeInter(), 0.f);
    EXPECT_FALSE(gm->IsAdsReadyShown());
    // The launch is now 54 s back but the restart only 24 s, one short of 25, so the next request
    // fails pacing and logs no eligibility.
    Advance(24);
    ads->ShowInterAds([&] { ++calls; }, false, false);
    EXPECT_EQ(CountEvent("attribution:af_inters_ad_eligible"), 1) << "the full interval again";
    EXPECT_EQ(calls, 3);
}

TEST_F(AdPacing, ShownInterstitialCallsBackOnceAfterItClosesAndTheIntervalRestarts) {
    Start();
    // Uses up the request that is skipped in each run; the 26 s that follow clear the default
    // interval.
    ads->ShowInterAds(nullptr, false, false);
    Advance(26);
    int calls = 0;
    ads->ShowInterAds([&] { ++calls; }, false, false);
    ASSERT_TRUE(AdOnScreen());
    Advance(1.0);
    EXPECT_FALSE(TapClose()) << "the close button appears after 2 s";
    // Brings the ad to 2.1 s on screen, just past the moment its close button appears.
    Advance(1.1);
    ASSERT_TRUE(TapClose());
    Advance(0.1);
    EXPECT_EQ(calls, 1);
    // Only 0.1 s has passed since the close. A timer restarted when the ad opened would read about
    // 2.2 s here.
    EXPECT_LT(ads->TimeInter(), 0.2f);
    EXPECT_FALSE(AdOnScreen());
    Advance(5);
    EXPECT_EQ(calls, 1);
    // The first two entries are the loads made at startup, and the last is the load of the next
    // interstitial. The order is exact, so an extra or repeated event fails the test.
    EXPECT_EQ(Events("attribution"), (std::vector<std::string>{
        "attribution:af_rewarded_api_called", "attribution:af_inters_api_called", "attribution:af_inters_ad_eligible",
        "attribution:af_inters_displayed", "attribution:af_inters_api_called"}));
}

TEST_F(AdPacing, CatalogueRequestShowsTheOverlayFirstAndCallsBackOnlyAfterClose) {
    Start();
    ads->ShowInterAds(nullptr, false, true);
    Advance(26);
    int calls = 0;
    ads->ShowInterAds([&] { ++calls; }, false, true);
    EXPECT_TRUE(gm->IsAdsReadyShown());
    EXPECT_FALSE(AdOnScreen()) << "the ad waits for the overlay's logo";
    // 0.8 s is enough for the overlay to hand over to the ad; the 2.1 s after that outlast the
    // wait for the close button.
    Advance(0.8);
    EXPECT_TRUE(AdOnScreen());
    EXPECT_TRUE(iron->_isShowingAds);
    EXPECT_EQ(calls, 0);
    Advance(2.1);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(TapClose());
    Advance(0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(gm->IsAdsReadyShown());
}

TEST_F(AdPacing, BannerShowsAtTheTopAndItsTapMarksTheReturn) {
    Start();
    ads->ShowBannerAds(true);
    Advance(1);
    EXPECT_TRUE(iron->Sdk()->BannerVisible());
    ASSERT_TRUE(Tap("AdBanner.OnClickBanner"));
    Advance(0.1);
    // This is the flag that the return-to-app cases below rely on to hold back an ad after a
    // banner click.
    EXPECT_TRUE(iron->_isClickedBanner);
    ads->ShowBannerAds(false);
    EXPECT_FALSE(iron->Sdk()->BannerVisible());
    // A hidden banner leaves no button to hit, so Tap() itself reports false.
    EXPECT_FALSE(Tap("AdBanner.OnClickBanner"));
}

struct ReturnCase {
    const char* label;
    int resumeAds;            // stored "resume_ads"
    // A plain function pointer, so the lambdas in the case list cannot capture; what they change
    // must arrive through the arguments.
    void (*before)(ServicesTest& t, fw::AdsManager& ads, fw::IronSourceManager& iron);
    bool adShown;
};

class ReturnToApp : public ServicesTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToApp, FollowsWhyTheAppWasLeft) {
    const auto& c = GetParam();
    // Must come before Start(): the entry is written through a separate Prefs object, before the
    // engine opens the store.
    PresetPrefs([&](eng::Prefs& p) { p.SetInt("resume_ads", c.resumeAds); });
    Start();
    // The launch also reports focus. Sending it first makes the false/true pair below a real
    // return rather than the start of the run.
    Engine().NotifyFocus(true);   // the launch itself
    Advance(1);
    ASSERT_TRUE(InterReady());
    c.before(*this, *ads, *iron);
    Engine().NotifyFocus(false);
    Engine().NotifyFocus(true);
    EXPECT_EQ(AdOnScreen(), c.adShown) << c.label;
    // Checked in each case: a return leaves the banner flag cleared, so one click cannot hold back
    // the ad of a later return.
    EXPECT_FALSE(iron->_isClickedBanner) << c.label;
    // With resume ads on, the return must clear the rating flag. With them off, the condition is
    // false whatever the flag holds.
    EXPECT_FALSE(ads->_isRating && c.resumeAds == 1) << c.label;
    if (c.adShown) {
        EXPECT_FALSE(iron->Sdk()->Paused()) << "told the SDK the app is active";
    }
}

// The first two cases differ only in the stored switch. The other three keep it on and set one
// reason each (banner, ad, store page) that must suppress the ad.
INSTANTIATE_TEST_SUITE_P(Returns, ReturnToApp, ::testing::Values(
    ReturnCase{"plain absence, resume on", 1, [](ServicesTest&, fw::AdsManager&, fw::IronSourceManager&) {}, true},
    ReturnCase{"plain absence, resume off", 0, [](ServicesTest&, fw::AdsManager&, fw::IronSourceManager&) {}, false},
    ReturnCase{"after a banner click", 1, [](ServicesTest&, fw::AdsManager&, fw::IronSourceManager& i) { i._isClickedBanner = true; }, false},
    ReturnCase{"after an ad", 1, [](ServicesTest&, fw::AdsManager&, fw::IronSourceManager& i) { i._isShowingAds = true; }, false},
    ReturnCase{"after the store page", 1, [](ServicesTest&, fw::AdsManager& a, fw::IronSourceManager&) { a._isRating = true; }, false}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(AdPacing, ReturnToAppIgnoresTheIntervalAndRestartsIt) {
    Start();
    Engine().NotifyFocus(true);
    Advance(1);
    // Only about 1 s has run, far less than the 25 s an ordinary request would need.
    Engine().NotifyFocus(false);
    Engine().NotifyFocus(true);
    ASSERT_TRUE(AdOnScreen());
    EXPECT_EQ(CountEvent("attribution:af_inters_ad_eligible"), 0) << "no pacing test, no eligibility event";
    Advance(2.1);
    ASSERT_TRUE(TapClose());
    Advance(0.1);
    EXPECT_LT(ads->TimeInter(), 0.2f);
    EXPECT_FALSE(iron->_isShowingAds) << "the ad has closed";
    // The next return gets its interstitial too, once one has loaded again.
    Advance(1);
    ASSERT_TRUE(InterReady());
    Engine().NotifyFocus(false);
    Engine().NotifyFocus(true);
    EXPECT_TRUE(AdOnScreen());
}

TEST_F(AdPacing, TimerStandsStillWhileTheAppIsAway) {
    Start();
    Engine().NotifyFocus(true);
    Advance(5);
    float before = ads->TimeInter();
    Engine().NotifyFocus(false);
    Advance(10);
    // No frame runs between the reading and the loss of focus, so the values must match: the 10 s
    // away add nothing to the roughly 5 s counted before.
    EXPECT_FLOAT_EQ(ads->TimeInter(), before);
}

TEST_F(AdPacing, AttributionEventsCarryTheirMapsAndLogTheirLine) {
    Start();
    eng::LogCapture cap;
    ads->PushEvent("af_one");
    ads->PushEvent("af_two", "level", "3");
    ads->PushEvent("af_three", std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}});
    EXPECT_EQ(cap.Count("====> af_sendEvent af_two"), 1);
    auto ev = EventObjects();
    // Startup loads log events of their own, so the three pushed here are found by counting back
    // from the end.
    ASSERT_GE(ev.size(), 3u);
    auto& last = ev.back();
    EXPECT_EQ(last["service"], "attribution");
    EXPECT_EQ(last["params"], (nlohmann::json{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(ev[ev.size() - 2]["params"], (nlohmann::json{{"level", "3"}}));
    // An event without parameters is written with an empty object, not with null.
    EXPECT_EQ(ev[ev.size() - 3]["params"], nlohmann::json::object());
    EXPECT_TRUE(ads->Attribution()->AdRevenueStarted());
}

}  // namespace

namespace {

// One interstitial and one rewarded ad in a run: every line of events.jsonl, in order.
TEST_F(AdPacing, EventLogOfOneInterstitialAndOneRewardedAd) {
    Start();
    // Events logged before the analytics service is ready are buffered; waiting here lets the
    // later impressions be written at once and in their place.
    ASSERT_TRUE(WaitReady());
    ads->ShowBannerAds(false);
    ads->ShowInterAds(nullptr, false, false);   // skipped
    Advance(26);
    ads->ShowInterAds(nullptr, false, false);
    Advance(2.1);
    ASSERT_TRUE(TapClose());
    Advance(1);
    int success = 0;
    ads->ShowRewardAds([&] { ++success; }, nullptr);
    // 5.1 s outlasts the rewarded ad's 5 s countdown, so closing it now earns the reward.
    Advance(5.1);
    ASSERT_TRUE(TapClose());
    Advance(1);
    EXPECT_EQ(success, 1);
    auto ev = EventObjects();
    // Sequence numbers start at 1 and have no gaps, whichever service wrote the line.
    for (size_t i = 0; i < ev.size(); ++i) EXPECT_EQ(ev[i]["seq"], static_cast<int>(i + 1));
    // The first loads race the analytics worker (real time); after them the order is fixed.
    auto names = Events();
    ASSERT_GE(names.size(), 3u);
    std::vector<std::string> head(names.begin(), names.begin() + 3), tail(names.begin() + 3, names.end());
    std::sort(head.begin(), head.end());
    EXPECT_EQ(head, (std::vector<std::string>{"analytics:init_firebase_successfully", "attribution:af_inters_api_called",
                                              "attribution:af_rewarded_api_called"}));
    // Both ads leave the same trail: eligible, displayed, impression, revenue, then the load that
    // replaces the used ad.
    EXPECT_EQ(tail, (std::vector<std::string>{
        "attribution:af_inters_ad_eligible", "attribution:af_inters_displayed",
        "analytics:ad_impression", "ad_revenue:house",
        "attribution:af_inters_api_called",
        "attribution:af_rewarded_ad_eligible", "attribution:af_rewarded_ad_displayed",
        "analytics:ad_impression", "ad_revenue:house",
        "attribution:af_rewarded_api_called"}));
}

}  // namespace
