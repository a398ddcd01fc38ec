/*
 * Tests the mediation layer below the ads manager: initialisation, load retries, the callbacks of
 * interstitial and rewarded ads, impression reporting and the texts on the ad. The SDK's behaviour
 * is driven by ads.json, which Start() writes from adsJson, so a test sets that string first.
 * Interstitials are requested straight from the mediation manager, past the pacing and the skipped
 * first request, while rewarded ads go through the ads manager. Results are read from SDK
 * counters, callback counts and events.jsonl.
 */
#include "ServicesFixture.h"
#include "platform/engine/Text.h"

using servicestest::ServicesTest;

namespace {

class Mediation : public ServicesTest {};

TEST_F(Mediation, InitialisesWithPrivacyAndTheBuildsKeyAndLoadsOnce) {
    Start();
    auto* sdk = iron->Sdk();
    EXPECT_TRUE(sdk->Initialized());
    EXPECT_EQ(sdk->AppKey(), fw::IronSourceManager::APP_KEY);
    EXPECT_FALSE(sdk->AppKey().empty());
    EXPECT_TRUE(sdk->Consent());
    EXPECT_EQ(sdk->MetaData("do_not_sell"), "false");
    EXPECT_EQ(sdk->MetaData("is_child_directed"), "false");
    // Comparing with a filled optional tells an explicit false apart from a value that was never
    // set.
    EXPECT_EQ(sdk->Privacy().userConsent, std::optional<bool>(true));
    EXPECT_EQ(sdk->Privacy().doNotSell, std::optional<bool>(false));
    EXPECT_EQ(sdk->Privacy().ageRestrictedUser, std::optional<bool>(false));
    EXPECT_EQ(sdk->InterstitialLoads(), 1);
    // Start() has already begun loading; a second call must not ask for another ad, so the load
    // count stays at 1.
    iron->StartAdLoading();
    Advance(1);
    EXPECT_EQ(sdk->InterstitialLoads(), 1);
    EXPECT_TRUE(InterReady());
}

TEST_F(Mediation, LoadFailuresBackOffExponentiallyUpTo64Seconds) {
    // Eight failures mean nine loads: the first attempt and eight retries, the last of which
    // succeeds.
    adsJson = R"({"interstitial_load_failures": 8, "load_seconds": 0})";
    Start();
    auto* sdk = iron->Sdk();
    std::vector<int64_t> loadFrames;
    int seen = sdk->InterstitialLoads();
    loadFrames.push_back(Engine().time().FrameCount());
    // The waits add up to 254 s, so the limit of 400 s at 60 frames a second leaves room and still
    // ends the loop if retries stop.
    while (loadFrames.size() < 9 && Engine().time().FrameCount() < 60 * 400) {
        Engine().Step();
        if (sdk->InterstitialLoads() != seen) {
            seen = sdk->InterstitialLoads();
            loadFrames.push_back(Engine().time().FrameCount());
        }
    }
    ASSERT_EQ(loadFrames.size(), 9u);
    // Each failure is reported a frame after its load, then the retry waits 2^min(6, n) s.
    std::vector<int> expected = {2, 4, 8, 16, 32, 64, 64, 64};
    // The first gap, for example, is 120 frames of waiting plus one for the report. The tolerance
    // of 1.5 frames absorbs rounding to whole frames.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR((loadFrames[i + 1] - loadFrames[i]) / 60.0, expected[i] + 1.0 / 60, 1.5 / 60) << "retry " << i + 1;
    // The ninth load was only just counted; its success arrives one frame later.
    Engine().Step();
    EXPECT_TRUE(InterReady());
    // Without the reset, the next single failure would wait the full 64 s instead of 2.
    EXPECT_EQ(iron->AdInterRetryAttempt(), 0) << "a successful load resets the count";
}

TEST_F(Mediation, BannerWithoutFillIsRetriedWithAGrowingDelayOneLineATry) {
    adsJson = R"({"banner_fill": false, "load_seconds": 0})";
    // Capturing starts before Start() so that the first failed load is counted too.
    eng::LogCapture log;
    Start();
    Advance(10);
    // Loads at 0 s, then after 2 and 4 more seconds; the next waits 8.
    EXPECT_EQ(iron->Sdk()->BannerLoads(), 3);
    int failures = 0;
    // The comparison adds 1 for each matching line, so a failure logged twice would push the total
    // above the three loads.
    for (const auto& line : log.Lines()) failures += line.find("BannerOnAdLoadFailed") != std::string::npos;
    EXPECT_EQ(failures, 3);
}

TEST_F(Mediation, InterstitialNotReadyRunsTheCallbackAtOnceWithoutALoad) {
    // A 30 s load keeps the interstitial unready for the whole test.
    adsJson = R"({"load_seconds": 30})";
    Start();
    int calls = 0;
    iron->ShowInterstitial([&] { ++calls; }, true);
    EXPECT_EQ(calls, 1);
    // The overlay was asked for, but it must not open when no ad can follow it.
    EXPECT_FALSE(gm->IsAdsReadyShown());
    EXPECT_EQ(iron->Sdk()->InterstitialLoads(), 1);
    EXPECT_FALSE(iron->_isShowingAds);
}

TEST_F(Mediation, LifetimeCountStopsAt15WithEventsAt5_10_15) {
    // Ads close by themselves after 2 s, so the 2.2 s advance in the loop covers a whole showing
    // without a tap.
    adsJson = R"({"load_seconds": 0.1, "auto_close_seconds": 2})";
    Start();
    // One round more than the cap, to prove that the stored count stays at 15 while the general
    // displayed event still fires a 16th time.
    for (int i = 0; i < 16; ++i) {
        // Each showing uses up the loaded ad, so every round waits for the replacement.
        ASSERT_TRUE(StepUntil([&] { return InterReady(); })) << i;
        iron->ShowInterstitial(nullptr, false);
        Advance(2.2);
    }
    EXPECT_EQ(fw::UserData::Instance()->InterDisplayTime(), 15);
    EXPECT_EQ(CountEvent("attribution:af_inters_displayed"), 16);
    for (const char* e : {"attribution:af_inters_displayed_5_times", "attribution:af_inters_displayed_10_times",
                          "attribution:af_inters_displayed_15_times"})
        EXPECT_EQ(CountEvent(e), 1) << e;
    EXPECT_EQ(CountEvent("attribution:af_inters_displayed_16_times"), 0);
}

struct RewardCase {
    const char* label;
    const char* order;
    double watchSeconds;
    int success, failure;
};

class Rewarded : public ServicesTest, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(Rewarded, TheFirstEndEventDecidesWhichCallbackRunsOnce) {
    const auto& c = GetParam();
    // The raw string ends just after the opening quote of the value; the order, the closing quote
    // and the brace are appended to it.
    adsJson = std::string(R"({"load_seconds": 0.2, "rewarded_order": ")") + c.order + "\"}";
    Start();
    Advance(0.5);
    int success = 0, failure = 0;
    ads->ShowRewardAds([&] { ++success; }, [&] { ++failure; });
    ASSERT_TRUE(AdOnScreen());
    EXPECT_TRUE(iron->_isShowingAds);
    // 5.2 s runs past the 5 s countdown, 2.0 s does not; the close tap that follows therefore
    // comes with or without a reward.
    Advance(c.watchSeconds);
    ASSERT_TRUE(TapClose());
    Advance(1);
    // In each case exactly one of the two counts is 1, so a late second event must not trigger the
    // other callback.
    EXPECT_EQ(success, c.success) << c.label;
    EXPECT_EQ(failure, c.failure) << c.label;
    EXPECT_EQ(CountEvent("attribution:af_rewarded_ad_eligible"), 1);
    EXPECT_EQ(CountEvent("attribution:af_rewarded_ad_displayed"), 1);
    // Even the shortest case has about 0.5 + 2.0 + 1 = 3.5 s on the timer; a restart at the close
    // would leave only about 1 s.
    EXPECT_EQ(ads->TimeInter() > 1.f, true) << "rewarded ads do not touch the interval";
}

// In the second case the countdown is watched to the end, yet the close event arrives first and
// settles the result as a failure; the reward that follows is ignored.
INSTANTIATE_TEST_SUITE_P(Orders, Rewarded, ::testing::Values(
    RewardCase{"rewarded then closed", "rewarded_first", 5.2, 1, 0},
    RewardCase{"closed then rewarded", "closed_first", 5.2, 0, 1},
    RewardCase{"closed before the countdown ends", "rewarded_first", 2.0, 0, 1}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(Mediation, RewardedUnavailableFailsAtOnce) {
    adsJson = R"({"rewarded_fill": false, "load_seconds": 0.1})";
    Start();
    Advance(1);
    int success = 0, failure = 0;
    ads->ShowRewardAds([&] { ++success; }, [&] { ++failure; });
    // No frame runs after the request, so the failure callback must have been called from within
    // it.
    EXPECT_EQ(failure, 1);
    EXPECT_EQ(success, 0);
    EXPECT_FALSE(iron->_isShowingAds);
}

TEST_F(Mediation, ImpressionsReachAnalyticsAndAttributionAndAMissingRevenueIsZeroWithAWarning) {
    adsJson = R"({"load_seconds": 0.1, "impression_revenue": null, "auto_close_seconds": 2.5})";
    Start();
    ASSERT_TRUE(WaitReady());
    ASSERT_TRUE(StepUntil([&] { return InterReady(); }));
    // Capturing begins only now, so the warning found below belongs to this showing and not to
    // startup.
    eng::LogCapture cap;
    iron->ShowInterstitial(nullptr, false);
    Advance(0.1);
    EXPECT_TRUE(cap.Contains("has no revenue"));
    nlohmann::json impression, revenue;
    for (auto& e : EventObjects()) {
        if (e["name"] == "ad_impression") impression = e;
        if (e["service"] == "ad_revenue") revenue = e;
    }
    ASSERT_FALSE(impression.is_null());
    ASSERT_FALSE(revenue.is_null());
    // The parameters in their fixed order, as the line holds them.
    std::ifstream in(DataDir() + "/events.jsonl");
    // The raw text is searched because nlohmann::json sorts object keys when parsing, which would
    // hide the order in which they were written.
    std::string line, impressionLine;
    while (std::getline(in, line))
        if (line.find("\"ad_impression\"") != std::string::npos) impressionLine = line;
    EXPECT_NE(impressionLine.find(
                  R"("params":{"ad_platform":"ironSource","ad_source":"house","ad_unit_name":"Fernwhistle House","ad_format":"interstitial","currency":"USD","value":0.0})"),
              std::string::npos)
        << impressionLine;
    // A missing revenue is written as the number 0.0, so readers of the event file need not handle
    // null.
    EXPECT_EQ(revenue["params"]["revenue"], 0.0);
    EXPECT_EQ(revenue["params"]["currency"], "USD");
    EXPECT_EQ(revenue["params"]["mediation_network"], "ironsource");
    EXPECT_EQ(revenue["params"]["ad_unit"], "1001");
}

TEST_F(Mediation, UnreadableAdsFileWarnsOnceAndUsesTheDefaults) {
    adsJson = "{ this is not json";
    // Must exist before Start(), since the warning about the file appears during boot or the first
    // frame.
    eng::LogCapture cap;
    Start();
    int warnings = 0;
    for (auto& l : cap.Lines())
        if (l.find("ads.json") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    // With the file unusable, both kinds of ad must still load from default settings within 1.5 s.
    Advance(1.5);
    EXPECT_TRUE(InterReady());
    EXPECT_TRUE(iron->Sdk()->IsRewardedVideoAvailable());
}

}  // namespace

namespace {

TEST_F(Mediation, ASecondInterstitialWhileOneIsComingCallsBackAtOnceAndBothCallbacksRun) {
    Start();
    Advance(1);
    int first = 0, second = 0;
    iron->ShowInterstitial([&] { ++first; }, true);
    Advance(0.3);   // the overlay is still fading in
    iron->ShowInterstitial([&] { ++second; }, true);
    // The later request does not queue for an ad of its own; its callback runs inside the call.
    EXPECT_EQ(second, 1);
    // 0.9 s after the first request the overlay has given way to the ad, so the next call tests
    // the other busy state, an ad already on screen.
    Advance(0.6);
    ASSERT_TRUE(AdOnScreen());
    iron->ShowInterstitial([&] { ++second; }, false);
    EXPECT_EQ(second, 2);
    Advance(2.1);
    ASSERT_TRUE(TapClose());
    Advance(0.1);
    // The first callback survived both later requests: they neither replaced it nor made it run
    // early or twice.
    EXPECT_EQ(first, 1);
}

}  // namespace

// The ad shows the texts its source gives at the moment it opens, the countdown's "{n}" filled in.
TEST_F(Mediation, AnAdShowsTheTextsOfItsSource) {
    // The text source is static and would carry over into later tests. The destructor clears it
    // even when a failed ASSERT leaves the test early.
    struct ResetSource {
        ~ResetSource() { fw::IronSourceManager::SetAdTextSource(nullptr); }
    } reset;
    fw::IronSourceManager::SetAdTextSource([] {
        sdk::AdTexts t;
        t.rewardedTitle = "Смотрите и получите награду";
        t.countdown = "Награда через {n}";
        return t;
    });
    Start();
    Advance(0.5);
    ads->ShowRewardAds([] {}, [] {});
    ASSERT_TRUE(AdOnScreen());
    auto* title = Engine().OverlayRoot().FindAs<eng::Text>("adTitle");
    auto* count = Engine().OverlayRoot().FindAs<eng::Text>("adCountdown");
    // Guards the pointers, since a name that is not found would otherwise be dereferenced below.
    ASSERT_TRUE(title && count);
    EXPECT_EQ(title->GetText(), "Смотрите и получите награду");
    Advance(1.5);
    // 5 s minus 1.5 s leaves 3.5 s, and the countdown shows started seconds, so it reads 4.
    EXPECT_EQ(count->GetText(), "Награда через 4");
    ASSERT_TRUE(TapClose());
}
