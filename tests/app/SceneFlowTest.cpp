// Boot and scene flow through the whole game: play → curtain → "Main", the music rules of the
// main view, the sound switches, the ad-ready overlay and the notifications.
#include <gtest/gtest.h>

#include "app/LoadingScreen.h"
#include "app/MainView.h"
#include "core/EventManager.h"
#include "core/SFXManager.h"
#include "core/UserData.h"
#include "platform/device/Device.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Image.h"
#include "platform/engine/Resources.h"
#include "services/IronSourceManager.h"
#include "support/GameFixture.h"
#include "ui/GameManager.h"

using fw::Configs;

namespace {

// Audio reports clips by name, while the tests know resource paths. Clip() loads the path and
// returns the loaded clip's name, so both sides of a comparison are in the same form.
class SceneFlowTest : public fwtest::GameFixture {
protected:
    std::string Clip(const char* path) { return eng::Resources::Get().LoadClip(path)->name; }
    eng::Audio& Audio() { return Engine().audio(); }
};

TEST_F(SceneFlowTest, BootSetsFrameRateAndKeepsManagersAcrossTheSceneChange) {
    EXPECT_EQ(Engine().TargetFrameRate(), 60);
    EXPECT_FALSE(Engine().MultiTouch());
    // These pointers are taken before the scene change and compared after it, which tells a
    // surviving manager from a new one created in its place.
    fw::GameManager* gm = fw::GameManager::Instance();
    fw::UserData* user = fw::UserData::Instance();
    ASSERT_NE(gm, nullptr);
    EXPECT_FALSE(gm->IsAdsReadyShown());
    EXPECT_FLOAT_EQ(gm->GetCanvasWidth(), 1080.f);
    EXPECT_FLOAT_EQ(gm->GetCanvasHeight(), 1920.f);
    GoToMain();
    EXPECT_EQ(fw::GameManager::Instance(), gm);
    EXPECT_EQ(fw::UserData::Instance(), user);
    ASSERT_NE(fw::MainView::Instance(), nullptr);
    EXPECT_EQ(Audio().CurrentMusic(), Clip("Music/home"));
    // The persistent canvas follows the main scene's camera until a photo borrows it.
    eng::Node* mainCamera = gm->GetCamera();
    ASSERT_NE(mainCamera, nullptr);
    EXPECT_EQ(mainCamera->Name(), "mainCamera");
    // SetCamera hands the canvas to the capture camera, and SetMainCamera must give it back. The
    // last check compares against the pointer saved before the swap.
    gm->SetCamera(fw::MainView::Instance()->CaptureCamera());
    fw::MainView::Instance()->SetMainCamera();
    EXPECT_EQ(gm->GetCamera(), mainCamera);
}

TEST_F(SceneFlowTest, PlayPressedTwiceLoadsMainOnce) {
    auto* loading = Engine().SceneRoot().FindAs<fw::LoadingScreen>("LoadingScreen");
    ASSERT_NE(loading, nullptr);
    // The play button pulses out to 1.3 and back.
    eng::Node* frame = loading->Find("playFrame");
    ASSERT_NE(frame, nullptr);
    // One pulse takes a second: the scale peaks after 0.5 s and is back at 1 after another 0.5 s.
    // The 0.02 tolerance allows for not landing exactly on the peak.
    Advance(0.5);
    EXPECT_NEAR(frame->LocalScale().x, 1.3f, 0.02f);
    Advance(0.5);
    EXPECT_NEAR(frame->LocalScale().x, 1.0f, 0.02f);
    // Boot may already have loaded scenes and played effects, so the checks count from these
    // baselines and not from zero.
    const int loadsBefore = Engine().SceneLoads();
    const size_t effectsBefore = Audio().EffectsPlayed().size();
    // No time passes between the two clicks, so the second arrives before the transition has
    // advanced. A single new effect shows that it was ignored at once, not merely that its scene
    // load was dropped later.
    loading->OnClickPlay();
    loading->OnClickPlay();
    EXPECT_EQ(Audio().EffectsPlayed().size(), effectsBefore + 1);
    Advance(2.0);
    EXPECT_EQ(Engine().CurrentScene(), "Main");
    EXPECT_EQ(Engine().SceneLoads(), loadsBefore + 1);
}

TEST_F(SceneFlowTest, BannerStaysOffOnTheLoadingScreenAndShowsAfterPlay) {
    auto* ads = fw::IronSourceManager::Instance();
    ASSERT_NE(ads, nullptr);
    // Without this wait the check below would prove little, since a banner that has not loaded is
    // invisible anyway.
    Advance(2.0);   // the first banner has loaded by now
    EXPECT_FALSE(ads->Sdk()->BannerVisible());
    GoToMain();
    Advance(1.0);
    EXPECT_TRUE(ads->Sdk()->BannerVisible());
}

TEST_F(SceneFlowTest, MusicFollowsTheViews) {
    GoToMain();
    fw::MainView& view = *fw::MainView::Instance();
    const std::string home = Clip("Music/home"), battle = Clip("Music/battle");

    // Dress-up and back keep the home music running, without a restart.
    int starts = Audio().MusicStarts();
    view.ShowDressUp();
    // With false, ShowHome leaves the music alone, so finding the home clip afterwards also shows
    // that ShowDressUp did not replace it.
    view.ShowHome(false);
    EXPECT_EQ(Audio().CurrentMusic(), home);
    // The clip name alone cannot reveal a restart of the same clip; the start counter can.
    EXPECT_EQ(Audio().MusicStarts(), starts);
    EXPECT_EQ(view.MusicType(), Configs::MUSIC_TYPE::HOME_DRESS_UP);

    view.ShowBattle();
    EXPECT_EQ(Audio().CurrentMusic(), battle);
    EXPECT_EQ(view.MusicType(), Configs::MUSIC_TYPE::BATTLE);
    // Leaving the battle brings the home music back.
    view.ShowHome(true);
    EXPECT_EQ(Audio().CurrentMusic(), home);

    // ShowHome(false) keeps whatever plays.
    view.ShowBattle();
    view.ShowHome(false);
    EXPECT_EQ(Audio().CurrentMusic(), battle);
}

TEST_F(SceneFlowTest, SwitchedOffSoundAndMusicStaySilent) {
    fw::SFXManager& sfx = *fw::SFXManager::Instance();
    fw::UserData& user = *fw::UserData::Instance();
    user.SetIsSound(false);
    const size_t effects = Audio().EffectsPlayed().size();
    // Goes through every sound index at silent, quiet and full volume; with the switch off, not
    // one of these calls may add to the list of played effects.
    for (int i = 0; i < Configs::SOUND_COUNT; ++i) {
        for (float volume : {0.f, 0.25f, 1.f}) sfx.PlaySound(static_cast<Configs::SOUND_INDEX>(i), volume);
    }
    EXPECT_EQ(Audio().EffectsPlayed().size(), effects);
    // The counterpart to the loop above: the same call plays once the switch is on, so the earlier
    // silence came from the switch and not from a broken player.
    user.SetIsSound(true);
    sfx.PlaySound(Configs::WIN, 1.f);
    ASSERT_EQ(Audio().EffectsPlayed().size(), effects + 1);
    EXPECT_EQ(Audio().EffectsPlayed().back(), Clip("Sounds/win"));

    sfx.PlayMusic(Configs::MUSIC_TYPE::BATTLE);
    EXPECT_TRUE(Audio().MusicPlaying());
    // Music is switched off while the battle clip is playing, then another clip is requested. Only
    // the end state is checked, so the test does not say which of the two calls stops the battle
    // clip.
    user.SetIsMusic(false);
    sfx.PlayMusic(Configs::MUSIC_TYPE::HOME_DRESS_UP);
    EXPECT_FALSE(Audio().MusicPlaying());
}

TEST_F(SceneFlowTest, VibrationOnlyWhenSwitchedOn) {
    // The counter is static and outlives a single test, so it is cleared before counting.
    eng::Device::ResetVibrationCount();
    fw::UserData::Instance()->SetIsVibrate(false);
    fw::SFXManager::Instance()->Vibrate();
    EXPECT_EQ(eng::Device::VibrationCount(), 0);
    fw::UserData::Instance()->SetIsVibrate(true);
    fw::SFXManager::Instance()->Vibrate();
    EXPECT_EQ(eng::Device::VibrationCount(), 1);
}

TEST_F(SceneFlowTest, AdsReadyRestartDropsTheEarlierCallback) {
    fw::GameManager& gm = *fw::GameManager::Instance();
    // The logo is looked up under the persistent root, not the scene root, because the overlay
    // belongs to the part that survives scene changes.
    auto* logo = Engine().PersistentRoot().FindAs<eng::Image>("logoAdsReady");
    ASSERT_NE(logo, nullptr);
    int first = 0, second = 0;
    gm.ShowAdsReady([&] { ++first; });
    EXPECT_TRUE(gm.IsAdsReadyShown());
    // Stops partway through the fade, with the alpha already above 0.2 and the first callback
    // still pending, so that the next call has something to interrupt.
    Advance(0.4);
    EXPECT_GT(logo->Alpha(), 0.2f);
    gm.ShowAdsReady([&] { ++second; });
    Advance(0.1);
    EXPECT_LT(logo->Alpha(), 0.3f) << "the fade starts again from 0";
    // By now 1.1 s have passed since the restart, enough for the fade to finish and the second
    // callback to run once. The first would have been due as well, so a zero count means it was
    // dropped and not just delayed.
    Advance(1.0);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FLOAT_EQ(logo->Alpha(), 1.f);
    EXPECT_TRUE(gm.IsAdsReadyShown()) << "only HideAdsReady hides the overlay";
    gm.HideAdsReady();
    EXPECT_FALSE(gm.IsAdsReadyShown());

    // Hiding mid-fade drops the callback too; an empty callback is fine.
    gm.ShowAdsReady([&] { ++second; });
    gm.HideAdsReady();
    // This run also moves the clock past the moment when the hidden overlay's callback would have
    // fired, so second staying at 1 covers both cases.
    gm.ShowAdsReady({});
    Advance(1.0);
    EXPECT_EQ(second, 1);
}

TEST_F(SceneFlowTest, NotificationsReachLiveSubscribersInOrder) {
    fw::EventManager& events = *fw::EventManager::Instance();
    events.UpdateGem();   // no subscriber: nothing happens
    // Each handler appends its own letter, so the string records which handlers ran and in what
    // order.
    std::string calls;
    auto* owner = Engine().SceneRoot().AddChild(std::make_unique<eng::Node>("counter"));
    events.AddUpdateGem([&] { calls += "a"; });
    // This subscription is tied to the owner node, whereas the heart handler below is tied to the
    // id that AddUpdateHeart returns. The end of the test cancels one by each route.
    events.AddUpdateGem([&] { calls += "b"; }, owner);
    int heartId = events.AddUpdateHeart([&] { calls += "h"; });
    events.AddCheckTick([&] { calls += "t"; });
    events.UpdateGem();
    EXPECT_EQ(calls, "ab");
    events.UpdateHeart();
    events.CheckTickAvatarBtn();
    EXPECT_EQ(calls, "abht");
    // The node is destroyed on the spot, so the next notification needs no frame in between to see
    // that the owner has gone. The owner pointer must not be used after this.
    owner->DestroyImmediate();
    events.Remove(heartId);
    calls.clear();
    events.UpdateGem();
    events.UpdateHeart();
    EXPECT_EQ(calls, "a") << "a destroyed owner's handler and a removed one are not called";
}

}  // namespace
