/*
 * Simulates an ad service inside the game: loads are timers, ads are nodes on the engine's overlay
 * root, and results reach the game as queued listener calls. A driver node calls Tick, which runs
 * the due timers, advances the ad on screen and then delivers the queued events. A finished load
 * sets a ready flag, a show builds the overlay and sets showing_, and CloseAd clears that and
 * queues the closing events. showing_ admits one full-screen ad at a time, while the banner runs
 * on its own loaded and wanted flags.
 */
#include "platform/ads/MediationSdk.h"

#include <cmath>
#include <filesystem>

#include "platform/engine/Button.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Text.h"
#include "platform/engine/Time.h"

namespace sdk {

namespace {

constexpr double kInterCloseAfter = 2.0;   // the interstitial's close button appears after this
constexpr double kRewardSeconds = 5.0;     // the rewarded ad's countdown
constexpr double kInitSeconds = 0.2;

// Pumps the SDK once a frame (real time: ads ignore the game's time scale).
class Driver : public eng::Node {
public:
    Driver(MediationSdk& sdk) : eng::Node("MediationSdkDriver"), sdk_(sdk) {}
    void Update(float) override { sdk_.Tick(eng::Time::Get().UnscaledDeltaTime()); }

private:
    MediationSdk& sdk_;
};

// The result can be null, which is why the banner icon and the logo are added only after a test.
const eng::Sprite* Sprite(const char* path) { return eng::Resources::Get().TryLoadSprite(path); }

// The countdown text with its "{n}" replaced by the seconds left.
std::string Countdown(std::string pattern, int seconds) {
    // Replaces the first "{n}" only, and a pattern without one comes back unchanged: "Reward in
    // {n}" with 5 gives "Reward in 5".
    size_t at = pattern.find("{n}");
    if (at != std::string::npos) pattern.replace(at, 3, std::to_string(seconds));
    return pattern;
}

eng::Text* Label(eng::Node& parent, const char* name, const std::string& text, int size, eng::Color color, bool bold) {
    auto* t = parent.AddChild(std::make_unique<eng::Text>(name));
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColor(color);
    t->SetBold(bold);
    t->SetShrinkToFit(true);
    return t;
}

}  // namespace

AdsBehaviour AdsBehaviour::Load(const std::string& dataDir) {
    AdsBehaviour b;
    std::string file = dataDir + "/ads.json";
    // With an error code, exists reports a failed lookup as false instead of throwing, so it
    // counts as a missing file.
    std::error_code ec;
    if (dataDir.empty() || !std::filesystem::exists(file, ec)) return b;
    try {
        nlohmann::json j = eng::Resources::ParseJsonFile(file);
        if (!j.is_object()) throw eng::ContentError(file, "not an object");
        // Stays untouched as the source of defaults, so a key absent from the file falls back on
        // its own.
        AdsBehaviour d;
        b.interstitialFill = j.value("interstitial_fill", d.interstitialFill);
        b.rewardedFill = j.value("rewarded_fill", d.rewardedFill);
        b.bannerFill = j.value("banner_fill", d.bannerFill);
        using eng::Resources;
        b.interstitialLoadFailures = static_cast<int>(
            Resources::NumberIn(j, file, "interstitial_load_failures", d.interstitialLoadFailures, 0, 1000));
        std::string order = j.value("rewarded_order", std::string("rewarded_first"));
        if (order != "rewarded_first" && order != "closed_first")
            throw eng::ContentError(file, "rewarded_order must be rewarded_first or closed_first");
        b.closedFirst = order == "closed_first";
        b.rewardedShowFails = j.value("rewarded_show_fails", d.rewardedShowFails);
        b.loadSeconds = Resources::NumberIn(j, file, "load_seconds", d.loadSeconds, 0, 3600);
        if (j.contains("impression_revenue")) {
            // Three cases: no key keeps the default revenue, null removes it, and a number
            // replaces it.
            if (j["impression_revenue"].is_null()) b.impressionRevenue.reset();
            else b.impressionRevenue = Resources::NumberIn(j, file, "impression_revenue", 0, 0, 1000);
        }
        b.autoCloseSeconds = Resources::NumberIn(j, file, "auto_close_seconds", d.autoCloseSeconds, 0, 3600);
    } catch (const std::exception& e) {
        eng::Log::Warn(std::string("ads: cannot read ads.json (") + e.what() + "); using the default ad behaviour");
        // Returns a fresh object because b may be half filled by now: with banner_fill false
        // followed by an unknown rewarded_order, the banner still fills.
        return AdsBehaviour{};
    }
    return b;
}

MediationSdk::MediationSdk(eng::Engine& engine, const std::string& dataDir)
    : engine_(engine), dataDir_(dataDir), behaviour_(AdsBehaviour::Load(dataDir)) {
    EnsureDriver();
}

void MediationSdk::EnsureDriver() {
    // Adds a driver only when the reference is empty, so the repeated calls from Queue and After
    // do not put two drivers on one clock.
    if (!driver_) driver_ = engine_.OverlayRoot().AddChild(std::make_unique<Driver>(*this));
}

MediationSdk::~MediationSdk() {
    // The driver refers to this object and the ad and banner handlers capture it, so their nodes
    // must go before it does.
    for (auto* ref : {&ad_, &banner_, &driver_})
        if (eng::Node* n = ref->Get()) n->DestroyImmediate();
}

void MediationSdk::ValidateIntegration() { eng::Log::Debug("MediationSdk: integration validated (stand-in)"); }
void MediationSdk::SetConsent(bool consent) { consent_ = consent; }

void MediationSdk::SetMetaData(const std::string& key, const std::string& value) {
    // Keeps keys unique by overwriting in place, so the first match in MetaData is the only one.
    for (auto& kv : meta_)
        if (kv.first == key) {
            kv.second = value;
            return;
        }
    meta_.emplace_back(key, value);
}

std::string MediationSdk::MetaData(const std::string& key) const {
    for (const auto& kv : meta_)
        if (kv.first == key) return kv.second;
    // An unset key reads the same as one set to an empty string.
    return "";
}

void MediationSdk::Init(const std::string& appKey) {
    if (appKey.empty()) eng::Log::Warn("MediationSdk: initialised without an application key");
    appKey_ = appKey;
    initialized_ = true;
    // The count is taken from the behaviour only here, so a later SetBehaviour does not change it.
    // With 2, the next two loads to finish fail and the third goes by interstitialFill.
    failuresLeft_ = behaviour_.interstitialLoadFailures;
    // The timer only queues the event, and Tick drains the queue after the timers, so it goes out
    // in that same Tick. listener_ is read at delivery, so a listener set after Init but before
    // then still hears it.
    After(kInitSeconds, [this] { Queue([this] { if (listener_.onInitCompleted) listener_.onInitCompleted(); }); });
    ScheduleRewardedReload();
}

void MediationSdk::ShouldTrackNetworkState(bool track) { trackNetwork_ = track; }
void MediationSdk::OnApplicationPause(bool paused) { paused_ = paused; }

void MediationSdk::ScheduleRewardedReload() {
    After(behaviour_.loadSeconds, [this] {
        // The availability test keeps a second pending reload from announcing the same ad twice.
        // Without fill the timer ends here and does not repeat, so turning fill on later has no
        // effect until another reload is scheduled.
        if (!behaviour_.rewardedFill || rewardedAvailable_) return;
        rewardedAvailable_ = true;
        AdInfo info{"house", "rewarded_video"};
        Queue([this, info] { if (listener_.onRewardedAvailable) listener_.onRewardedAvailable(info); });
    });
}

void MediationSdk::LoadInterstitial() {
    // Holds one interstitial at a time: a call while one is loading or waiting is dropped, with no
    // event and no count.
    if (interLoading_ || interReady_) return;
    interLoading_ = true;
    ++interLoads_;
    After(behaviour_.loadSeconds, [this] {
        interLoading_ = false;
        AdError err;
        // Forced failures are used up before the fill setting is looked at, so 510 comes before
        // 509 when both apply.
        if (failuresLeft_ > 0) {
            --failuresLeft_;
            err = {510, "Load failed (stand-in network error)"};
        } else if (!behaviour_.interstitialFill) {
            err = {509, "No ads to show"};
        } else {
            interReady_ = true;
            AdInfo info{"house", "interstitial"};
            Queue([this, info] { if (listener_.onInterstitialReady) listener_.onInterstitialReady(info); });
            return;
        }
        Queue([this, err] { if (listener_.onInterstitialLoadFailed) listener_.onInterstitialLoadFailed(err); });
    });
}

void MediationSdk::ShowInterstitial() {
    AdInfo info{"house", "interstitial"};
    // An ad on screen decides the error code first (1036), then a missing load (509). A refused
    // show leaves interReady_ alone, so a loaded ad can still be shown later.
    if (!interReady_ || showing_ != Showing::None) {
        AdError err{showing_ != Showing::None ? 1036 : 509, showing_ != Showing::None ? "An ad is already showing" : "No ads to show"};
        Queue([this, err, info] { if (listener_.onInterstitialShowFailed) listener_.onInterstitialShowFailed(err, info); });
        return;
    }
    // Spent at the show, not at the close, so the game can load the next interstitial while this
    // one is up. No reload is scheduled here; the game has to ask for it.
    interReady_ = false;
    showing_ = Showing::Interstitial;
    shownFor_ = 0;
    BuildAd(false);
    Queue([this, info] { if (listener_.onInterstitialOpened) listener_.onInterstitialOpened(info); });
    Queue([this, info] { if (listener_.onInterstitialShowSucceeded) listener_.onInterstitialShowSucceeded(info); });
    ImpressionFor("interstitial");
}

void MediationSdk::ShowRewardedVideo() {
    AdInfo info{"house", "rewarded_video"};
    if (!rewardedAvailable_ || showing_ != Showing::None || behaviour_.rewardedShowFails) {
        AdError err{showing_ != Showing::None ? 1036 : 509, showing_ != Showing::None ? "An ad is already showing" : "No ads to show"};
        // With an ad available and nothing showing, only rewardedShowFails can have led here. The
        // ad stays available, so another try gives 520 again while that setting is on.
        if (rewardedAvailable_ && showing_ == Showing::None) err = {520, "Show failed (stand-in player error)"};
        Queue([this, err, info] { if (listener_.onRewardedShowFailed) listener_.onRewardedShowFailed(err, info); });
        return;
    }
    // rewardedAvailable_ stays true until CloseAd; meanwhile showing_ is what refuses a second
    // show.
    showing_ = Showing::Rewarded;
    shownFor_ = 0;
    BuildAd(true);
    Queue([this, info] { if (listener_.onRewardedOpened) listener_.onRewardedOpened(info); });
    ImpressionFor("rewarded_video");
}

void MediationSdk::ImpressionFor(const std::string& adUnit) {
    ImpressionData d;
    // Has no value when ads.json gives null, so a listener must test it before reading.
    d.revenue = behaviour_.impressionRevenue;
    d.adNetwork = "house";
    d.instanceName = "Fernwhistle House";
    d.instanceId = adUnit == "interstitial" ? "1001" : adUnit == "rewarded_video" ? "1002" : "1003";
    d.adUnit = adUnit;
    d.placement = adUnit == "rewarded_video" ? "DefaultRewardedVideo" : "DefaultInterstitial";
    Queue([this, d] { if (listener_.onImpressionDataReady) listener_.onImpressionDataReady(d); });
}

void MediationSdk::CloseAd() {
    if (showing_ == Showing::None) return;
    // The small tolerance absorbs rounding in the summed frame times. The limit holds for
    // auto-close too: with auto_close_seconds at 1, Tick tries from 1 s on, but the ad goes only
    // at 2 s.
    if (showing_ == Showing::Interstitial && shownFor_ + 1e-6 < kInterCloseAfter) return;
    bool rewarded = showing_ == Showing::Rewarded;
    // A rewarded ad may close at any moment but earns only from 5 s, so auto_close_seconds at 3
    // ends it without a reward.
    bool earned = rewarded && shownFor_ + 1e-6 >= kRewardSeconds;
    showing_ = Showing::None;
    // This can run from the close button inside the overlay itself, hence Destroy and not
    // DestroyImmediate. ad_ is emptied at once so that Tick and the next BuildAd see no old ad.
    if (eng::Node* n = ad_.Get()) n->Destroy();
    ad_ = nullptr;
    if (!rewarded) {
        AdInfo info{"house", "interstitial"};
        Queue([this, info] { if (listener_.onInterstitialClosed) listener_.onInterstitialClosed(info); });
        return;
    }
    AdInfo info{"house", "rewarded_video"};
    auto closed = [this, info] { if (listener_.onRewardedClosed) listener_.onRewardedClosed(info); };
    auto reward = [this, info] { if (listener_.onRewardedRewarded) listener_.onRewardedRewarded(Placement{}, info); };
    // Both events land in the same batch, in either order, so a listener must not take "closed"
    // alone to mean that no reward is coming.
    if (earned && behaviour_.closedFirst) {
        Queue(closed);
        Queue(reward);
    } else if (earned) {
        Queue(reward);
        Queue(closed);
    } else {
        Queue(closed);
    }
    // Has to be cleared before the reload timer fires, since that timer does nothing while the
    // flag is set.
    rewardedAvailable_ = false;
    Queue([this] { if (listener_.onRewardedUnavailable) listener_.onRewardedUnavailable(); });
    ScheduleRewardedReload();
}

// The size and position are not used: DisplayBanner sets the strip's place and height itself.
void MediationSdk::LoadBanner(BannerSize, BannerPosition) {
    ++bannerLoads_;
    After(behaviour_.loadSeconds, [this] {
        AdInfo info{"house", "banner"};
        if (!behaviour_.bannerFill) {
            AdError err{606, "No banner fill"};
            Queue([this, err] { if (listener_.onBannerLoadFailed) listener_.onBannerLoadFailed(err); });
            return;
        }
        bannerLoaded_ = true;
        Queue([this, info] { if (listener_.onBannerLoaded) listener_.onBannerLoaded(info); });
        // A DisplayBanner call made during the load only recorded the wish, and the strip appears
        // here. A HideBanner in between withdraws it.
        if (bannerWanted_) DisplayBanner();
    });
}

void MediationSdk::DisplayBanner() {
    bannerWanted_ = true;
    if (!bannerLoaded_) return;   // shown as soon as it loads
    eng::Node* b = banner_.Get();
    // The strip is built once and kept while hidden, so later calls only reactivate it and the
    // impression is reported once per built strip.
    if (!b) {
        auto strip = std::make_unique<eng::Image>("AdBanner");
        strip->SetAnchors({0, 1}, {1, 1});
        strip->SetInSafeArea(true);   // below a notch
        strip->SetPivot({0.5f, 1});
        strip->SetSizeDelta({0, 150});
        strip->SetAnchoredPosition({0, 0});
        strip->SetColor(eng::Color::FromHex("#fff4f8f2"));
        strip->RegisterHandler("AdBanner.OnClickBanner", [this] { ClickBanner(); });
        auto* btn = strip->AddChild(std::make_unique<eng::Button>("bannerBtn"));
        btn->SetAnchors({0, 0}, {1, 1});
        btn->SetSizeDelta({0, 0});
        // Fully transparent: the button covers the strip to take the taps while the strip's own
        // colour shows through.
        btn->SetColor(eng::Color{1, 1, 1, 0});
        btn->SetHandler("AdBanner.OnClickBanner");
        if (const eng::Sprite* icon = Sprite("UI/app_icon")) {
            auto* img = strip->AddChild(std::make_unique<eng::Image>("bannerIcon"));
            img->SetSprite(icon);
            img->SetAnchors({0, 0.5f}, {0, 0.5f});
            img->SetPivot({0, 0.5f});
            img->SetAnchoredPosition({24, 0});
            img->SetSize({110, 110});
            img->SetPreserveAspect(true);
            // The icon lies over the button, so it must let taps pass through to it.
            img->SetRaycastTarget(false);
        }
        auto* t = Label(*strip, "bannerText", texts_.banner, 44,
                        eng::Color::FromHex("#7a3b69"), true);
        t->SetAnchors({0, 0}, {1, 1});
        // Clears the icon, which ends at 24 + 110 = 134 on the left, and the tag, which takes 80 +
        // 10 = 90 on the right.
        t->SetOffsets({160, 10}, {-90, -10});
        t->SetWrap(false);   // one line in every language: a long one is set smaller
        t->SetShrinkToFit(true);
        auto* tag = Label(*strip, "bannerTag", texts_.tag, 28, eng::Color::FromHex("#b08aa6"), false);
        tag->SetAnchors({1, 1}, {1, 1});
        tag->SetPivot({1, 1});
        tag->SetSize({80, 40});
        tag->SetAnchoredPosition({-10, -6});
        b = engine_.OverlayRoot().AddChild(std::move(strip));
        banner_ = b;
        ImpressionFor("banner");
    }
    b->SetActive(true);
    if (eng::Node* a = ad_.Get()) a->SetAsLastSibling();   // a full-screen ad stays on top
}

void MediationSdk::SetTexts(const AdTexts& t) {
    texts_ = t;
    // A built banner is updated even while hidden. A full-screen ad keeps the texts it was built
    // with, except the countdown line, which Tick rewrites from texts_.
    if (eng::Node* b = banner_.Get()) {
        if (auto* text = b->FindAs<eng::Text>("bannerText")) text->SetText(texts_.banner);
        if (auto* tag = b->FindAs<eng::Text>("bannerTag")) tag->SetText(texts_.tag);
    }
}

void MediationSdk::HideBanner() {
    // Also stops a load still under way from bringing the banner up when it ends.
    bannerWanted_ = false;
    if (eng::Node* b = banner_.Get()) b->SetActive(false);
}

bool MediationSdk::BannerVisible() const {
    eng::Node* b = banner_.Get();
    return b && b->ActiveSelf();
}

void MediationSdk::ClickBanner() {
    AdInfo info{"house", "banner"};
    Queue([this, info] { if (listener_.onBannerClicked) listener_.onBannerClicked(info); });
    Queue([this, info] { if (listener_.onBannerLeftApplication) listener_.onBannerLeftApplication(info); });
}

void MediationSdk::BuildAd(bool rewarded) {
    // Keeps a single overlay; after a normal CloseAd the reference is already empty and nothing
    // happens here.
    if (eng::Node* old = ad_.Get()) old->DestroyImmediate();
    auto root = std::make_unique<eng::Image>("AdOverlay");
    root->SetAnchors({0, 0}, {1, 1});
    root->SetSizeDelta({0, 0});
    root->SetColor(eng::Color::FromHex("#2a1838f0"));   // blocks every tap on the game below
    root->RegisterHandler("AdOverlay.OnClickClose", [this] { CloseAd(); });

    auto* panel = root->AddChild(std::make_unique<eng::Image>("adPanel"));
    panel->SetSprite(Sprite("UI/panel"));
    panel->SetSlice(40);
    panel->SetColor(eng::Color::FromHex("#fff6fa"));
    panel->SetSize({900, 1300});
    if (const eng::Sprite* logo = Sprite("UI/title_logo")) {
        auto* img = panel->AddChild(std::make_unique<eng::Image>("adLogo"));
        img->SetSprite(logo);
        img->SetPreserveAspect(true);
        img->SetSize({700, 420});
        img->SetAnchoredPosition({0, 300});
        img->SetRaycastTarget(false);
    }
    auto* title = Label(*panel, "adTitle", rewarded ? texts_.rewardedTitle : texts_.interstitialTitle, 72,
                        eng::Color::FromHex("#7a3b69"), true);
    title->SetSize({800, 120});
    title->SetAnchoredPosition({0, 0});
    auto* body = Label(*panel, "adBody", texts_.body, 46,
                       eng::Color::FromHex("#5b4a63"), false);
    body->SetSize({780, 200});
    body->SetAnchoredPosition({0, -170});
    // A call to action, for the look of it: only the close button ends the ad.
    auto* cta = panel->AddChild(std::make_unique<eng::Image>("adCta"));
    cta->SetSprite(Sprite("UI/btn_green"));
    cta->SetSlice(40);
    cta->SetSize({520, 150});
    cta->SetAnchoredPosition({0, -460});
    cta->SetRaycastTarget(false);
    auto* ctaText = Label(*cta, "adCtaText", texts_.cta, 56, eng::Color{1, 1, 1, 1}, true);
    ctaText->SetSize({460, 120});
    if (rewarded) {
        // Moves the button 60 units down to make room for the countdown above it.
        cta->SetAnchoredPosition({0, -520});
        // The starting 5 has to agree with kRewardSeconds; Tick replaces the text from the next
        // update on.
        auto* count = Label(*panel, "adCountdown", Countdown(texts_.countdown, 5), 56, eng::Color::FromHex("#e0528f"), true);
        count->SetSize({700, 100});
        count->SetAnchoredPosition({0, -340});
    }
    auto* tag = Label(*root, "adTag", texts_.tag, 34, eng::Color::FromHex("#d8c6e0"), false);
    tag->SetAnchors({0, 1}, {0, 1});
    tag->SetInSafeArea(true);
    tag->SetPivot({0, 1});
    tag->SetSize({120, 60});
    tag->SetAnchoredPosition({30, -30});

    auto* close = root->AddChild(std::make_unique<eng::Button>("adCloseBtn"));
    close->SetSprite(Sprite("UI/btn_close"));
    close->SetAnchors({1, 1}, {1, 1});
    close->SetInSafeArea(true);
    close->SetPivot({1, 1});
    close->SetSize({130, 130});
    close->SetAnchoredPosition({-30, -30});
    close->SetHandler("AdOverlay.OnClickClose");
    close->SetActive(rewarded);   // the interstitial's close appears after 2 s

    ad_ = engine_.OverlayRoot().AddChild(std::move(root));
}

void MediationSdk::Tick(float realDt) {
    clock_ += realDt;
    // Timers due now (those they add wait for a later frame).
    std::vector<Timer> due;
    // Due timers are moved out before any of them runs, because a callback that calls After would
    // grow timers_ under this iterator. Those due in one frame run in the order they were added,
    // not by due time.
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->at <= clock_ + 1e-6) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& t : due) t.fn();

    if (showing_ != Showing::None) {
        shownFor_ += realDt;
        if (eng::Node* ad = ad_.Get()) {
            // The same test as in CloseAd, so the button appears in the first frame in which a
            // close is accepted.
            if (showing_ == Showing::Interstitial && shownFor_ + 1e-6 >= kInterCloseAfter)
                if (eng::Node* c = ad->Find("adCloseBtn")) c->SetActive(true);
            if (showing_ == Showing::Rewarded)
                if (auto* c = ad->FindAs<eng::Text>("adCountdown")) {
                    // Rounds up, so 0.3 s in, 4.7 s left reads 5, and at 4 s it reads 1. The
                    // tolerance matches the one in CloseAd, so the earned text appears just when
                    // closing would give the reward.
                    int left = static_cast<int>(std::ceil(kRewardSeconds - shownFor_ - 1e-6));
                    c->SetText(left > 0 ? Countdown(texts_.countdown, left) : texts_.earned);
                }
        }
        // Zero turns this off. It runs before the batch below is taken, so the closing events go
        // out in this same Tick.
        if (behaviour_.autoCloseSeconds > 0 && shownFor_ + 1e-6 >= behaviour_.autoCloseSeconds) CloseAd();
    }

    // Deliver queued events; handlers may queue more, delivered next frame.
    std::deque<std::function<void()>> batch;
    // Swapping also keeps a handler's push from invalidating the iterators of the loop below.
    batch.swap(events_);
    for (auto& e : batch) e();
}

}  // namespace sdk
