// Profile, avatar chooser, settings, the sliding settings panel and rating.
#include "core/DataCenter.h"
#include "core/EventManager.h"
#include "platform/engine/Image.h"
#include "platform/engine/InputField.h"
#include "platform/engine/Text.h"
#include "services/AdsManager.h"
#include "services/FirebaseData.h"
#include "ui/AvatarBtn.h"
#include "ui/AvatarPopup.h"
#include "ui/ProfilePopup.h"
#include "ui/RatingPopup.h"
#include "ui/SettingButton.h"
#include "ui/SettingPopup.h"
#include "ui/Star.h"
#include "ui/ToggleSetting.h"
#include "UiFixture.h"

namespace {

using uitest::UiFixture;

class ProfileTest : public UiFixture {};

// The share of wins is rounded to the nearest whole number, halves upward: 1 of 8 is 12.5 and
// shows 13, 199 of 200 is 99.5 and shows 100, 1 of 200 is 0.5 and shows 1. No matches at all must
// give 0 rather than a division by zero.
TEST_F(ProfileTest, WinPercentage) {
    struct Case { int win, lose; const char* shown; };
    const Case cases[] = {{0, 0, "0"}, {0, 9, "0"}, {7, 0, "100"}, {1, 1, "50"},
                          {1, 2, "33"}, {2, 1, "67"}, {1, 7, "13"}, {199, 1, "100"}, {1, 199, "1"}};
    for (const auto& c : cases) {
        EXPECT_EQ(fw::ProfilePopup::WinPercentText(c.win, c.lose), c.shown) << c.win << "/" << c.lose;
    }
}

TEST_F(ProfileTest, OpeningShowsTheStoredStatistics) {
    auto* user = fw::UserData::Instance();
    fw::UserData::SetHeart(1250);
    user->SetNumWatches(12);
    user->SetNumWin(9);
    user->SetNumLose(3);
    user->SetUserName("Mia");
    Ui()->ShowProfilePopup();
    auto* p = Ui()->GetProfilePopup();
    EXPECT_EQ(p->TotalLike()->GetText(), "1250");
    EXPECT_EQ(p->MatchesInfo()->GetText(), "12");
    EXPECT_EQ(p->WinInfo()->GetText(), "9");
    EXPECT_EQ(p->BestInfo()->GetText(), "9");
    // 9 wins out of 9 + 3 matches make 75.
    EXPECT_EQ(p->WinpercentInfo()->GetText(), "75");
    EXPECT_EQ(p->InputName()->Value(), "Mia");
}

TEST_F(ProfileTest, NameEditing) {
    auto* user = fw::UserData::Instance();
    user->SetUserName("Mia");
    Ui()->ShowProfilePopup();
    auto* p = Ui()->GetProfilePopup();
    auto* field = p->InputName();

    // An empty name is refused: the field goes back to the stored name and the store keeps it.
    field->SetValue("");
    p->ChangeName();
    EXPECT_EQ(field->Value(), "Mia");
    EXPECT_EQ(user->UserName(), "Mia");

    field->SetValue("Zoë Ana");
    p->ChangeName();
    EXPECT_EQ(user->UserName(), "Zoë Ana");

    // Typing control characters and broken UTF-8 never reaches the store; 16 characters at most.
    field->SetValue("");
    // \x01 is a control character, \xff cannot occur in UTF-8, and \xc3 is the lead byte of a
    // two-byte character. The \xa9 in the next call would complete it to "é", so "Liz" also shows
    // that a half character is not carried over between calls.
    field->TypeText("Li\x01z\xff\xc3");
    field->TypeText("\xa9\n");
    p->ChangeName();
    EXPECT_EQ(user->UserName(), "Liz");
    field->SetValue("");
    // The limit counts characters, not bytes: 21 are cut to 16, which is 32 bytes.
    field->TypeText("ééééééééééééééééééééé");   // 21 two-byte characters
    p->ChangeName();
    EXPECT_EQ(user->UserName(), std::string("éééééééééééééééé"));
}

TEST_F(ProfileTest, AvatarButtonsAreBuiltOnceAndTheirMarksFollowTheChoice) {
    auto* ui = Ui();
    const int avatars = static_cast<int>(fw::DataCenter::Instance()->_listAvatar.size());
    ASSERT_GT(avatars, 3);
    ui->ShowProfilePopup();
    Advance(0.4);
    ui->ShowAvatarPopup();
    Advance(0.4);
    auto* content = ui->GetAvatarPopup()->Content();
    ASSERT_EQ(content->ChildCount(), avatars);
    auto button = [&](int i) { return dynamic_cast<fw::AvatarBtn*>(content->Child(i)); };
    // Lists the positions of the visible ticks; comparing with {3} thus checks that button 3 is
    // marked and that the others are not.
    auto ticked = [&] {
        std::vector<int> on;
        for (int i = 0; i < content->ChildCount(); ++i) if (button(i)->Tick()->ActiveSelf()) on.push_back(i);
        return on;
    };
    EXPECT_EQ(ticked(), std::vector<int>{0});

    button(3)->OnClickAvatarBtn();
    EXPECT_EQ(fw::UserData::Instance()->CurrentAvatarIndex(), 3);
    EXPECT_EQ(ticked(), std::vector<int>{3});
    const auto* chosen = fw::DataCenter::Instance()->_listAvatar[3];
    // The profile popup was opened earlier and is not shown again, so the choice itself must
    // update its picture.
    EXPECT_EQ(ui->GetAvatarPopup()->CurrentProfileAvatar()->GetSprite(), chosen);
    EXPECT_EQ(ui->GetProfilePopup()->CurrentProfileAvatar()->GetSprite(), chosen);

    const size_t effects = eng::Audio::Get().EffectsPlayed().size();
    button(3)->OnClickAvatarBtn();   // already chosen: nothing
    EXPECT_EQ(eng::Audio::Get().EffectsPlayed().size(), effects);
    EXPECT_EQ(ticked(), std::vector<int>{3});

    // Reopening must reuse the buttons: building them a second time would change ChildCount.
    ui->GetAvatarPopup()->OnClickBack();
    Advance(0.4);
    ui->ShowAvatarPopup();
    Advance(0.4);
    EXPECT_EQ(content->ChildCount(), avatars);
    EXPECT_EQ(ticked(), std::vector<int>{3});
}

class SettingsTest : public UiFixture {};

// The setting flips before the click sound is decided. Switching off therefore finds sound already
// off and stays silent, while switching on finds it on and clicks once. Icon 0 is the off picture,
// icon 1 the on picture.
TEST_F(SettingsTest, SwitchingSoundOffPlaysNoClickAndOnPlaysOne) {
    auto* user = fw::UserData::Instance();
    user->SetIsSound(true);
    Ui()->ShowSettingPopup();
    Advance(0.4);
    fw::SettingButton* sound = Ui()->GetSettingPopup()->ListBtn().at(1);
    ASSERT_EQ(sound->state, fw::Configs::SOUND);

    const int before = ClicksPlayed();
    sound->OnClickBtn();
    EXPECT_FALSE(user->IsSound());
    EXPECT_TRUE(sound->Icon(0)->ActiveSelf());
    EXPECT_FALSE(sound->Icon(1)->ActiveSelf());
    EXPECT_EQ(ClicksPlayed(), before);

    sound->OnClickBtn();
    EXPECT_TRUE(user->IsSound());
    EXPECT_TRUE(sound->Icon(1)->ActiveSelf());
    EXPECT_EQ(ClicksPlayed(), before + 1);
}

TEST_F(SettingsTest, SwitchingMusicStopsAndRestartsTheMusic) {
    auto* user = fw::UserData::Instance();
    user->SetIsMusic(true);
    Ui()->ShowSettingPopup();
    fw::SettingButton* music = Ui()->GetSettingPopup()->ListBtn().at(0);
    // No time is advanced between the press and the checks: the setting and the music change
    // within the call.
    music->OnClickBtn();
    EXPECT_FALSE(user->IsMusic());
    EXPECT_FALSE(eng::Audio::Get().MusicPlaying());
    music->OnClickBtn();
    EXPECT_TRUE(user->IsMusic());
    EXPECT_TRUE(eng::Audio::Get().MusicPlaying());
}

TEST_F(SettingsTest, TogglePanelIgnoresAPressWhileSliding) {
    auto* t = eng::Layouts::InstantiateAs<fw::ToggleSetting>("Prefabs/ToggleSetting", Engine().SceneRoot());
    EXPECT_FALSE(t->SettingState());
    EXPECT_FALSE(t->LayoutSetting()->ActiveSelf());
    EXPECT_FLOAT_EQ(t->LayoutSetting()->LocalPosition().x, fw::ToggleSetting::CLOSED_X);

    t->OnClickSetting();
    EXPECT_TRUE(t->SettingState());
    EXPECT_TRUE(t->Mask()->ActiveSelf());
    // A slide lasts longer than 0.2 s and is over by 0.45 s, so the next two calls fall in the
    // middle of it and leave the state alone.
    Advance(0.2);
    t->OnClickSetting();           // still sliding in
    t->ChangeSettingState(true);   // a forced close waits too
    EXPECT_TRUE(t->SettingState());
    Advance(0.25);
    EXPECT_FLOAT_EQ(t->LayoutSetting()->LocalPosition().x, 0.f);

    // Closing flips the state and hides the mask at the press; the panel itself is inactive once
    // its slide is over.
    t->OnClickSetting();
    EXPECT_FALSE(t->SettingState());
    EXPECT_FALSE(t->Mask()->ActiveSelf());
    Advance(0.45);
    EXPECT_FALSE(t->LayoutSetting()->ActiveSelf());
    EXPECT_TRUE(t->EnableToggleSetting());

    // Touching outside an open panel closes it the same way.
    t->OnClickSetting();
    // Waits out the slide, since a press during it would be ignored.
    Advance(0.45);
    t->OnClickMask();
    EXPECT_FALSE(t->SettingState());
}

class RatingTest : public UiFixture {};

TEST_F(RatingTest, StarsLightUpToTheChosenOneAndClose) {
    auto* ui = Ui();
    ui->ShowRatingPopup();
    Advance(0.4);
    auto* popup = ui->GetRatingPopup();
    const auto& stars = popup->ListStars();
    ASSERT_EQ(stars.size(), 5u);
    for (auto* s : stars) EXPECT_FALSE(s->Lit());
    stars[3]->OnClickStar();   // four stars
    // StarIndex counts from 1: list position 3 is star 4, so stars 1 to 4 light up and star 5
    // stays dark.
    for (auto* s : stars) EXPECT_EQ(s->Lit(), s->StarIndex() <= 4);
    EXPECT_TRUE(Engine().OpenedUrls().empty());
    Advance(0.4);
    EXPECT_FALSE(popup->ActiveSelf());

    ui->ShowRatingPopup();
    // Checked with no time advanced, so the stars are cleared on showing and not by the animation.
    for (auto* s : stars) EXPECT_FALSE(s->Lit());   // set-up unlights them
}

TEST_F(RatingTest, FiveStarsOpenTheStorePageOnce) {
    auto* ui = Ui();
    ui->ShowRatingPopup();
    Advance(0.4);
    ui->GetRatingPopup()->ListStars().at(4)->OnClickStar();
    ui->GetRatingPopup()->ListStars().at(4)->OnClickStar();   // a double tap opens the page once
    ASSERT_EQ(Engine().OpenedUrls().size(), 1u);
    EXPECT_EQ(Engine().OpenedUrls()[0], "market://details?id=com.tallowmere.fernwhistle");
}

TEST_F(RatingTest, FiveStarsThenAReturnToTheAppShowsNoInterstitial) {
    auto* ads = fw::AdsManager::Instance();
    // With the launch's focus out of the way, the loss and gain below count as a return to the
    // app.
    Engine().NotifyFocus(true);   // the launch itself
    Ui()->ShowRatingPopup();
    Advance(0.4);
    Ui()->GetRatingPopup()->ListStars().at(4)->OnClickStar();
    // The press sets this flag and the next return uses it up, so one return is spared and no
    // more.
    EXPECT_TRUE(ads->_isRating);

    eng::LogCapture log;
    Engine().NotifyFocus(false);   // off to the store
    Engine().NotifyFocus(true);
    EXPECT_FALSE(log.Contains("Show ads resume"));
    EXPECT_FALSE(ads->_isRating);
    // Applies where resume ads are switched on. The same capture held no such line before, so the
    // one found must come from this second return.
    if (fw::FirebaseData::IsResumeAds()) {
        Engine().NotifyFocus(false);   // the next return is paced as usual
        Engine().NotifyFocus(true);
        EXPECT_TRUE(log.Contains("Show ads resume"));
    }
}

}  // namespace
