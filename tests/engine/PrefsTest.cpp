/*
 * Exercises Prefs, a key-value store on SQLite, through reopened stores, grouped writes, damaged
 * files, unusable locations and values of the wrong type. Tests often open several Prefs in turn
 * on one path, so the inner blocks matter: their end closes a store before the next look at the
 * disk. Sudden death and lost privileges are played out in a forked child, and the parent then
 * judges what is left in the files. A damaged store is expected to be renamed beside the new one,
 * where AsideFiles finds it, while a healthy one that cannot be used has to keep its bytes.
 */
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <fstream>

#include "EngineFixture.h"
#include "platform/engine/Log.h"
#include "platform/engine/Prefs.h"

using namespace eng;

namespace {

// Gives a test its own folder and the path of a store in it. Nothing exists at file_ until the
// test puts it there, so a test can choose a store, garbage or a folder.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        dir_ = enginetest::MakeTempDir("prefs");
        file_ = dir_ + "/prefs.sqlite3";
    }
    void TearDown() override {
        std::error_code ec;
        // The error_code form does not throw on a file system error, so a failed cleanup cannot
        // fail the test.
        std::filesystem::remove_all(dir_, ec);
    }
    // Matches by prefix, as the name goes on after the hyphen; the plain store and its journal
    // files do not match.
    std::vector<std::string> AsideFiles() const {
        std::vector<std::string> out;
        for (auto& e : std::filesystem::directory_iterator(dir_))
            if (e.path().filename().string().rfind("prefs.sqlite3.corrupt-", 0) == 0) out.push_back(e.path().string());
        return out;
    }
    // Reads raw bytes, so two snapshots show whether anything at all was written. A file that
    // cannot be opened reads as an empty string.
    std::string Bytes(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }
    // A store holding gem 1234, closed cleanly.
    void WriteHealthyStore() const {
        // Leaving the function closes the store, and SQLite then folds its journal into the main
        // file. Bytes relies on this, as do the tests that put something at the journal's path.
        Prefs p(file_);
        p.SetInt("gem", 1234);
    }
    std::string dir_, file_;
};

