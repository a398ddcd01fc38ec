// Pictures of every popup of the UI framework in each of the five languages, for looking at them:
//   FW_SHOT_DIR=/tmp/shots ./test_ui --gtest_also_run_disabled_tests --gtest_filter='*Tour*'
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

#include "core/Configs.h"
#include "platform/engine/Engine.h"
#include "ui/ProfilePopup.h"
#include "ui/ToggleSetting.h"
#include "UiFixture.h"

namespace {

class ScreenshotTour : public uitest::UiFixture {};

// The DISABLED_ prefix keeps gtest from running this unless asked to, so a normal test run does
// not need FW_SHOT_DIR.
TEST_F(ScreenshotTour, DISABLED_EveryPopupInEveryLanguage) {
    const char* dir = std::getenv("FW_SHOT_DIR");
    ASSERT_NE(dir, nullptr) << "set FW_SHOT_DIR";
    std::filesystem::create_directories(dir);
    auto* user = fw::UserData::Instance();
    user->SetUserName("Mia");
    user->SetNumWatches(12);
    user->SetNumWin(9);
    user->SetNumLose(3);
    fw::UserData::SetHeart(1250);
    Build({{"type", "Image"}, {"name", "backdrop"}, {"anchorMin", {0, 0}}, {"anchorMax", {1, 1}},
           {"size", {0, 0}}, {"sprite", "Backgrounds/home"}});
    auto* ui = Ui();
    auto* toggle = eng::Layouts::InstantiateAs<fw::ToggleSetting>("Prefabs/ToggleSetting", Engine().SceneRoot());
    // The lambdas call GetStr when they run, after ChangeLanguage; a text looked up while this
    // list is built would stay in the first language.
    const std::vector<std::pair<std::string, std::function<void()>>> shots = {
        {"setting", [&] { ui->ShowSettingPopup(); }},
        {"rating", [&] { ui->ShowRatingPopup(); }},
        {"confirm", [&] { ui->ShowConfirmPopup(fw::Localization::GetStr(39), nullptr, nullptr); }},
        {"profile", [&] { ui->ShowProfilePopup(); }},
        {"avatar", [&] { ui->ShowAvatarPopup(); }},
        {"language", [&] { ui->ShowLanguagePopup(); }},
        {"toast", [&] { ui->ShowToast(fw::Localization::GetStr(44)); }},
        {"toggle", [&] { toggle->OnClickSetting(); }},
    };
    // Indexed by language id below, so the order must match the ids in Configs.
    const char* suffix[] = {"_en", "_vi", "_zh", "_ru", "_hi"};
    for (int lang : {fw::Configs::ENGLISH, fw::Configs::VIETNAMESE, fw::Configs::CHINESE, fw::Configs::RUSSIAN,
                     fw::Configs::INDIAN}) {
        fw::Localization::ChangeLanguage(lang);
        for (const auto& [name, open] : shots) {
            open();
            // 0.5 s is past the 0.4 s in which popups finish opening, so they are pictured at
            // rest; the toast is caught earlier in its 2 s life.
            Advance(name == "toast" ? 0.3 : 0.5);
            const std::string file = std::string(dir) + "/" + name + suffix[lang] + ".png";
            EXPECT_TRUE(Engine().Screenshot().SavePng(file)) << file;
            // Popups are hidden directly, with no closing animation. The toggle panel sits under
            // the scene root, outside this layer, and is closed by its own press.
            for (const auto& c : ui->PopupParent()->Children()) c->SetActive(false);
            if (toggle->SettingState()) toggle->OnClickSetting();
            // Lets the panel slide out and the toast end its 2 s, so that neither shows in the
            // next picture.
            Advance(2.0);
        }
    }
}

}  // namespace
