#include "PlatformFixture.h"
#include "platform/engine/Automation.h"
#include "platform/engine/Layouts.h"
#include "platform/engine/Text.h"

using namespace eng;
using platformtest::PlatformTest;

// The test screen of five languages, a picture and a button, drawn headless and saved through the
// automation protocol into the build folder for a look by eye.
TEST_F(PlatformTest, FiveLanguageScreenDrawsThroughAutomation) {
    int plays = 0;
    Scene().RegisterHandler("FiveLanguages.OnPlay", [&] { ++plays; });
    Node* screen = Layouts::Instantiate("layouts/FiveLanguages", Scene());
    Automation bot(E());
    ASSERT_EQ(bot.Execute("advance 0.1")["ok"], true);
    std::string file = std::string(FW_BINARY_DIR) + "/five_languages.png";
    auto reply = bot.Execute("screenshot " + file);
    ASSERT_EQ(reply["ok"], true) << reply.dump();
    RgbImage img;
    ASSERT_TRUE(RgbImage::LoadPng(file, img));
    EXPECT_EQ(img.width, 540);
    // Every line fits its rect when wrapped.
    for (const char* id : {"en", "vi", "zh", "ru", "hi"}) {
        auto* t = screen->FindAs<Text>(id);
        ASSERT_NE(t, nullptr);
        EXPECT_LE(t->PreferredSize().y, t->RectSize().y) << id;
    }
    EXPECT_EQ(bot.Execute("tap FiveLanguages.OnPlay")["ok"], true);
    EXPECT_EQ(plays, 1);
}
