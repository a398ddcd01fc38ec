#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "PlatformFixture.h"
#include "platform/web/FolderWatch.h"

using eng::FolderWatch;
using fwtest::MakeTempDir;
namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

}  // namespace

// The browser build copies the store after every write it sees here, so a missed change is a
// lost write and a change seen twice is only a second copy.
TEST(FolderWatchTest, ReportsNewAndChangedFilesOnce) {
    fs::path dir = MakeTempDir("watch");
    Write(dir / "prefs.sqlite3", "a");
    FolderWatch watch(dir.string());
    EXPECT_EQ(watch.Changed(), std::vector<std::string>{(dir / "prefs.sqlite3").string()});
    EXPECT_TRUE(watch.Changed().empty());

    Write(dir / "prefs.sqlite3", "ab");                 // grown
    Write(dir / "album" / "Look_1.png", "png");          // new, in a subfolder
    EXPECT_EQ(watch.Changed(), (std::vector<std::string>{(dir / "album" / "Look_1.png").string(),
                                                          (dir / "prefs.sqlite3").string()}));

    Write(dir / "prefs.sqlite3", "xy");                 // same size, later time
    fs::last_write_time(dir / "prefs.sqlite3", fs::last_write_time(dir / "prefs.sqlite3") + std::chrono::seconds(1));
    EXPECT_EQ(watch.Changed(), std::vector<std::string>{(dir / "prefs.sqlite3").string()});

    fs::remove(dir / "album" / "Look_1.png");
    Write(dir / "album" / "Look_1.png", "png");          // gone and back: new again
    EXPECT_EQ(watch.Changed(), std::vector<std::string>{(dir / "album" / "Look_1.png").string()});
}

TEST(FolderWatchTest, MissingFolderHasNoFiles) {
    FolderWatch watch((fs::path(MakeTempDir("watch")) / "absent").string());
    EXPECT_TRUE(watch.Changed().empty());
}