// Runs `body` in a child process; its exit status (or 128 + the signal that ended it).
template <class F>
int InChild(F body) {
    // The child works on a copy of this process's memory: changes to variables and failed
    // expectations stay there, and just the files and the exit status come back.
    pid_t pid = fork();
    if (pid == 0) {
        body();
        // Ends the child without running the fixture's destructors or exit handlers; returning
        // instead would let a second process carry on with the remaining tests.
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child ended by SIGKILL, signal 9, gives 137, which cannot be mistaken for the small codes
    // used by the bodies.
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

TEST_F(PrefsTest, WritesAreVisibleAfterClosingAndReopening) {
    // Serves as key and as value: pasted unescaped into a statement, its quote would end the SQL
    // literal early.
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
        // Digits stored as a string must stay text; a column with integer affinity would turn them
        // into a number, which the typeof query below would show.
        p.SetString("b", "12");
        // No Save(): a second connection sees the committed rows (write-through).
        sqlite3* db = nullptr;
        // Opened while p is still open, and read-only, so the check itself cannot create or change
        // the store.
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
    // A std::string with its own length, because the damaged header contains a zero byte at which
    // a C string would end.
    std::string content;
};

class CorruptStore : public PrefsTest, public ::testing::WithParamInterface<CorruptCase> {};

TEST_P(CorruptStore, IsMovedAsideKeptAndTheStoreStartsEmpty) {
    { std::ofstream(file_, std::ios::binary) << GetParam().content; }
    // Starts before the store is opened, so the recovery warning is caught; exactly one line
    // naming prefs is allowed over the whole block.
    LogCapture cap;
    {
        Prefs p(file_);
        EXPECT_TRUE(p.WasRecovered());
        EXPECT_FALSE(p.HasKey("gem"));
        p.SetInt("gem", 3);
        EXPECT_EQ(p.GetInt("gem", 0), 3);
    }
    auto aside = AsideFiles();
    // Stops the test here if nothing was moved aside, as the next line reads the first entry.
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

// The second case begins like a real database: the explicit length 16 keeps the zero byte after
// the signature, and 4080 filler bytes bring it to 4096. It shows that recovery does not depend on
// the signature being wrong.
INSTANTIATE_TEST_SUITE_P(Files, CorruptStore, ::testing::Values(
    CorruptCase{"text", "this is not a database at all, just some words\n"},
    CorruptCase{"damaged header", std::string("SQLite format 3\0", 16) + std::string(4080, '\x5a')}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST_F(PrefsTest, GameStillStartsOnACorruptStore) {
    { std::ofstream(file_) << "garbage garbage garbage"; }
    eng::EngineConfig cfg;
    cfg.headless = true;
    // The engine keeps its store in the data folder, so it meets the garbage file just written
    // there.
    cfg.dataDir = dir_;
    cfg.contentRoots = {FW_CONTENT_DIR};
    eng::Engine engine(cfg);
    EXPECT_TRUE(engine.prefs().WasRecovered());
    engine.prefs().SetString("userName", "A");
    engine.Step();
    EXPECT_EQ(engine.prefs().GetString("userName"), "A");
    EXPECT_EQ(AsideFiles().size(), 1u);
}

TEST_F(PrefsTest, AKillInsideAGroupedActionLeavesNoneOfItsWrites) {
    WriteHealthyStore();
    const int status = InChild([&] {
        Prefs p(file_);
        p.Atomically([&] {
            p.SetInt("gem", 834);
            p.Atomically([&] { p.SetString("hairData", "111"); });   // nested: joins the outer commit
            // SIGKILL cannot be caught, so no destructor, commit or rollback runs in the child and
            // the transaction is simply abandoned.
            std::raise(SIGKILL);
        });
    });
    ASSERT_EQ(status, 128 + SIGKILL);
    Prefs p(file_);
    EXPECT_EQ(p.GetInt("gem", 0), 1234);
    // Had the nested group committed on its own, hairData would have outlived the kill.
    EXPECT_FALSE(p.HasKey("hairData"));
    p.Atomically([&] {
        p.SetInt("gem", 834);
        p.SetString("hairData", "111");
    });
    EXPECT_EQ(Prefs(file_).GetString("hairData"), "111") << "a finished group is committed";
}

TEST_F(PrefsTest, TheWriteHookKillsJustBeforeTheNthWriteStep) {
    // Step 1 is the gem, 2 the hair, 3 the group's commit.
    for (int n : {1, 2, 3, 4}) {
        // A fresh folder per round, so that no store or journal of the previous kill has a say in
        // this one.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        const int status = InChild([&] {
            // Set in the child alone, so the parent's own Prefs below is not affected.
            setenv("FW_KILL_AT_WRITE", std::to_string(n).c_str(), 1);
            Prefs p(file_);
            p.Atomically([&] {
                p.SetInt("gem", 5);
                p.SetString("hairData", "1");
            });
        });
        unsetenv("FW_KILL_AT_WRITE");
        // The group has three write steps, so n = 4 is never reached: the child exits with 0 and
        // both values are there. For 1 to 3 it is killed and neither may be, even at 3, when both
        // writes have been made but not committed.
        EXPECT_EQ(status, n <= 3 ? 128 + SIGKILL : 0) << n;
        Prefs p(file_);
        EXPECT_EQ(p.HasKey("gem"), n > 3) << n;
        EXPECT_EQ(p.HasKey("hairData"), n > 3) << n;
    }
}

// A healthy store that cannot be opened or written as usual is never moved aside: it stays as it
// is, what reads of it is read, the run plays on in memory and says why.
TEST_F(PrefsTest, AFolderInTheWayOfTheJournalKeepsTheStoreWhereItIs) {
    WriteHealthyStore();
    const std::string before = Bytes(file_);
    // SQLite keeps its write-ahead journal at the store's path plus -wal; a folder of that name
    // stops it from creating the file.
    std::filesystem::create_directory(file_ + "-wal");
    {
        Prefs p(file_);
        EXPECT_FALSE(p.WasRecovered());
        EXPECT_NE(p.Problem(), "");
        EXPECT_EQ(p.GetInt("gem", 0), 1234) << "the player still sees their gems";
        p.SetInt("gem", 1);
        EXPECT_EQ(p.GetInt("gem", 0), 1) << "the run plays on in memory";
    }
    EXPECT_TRUE(AsideFiles().empty());
    EXPECT_EQ(Bytes(file_), before);
    std::filesystem::remove(file_ + "-wal");
    // With the folder gone the store opens normally and still says 1234, so the 1 set during the
    // blocked run was not carried into the file.
    EXPECT_EQ(Prefs(file_).GetInt("gem", 0), 1234);
}

TEST_F(PrefsTest, AStorePathThatIsAFolderRunsInMemoryAndTouchesNothing) {
    std::filesystem::create_directory(file_);
    Prefs p(file_);
    EXPECT_NE(p.Problem(), "");
    p.SetInt("gem", 3);
    EXPECT_EQ(p.GetInt("gem", 0), 3);
    EXPECT_TRUE(std::filesystem::is_directory(file_));
    EXPECT_TRUE(AsideFiles().empty());
}

// Root writes through permission bits, so the read-only case runs as an unprivileged user in a child.
TEST_F(PrefsTest, AReadOnlyStoreIsReadAndLeftUnchanged) {
    WriteHealthyStore();
    const std::string before = Bytes(file_);
    std::filesystem::permissions(file_, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                            std::filesystem::perms::others_read);
    // As root, the folder is handed to the id the child will take on, so that the file's mode, and
    // not the folder's, is what forbids writing. The file stays root's and is readable through
    // others_read.
    if (geteuid() == 0) {
        ASSERT_EQ(chown(dir_.c_str(), 65534, 65534), 0);
    }
    const int status = InChild([&] {
        // The group goes first: once setuid has given up root, setgid would be refused. The
        // numbered exits stand in for expectations, whose failures would be lost with the child.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        Prefs p(file_);
        if (p.Problem().empty()) _exit(11);
        if (p.GetInt("gem", 0) != 1234) _exit(12);
        p.SetInt("gem", 9);
        if (p.GetInt("gem", 0) != 9) _exit(13);
    });
    EXPECT_EQ(status, 0) << "10: cannot drop root, 11: no problem said, 12: gems not read, 13: no play in memory";
    EXPECT_EQ(Bytes(file_), before);
    EXPECT_TRUE(AsideFiles().empty());
}

// A full disk through a small tmpfs (needs the right to mount; skipped without it).
TEST_F(PrefsTest, AFullDiskKeepsTheCommittedStoreAndPlaysOnInMemory) {
    const std::string mnt = dir_ + "/small";
    std::filesystem::create_directory(mnt);
    if (mount("tmpfs", mnt.c_str(), "tmpfs", 0, "size=256k") != 0) GTEST_SKIP() << "cannot mount a tmpfs here";
    const std::string file = mnt + "/prefs.sqlite3";
    {
        Prefs p(file);
        p.SetInt("gem", 1234);
        // The 1234 has to be committed before the filler below takes the remaining space: it tries
        // to write 8 times 64 KiB, twice what the mount holds.
        p.Save();
        { std::ofstream fill(mnt + "/filler", std::ios::binary); std::string mb(1 << 16, 'x'); for (int i = 0; i < 8 && fill; ++i) fill << mb; }
        // A full disk alone is no problem yet; one is reported when a write fails.
        EXPECT_EQ(p.Problem(), "");
        p.Atomically([&] {
            // 300000 bytes exceed the whole 256 KiB mount, so this fails however much room the
            // filler left.
            p.SetString("big", std::string(300000, 'b'));   // does not fit
            p.SetInt("gem", 1334);
        });
        EXPECT_NE(p.Problem(), "");
        EXPECT_EQ(p.GetInt("gem", 0), 1334) << "the reward is kept for this run";
        EXPECT_EQ(p.GetString("big").size(), 300000u);
    }
    // Frees space so that the reopened store can work normally and show what was really committed.
    std::filesystem::remove(mnt + "/filler");
    {
        Prefs p(file);
        EXPECT_EQ(p.Problem(), "");
        EXPECT_EQ(p.GetInt("gem", 0), 1234) << "the file keeps its last commit whole";
        // The group counts as a whole, so neither its big value nor its 1334 may be in the file.
        EXPECT_FALSE(p.HasKey("big"));
    }
    // Comes after both stores are closed, since a mount with open files is busy, and before
    // TearDown removes the folder it sits on.
    umount(mnt.c_str());
}

TEST_F(PrefsTest, AValueOfTheWrongTypeOrRangeReadsAsTheDefaultOnceLoggedAndIsKept) {
    {
        Prefs p(file_);
        // Creates the prefs table for the raw inserts below, and leaves one sound value to check
        // at the end.
        p.SetInt("x", 0);
    }
    struct Case { const char* sql; const char* key; bool isInt; };
    // Cut to 32 bits, 2^32 + 40 would read as a believable 40 and -2^32 as 0, so the range has to
    // be checked before narrowing. Text is not parsed, 40.5 is not rounded, and the number 7 does
    // not become a name.
    const Case cases[] = {
        {"INSERT INTO prefs VALUES('gem', 4294967336)", "gem", true},       // 2^32 + 40
        {"INSERT INTO prefs VALUES('heart', -4294967296)", "heart", true},
        {"INSERT INTO prefs VALUES('numWin', '40')", "numWin", true},
        {"INSERT INTO prefs VALUES('numLose', 40.5)", "numLose", true},
        {"INSERT INTO prefs VALUES('ratingCount', 9e999)", "ratingCount", true},   // infinity
        {"INSERT INTO prefs VALUES('completedLevel', x'2800')", "completedLevel", true},
        {"INSERT INTO prefs VALUES('userName', 7)", "userName", false},
    };
    // Written directly through SQLite while no Prefs is open, which allows types and sizes that
    // the typed setters would not produce.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
    for (const Case& c : cases) ASSERT_EQ(sqlite3_exec(db, c.sql, nullptr, nullptr, nullptr), SQLITE_OK) << c.sql;
    sqlite3_close(db);
    LogCapture cap;
    Prefs p(file_);
    for (const Case& c : cases) {
        const Prefs::Value before = p.Peek(c.key);
        // Reads twice, because the second read must give the default again without logging a
        // second line.
        for (int i = 0; i < 2; ++i) {
            if (c.isInt) {
                EXPECT_EQ(p.GetInt(c.key, 5), 5) << c.sql;
            } else {
                EXPECT_EQ(p.GetString(c.key, "Player"), "Player") << c.sql;
            }
        }
        int lines = 0;
        // Counts lines that begin with this key's message; the capture still holds the lines of
        // the earlier cases.
        for (auto& l : cap.Lines()) lines += l.find(std::string("prefs: ") + c.key + " holds") == 0;
        EXPECT_EQ(lines, 1) << c.sql;
        const Prefs::Value after = p.Peek(c.key);
        EXPECT_EQ(after.kind, before.kind) << "reading destroys nothing: " << c.sql;
        EXPECT_EQ(after.integer, before.integer) << c.sql;
        EXPECT_EQ(after.text, before.text) << c.sql;
    }
    p.SetInt("gem", 41);
    EXPECT_EQ(p.GetInt("gem", 0), 41) << "a write replaces the bad value";
    EXPECT_EQ(p.GetInt("x", 1), 0);
}

}  // namespace
