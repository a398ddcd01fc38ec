#include <filesystem>
#include <fstream>

#include "support/GameFixture.h"

namespace {

// The whole game boots on a store file that is not a database: the file is kept aside, the game
// starts with defaults and writes a fresh store.
class CorruptStoreGame : public fwtest::GameFixture {
protected:
    CorruptStoreGame() { bootOnSetUp = false; }
};

TEST_F(CorruptStoreGame, StartsWithDefaultsAndKeepsTheOldFile) {
    { std::ofstream(DataDir() + "/prefs.sqlite3") << "definitely not sqlite"; }
    Boot();
    Advance(1.0);
    EXPECT_EQ(Engine().CurrentScene(), "Load");
    EXPECT_TRUE(Prefs().WasRecovered());
    EXPECT_EQ(Prefs().GetInt("gem", -1), -1);
    Prefs().SetInt("gem", 7);
    int aside = 0;
    for (auto& e : std::filesystem::directory_iterator(DataDir()))
        if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) ++aside;
    EXPECT_EQ(aside, 1);
    Shutdown();
    eng::Prefs reopened(DataDir() + "/prefs.sqlite3");
    EXPECT_FALSE(reopened.WasRecovered());
    EXPECT_EQ(reopened.GetInt("gem", 0), 7);
}

}  // namespace
