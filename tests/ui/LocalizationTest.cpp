// The text table, language changes and the labels that follow them.
#include "core/Configs.h"
#include "core/DataCenter.h"
#include "platform/engine/Text.h"
#include "ui/Language.h"
#include "ui/LanguagePopup.h"
#include "UiFixture.h"

namespace {

using fw::Localization;
using uitest::UiFixture;

nlohmann::json Label(int textId, bool active = true) {
    return {{"type", "Language"}, {"name", "label"}, {"textId", textId}, {"active", active}};
}

class LocalizationTest : public UiFixture {};

TEST_F(LocalizationTest, LookupInCurrentLanguageAndEmptyBeyondTheTable) {
    EXPECT_EQ(Localization::GetStr(70), "Settings");
    // SetLanguageId alone is enough for lookups, since GetStr goes by the current language at the
    // call; updating labels is ChangeLanguage's part.
    fw::UserData::SetLanguageId(fw::Configs::RUSSIAN);
    EXPECT_EQ(Localization::GetStr(70), "Настройки");
    // The size is the first id past the end, so together with size + 100 and -1 the checks cover
    // both sides of the table.
    const int size = static_cast<int>(Localization::Instance()->langArr.languageData.size());
    EXPECT_EQ(Localization::GetStr(size), "");
    EXPECT_EQ(Localization::GetStr(size + 100), "");
    EXPECT_EQ(Localization::GetStr(-1), "");
}

// Id 3 grows the table to four entries, and id 0 then fills a gap already there. Gap entries hold
// five empty strings and their own index as textId, so they can be indexed by language like real
// ones.
TEST_F(LocalizationTest, FilesMergeByTextIdWithEmptyGaps) {
    Localization::LanguageList table;
    Localization::Merge(table, nlohmann::json::parse(
        R"({"languageData":[{"textId":3,"stringData":["c","c","c","c","c"]}]})"));
    Localization::Merge(table, nlohmann::json::parse(
        R"({"languageData":[{"textId":0,"stringData":["a","a","a","a","a"]}]})"));
    ASSERT_EQ(table.languageData.size(), 4u);
    EXPECT_EQ(table.languageData[0].stringData[2], "a");
    EXPECT_EQ(table.languageData[1].stringData, std::vector<std::string>(5, ""));
    EXPECT_EQ(table.languageData[2].textId, 2);
    EXPECT_EQ(table.languageData[3].stringData[4], "c");
}

TEST_F(LocalizationTest, LabelsFollowALanguageChangeVisibleHiddenAndLater) {
    auto* visible = BuildAs<fw::Language>(Label(73));
    auto* hidden = BuildAs<fw::Language>(Label(73, false));
    EXPECT_EQ(visible->GetText(), "Language");

    Localization::ChangeLanguage(fw::Configs::VIETNAMESE);
    EXPECT_EQ(visible->GetText(), "Ngôn ngữ");
    // The hidden label is read after it is activated, so what counts is the text it has once it
    // becomes visible.
    hidden->SetActive(true);
    EXPECT_EQ(hidden->GetText(), "Ngôn ngữ");
    auto* later = BuildAs<fw::Language>(Label(73));
    EXPECT_EQ(later->GetText(), "Ngôn ngữ");
    // The change is also written to the prefs, under the key that RestartTest presets.
    EXPECT_EQ(Engine().prefs().GetInt("languageId", 0), fw::Configs::VIETNAMESE);
}

TEST_F(LocalizationTest, ADestroyedLabelIsNoLongerCalled) {
    auto* gone = BuildAs<fw::Language>(Label(73));
    // The count is compared relative to this value because other listeners may be registered; the
    // destroyed label must account for a drop of exactly one.
    const int before = fw::LanguageEvent::ListenerCount(Localization::CHANGE_LANG);
    gone->DestroyImmediate();
    Localization::ChangeLanguage(fw::Configs::CHINESE);   // must not touch the freed label
    EXPECT_EQ(fw::LanguageEvent::ListenerCount(Localization::CHANGE_LANG), before - 1);
}

TEST_F(LocalizationTest, ChoosingTheCurrentLanguageDoesNothing) {
    auto* ui = Ui();
    ui->ShowLanguagePopup();
    Advance(0.4);
    auto* popup = ui->GetLanguagePopup();
    // An unchanged number of effects shows that the ignored press makes no sound either.
    const size_t effects = eng::Audio::Get().EffectsPlayed().size();
    popup->OnClickLanguageBtn(fw::Configs::ENGLISH);
    Advance(0.4);
    EXPECT_TRUE(popup->ActiveSelf());
    EXPECT_TRUE(popup->IsAllowClick());
    EXPECT_EQ(eng::Audio::Get().EffectsPlayed().size(), effects);

    // The same handler does act for another language: the id is stored at the press, and the popup
    // is gone 0.4 s later.
    popup->OnClickLanguageBtn(fw::Configs::INDIAN);
    EXPECT_EQ(fw::UserData::GetLanguageId(), fw::Configs::INDIAN);
    Advance(0.4);
    EXPECT_FALSE(popup->ActiveSelf());
}

// The audience comments, the opponents' names, the default player name and the stand-in ads'
// texts all follow the language; none of them stays English in another language.
TEST_F(LocalizationTest, TablesDefaultNameAndAdTextsFollowTheLanguage) {
    auto* dc = fw::DataCenter::Instance();
    auto* user = fw::UserData::Instance();
    // Copies, not references: ChangeLanguage changes the contents of these tables, and a reference
    // would end up compared with itself.
    const std::vector<std::string> english = dc->_commentData;
    const std::vector<std::string> englishNames = dc->_botName;
    EXPECT_EQ(Localization::ShownPlayerName(), "Player");
    EXPECT_EQ(Localization::GetStr(360), "Reward in {n}");

    Localization::ChangeLanguage(fw::Configs::RUSSIAN);
    ASSERT_EQ(dc->_commentData.size(), english.size());
    for (size_t i = 0; i < english.size(); ++i) EXPECT_NE(dc->_commentData[i], english[i]) << english[i];
    EXPECT_EQ(dc->_commentData[0], "Вау, какой потрясающий образ!");
    EXPECT_EQ(dc->_botName[19], "Аня Петрова");
    EXPECT_EQ(Localization::ShownPlayerName(), "Игрок");
    EXPECT_EQ(user->UserName(), "Player");   // only the shown name changes
    for (int id = 353; id <= 361; ++id) EXPECT_NE(Localization::GetStr(id), "") << id;

    // A name the player entered is shown as it is; translation applies to the default name.
    user->SetUserName("Mia");
    EXPECT_EQ(Localization::ShownPlayerName(), "Mia");
    Localization::ChangeLanguage(fw::Configs::ENGLISH);
    EXPECT_EQ(dc->_commentData, english);
    EXPECT_EQ(dc->_botName, englishNames);
}

class RestartTest : public UiFixture {
protected:
    // Set in the constructor because gtest runs it before SetUp: the prefs have to be in place
    // before the test calls Boot itself.
    RestartTest() { bootOnSetUp = false; }
};

TEST_F(RestartTest, LabelsShowTheStoredLanguageAfterARestart) {
    PresetPrefs([](eng::Prefs& p) { p.SetInt("languageId", fw::Configs::INDIAN); });
    Boot();
    fw::UserData::Instance();
    fw::LanguageEvent::Instance();
    // This label is built before the call to Localization::Instance below, so it has to pick up
    // its text in the stored language afterwards; one frame of 1/30 s is allowed for it.
    auto* early = BuildAs<fw::Language>(Label(71));   // made before the table is announced
    fw::Localization::Instance();
    Advance(1.0 / 30);
    EXPECT_EQ(early->GetText(), "संगीत");
}

}  // namespace
