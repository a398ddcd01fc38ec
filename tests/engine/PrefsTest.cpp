#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

using namespace eng;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir_ = enginetest::TempDir("prefs");
        file_ = dir_ + "/prefs.sqlite3";
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
    std::string dir_, file_;
};

TEST_F(PrefsTest, WritesAreVisibleAfterClosingAndReopening) {
    const std::string tricky = "it's \"quoted\"'); DROP TABLE prefs; --";
    {
        Prefs p(file_);
        p.SetInt("gem", 40);
        p.SetInt("gem", 55);   // overwrite
        p.SetInt("neg", -7);
        p.SetString("userName", "Mai Linh");
        p.SetString(tricky, tricky);
        p.SetString("empty", "");
        p.SetInt("gone", 1);
        p.DeleteKey("gone");
    }
    Prefs p(file_);
    EXPECT_FALSE(p.WasRecovered());
    EXPECT_EQ(p.GetInt("gem", 0), 55);
    EXPECT_EQ(p.GetInt("neg", 0), -7);
    EXPECT_EQ(p.GetString("userName", "Player"), "Mai Linh");
    EXPECT_EQ(p.GetString(tricky), tricky);
    EXPECT_TRUE(p.HasKey("empty"));
    EXPECT_EQ(p.GetString("empty", "x"), "");
    EXPECT_FALSE(p.HasKey("gone"));
    EXPECT_EQ(p.GetInt("gone", 9), 9);
    // The other type, or a missing key, gives the default.
    EXPECT_EQ(p.GetInt("userName", 3), 3);
    EXPECT_EQ(p.GetString("gem", "d"), "d");
}

TEST_F(PrefsTest, StoresIntegersAsIntegerAndStringsAsTextAndIsDurableWithoutSave) {
    {
        Prefs p(file_);
        p.SetInt("a", 12);
        p.SetString("b", "12");
        // No Save(): a second connection sees the committed rows (write-through).
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2(file_.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value) FROM prefs ORDER BY key", -1, &st, nullptr), SQLITE_OK);
        std::vector<std::string> rows;
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + ":" +
                           reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
        sqlite3_finalize(st);
        sqlite3_stmt* jm = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &jm, nullptr);
        ASSERT_EQ(sqlite3_step(jm), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(jm, 0)), "wal");
        sqlite3_finalize(jm);
        sqlite3_close(db);
        EXPECT_EQ(rows, (std::vector<std::string>{"a:integer", "b:text"}));
    }
}

struct CorruptCase {
    const char* label;
    std::string content;
};

class CorruptStore : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStore, IsMovedAsideKeptAndTheStoreStartsEmpty) {
    { std::ofstream(file_, std::ios::binary) << GetParam().content; }
    LogCapture cap;
    {
        Prefs p(file_);
        EXPECT_TRUE(p.WasRecovered());
        EXPECT_FALSE(p.HasKey("gem"));
        p.SetInt("gem", 3);
        EXPECT_EQ(p.GetInt("gem", 0), 3);
    }
    auto aside = AsideFiles();
    ASSERT_EQ(aside.size(), 1u) << GetParam().label;
    std::ifstream in(aside[0], std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, GetParam().content) << "the unreadable file is kept as it was";
    int warnings = 0;
    for (auto& l : cap.Lines())
        if (l.find("prefs") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
    EXPECT_EQ(Prefs(file_).GetInt("gem", 0), 3) << "the new store is a real file";
}

INSTANTIATE_TEST_SUITE_P(Files, CorruptStore, ::testing::Values(
    CorruptCase{"text", "this is not a database at all, just some words\n"},
    CorruptCase{"damaged header", std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PrefsTest, GameStillStartsOnACorruptStore) {
    { std::ofstream(file_) << "garbage garbage garbage"; }
    eng::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = dir_;
    cfg.contentRoots = {FW_CONTENT_DIR};
    eng::Engine engine(cfg);
    EXPECT_TRUE(engine.prefs().WasRecovered());
    engine.prefs().SetString("userName", "A");
    engine.Step();
    EXPECT_EQ(engine.prefs().GetString("userName"), "A");
    EXPECT_EQ(AsideFiles().size(), 1u);
}

}  // namespace
