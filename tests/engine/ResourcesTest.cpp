/*
 * Covers loading content from ordered root folders, refusing bad settings files, range-checked
 * numbers, and how the built program exits when content or flags are wrong. The fixture writes two
 * small roots, a_ and b_, that overlap on purpose, so a result tells which root it came from.
 * Tests build Resources over these roots, while ParseJsonFile and NumberIn are called without an
 * instance. Failures are judged by the ContentError thrown, and for the whole program by its exit
 * code and error output.
 */
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <sys/wait.h>

#include "EngineFixture.h"
#include "platform/engine/ContentError.h"
#include "platform/engine/Resources.h"

using namespace eng;
namespace fs = std::filesystem;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        a_ = enginetest::MakeTempDir("resA");
        b_ = enginetest::MakeTempDir("resB");
        // Both roots have a Tables/good.json, but the outfits key is in this one alone, so finding
        // it proves that a_ came first.
        Write(a_ + "/Tables/good.json", R"({"outfits":["x"]})");
        // The array is never closed, so the file exists and can be read but does not parse.
        Write(a_ + "/Tables/bad.json", R"({"outfits":["x",})");
        Write(b_ + "/Tables/good.json", R"({"other":1})");
        // Written out of order, so a sorted result has to come from the loader and not from the
        // order of creation.
        for (const char* n : {"top10", "top02", "top00"}) Png(a_ + "/ItemData/top/" + n + ".png", 4, 3);
        // Exists in the second root alone, to show that listing a folder merges the roots.
        Png(b_ + "/ItemData/top/top05.png", 2, 2);
        Write(a_ + "/ItemData/top/notes.txt", "not a picture");
        Write(a_ + "/UI/broken.png", "not a png");
    }
    void TearDown() override {
        fs::remove_all(a_);
        fs::remove_all(b_);
    }
    static void Write(const std::string& file, const std::string& text) {
        fs::create_directories(fs::path(file).parent_path());
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // Write returns.
        std::ofstream(file, std::ios::binary) << text;
    }
    // Encodes a real picture of the given size, so tests can check decoded dimensions as well as
    // success.
    static void Png(const std::string& file, int w, int h) {
        fs::create_directories(fs::path(file).parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
        IMG_SavePNG(s, file.c_str());
        SDL_FreeSurface(s);
    }
    std::string a_, b_;
};

TEST_F(ResourcesTest, LoadsByResourcePathWithTheFirstRootWinning) {
    Resources r({a_, b_});
    EXPECT_EQ(r.LoadJson("Tables/good")["outfits"][0], "x");
    // Equal addresses mean that the second call handed back the stored document and did not parse
    // again.
    EXPECT_EQ(&r.LoadJson("Tables/good"), &r.LoadJson("Tables/good")) << "cached";
    const Sprite* s = r.LoadSprite("ItemData/top/top02");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "top02");
    EXPECT_EQ(s->width, 4);
    EXPECT_EQ(s->height, 3);
    // The Try variants answer null for content that is absent; malformed content still throws, as
    // a later case checks.
    EXPECT_EQ(r.TryLoadSprite("ItemData/top/top99"), nullptr);
    EXPECT_EQ(r.TryLoadJson("Tables/none"), nullptr);
}

TEST_F(ResourcesTest, LoadAllGivesEveryPictureOfTheFolderInNameOrder) {
    Resources r({a_, b_});
    std::vector<std::string> names;
    for (const Sprite* s : r.LoadAllSprites("ItemData/top")) names.push_back(s->name);
    // top05 from the second root is sorted in among those of the first, and notes.txt is left out.
    // The zero padding makes name order and number order agree.
    EXPECT_EQ(names, (std::vector<std::string>{"top00", "top02", "top05", "top10"}));
    EXPECT_TRUE(r.LoadAllSprites("ItemData/nothing").empty());
}

struct ErrorCase {
    const char* label;
    std::function<void(Resources&)> load;
    // The path the error must report: relative to the root, with the extension that the loader
    // adds to the resource path.
    std::string file;
};

TEST_F(ResourcesTest, MissingOrMalformedContentNamesTheFile) {
    std::vector<ErrorCase> cases = {
        {"missing picture", [](Resources& r) { r.LoadSprite("UI/nothing"); }, "UI/nothing.png"},
        {"undecodable picture", [](Resources& r) { r.LoadSprite("UI/broken"); }, "UI/broken.png"},
        {"missing json", [](Resources& r) { r.LoadJson("Popups/Win"); }, "Popups/Win.json"},
        {"malformed json", [](Resources& r) { r.LoadJson("Tables/bad"); }, "Tables/bad.json"},
        {"malformed json via Try", [](Resources& r) { r.TryLoadJson("Tables/bad"); }, "Tables/bad.json"},
        {"missing clip", [](Resources& r) { r.LoadClip("Sounds/none"); }, "Sounds/none.wav"},
        {"outside the content", [](Resources& r) { r.LoadJson("../resB/Tables/good"); }, "../resB/Tables/good.json"},
    };
    for (auto& c : cases) {
        // A new object per case, so nothing cached by an earlier load can hide an error.
        Resources r({a_, b_});
        try {
            c.load(r);
            ADD_FAILURE() << c.label << ": no error";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.File(), c.file) << c.label;
        }
    }
}

TEST_F(ResourcesTest, ParseJsonFileReadsDataFilesAndRejectsBadOnes) {
    Resources r({a_});
    // Takes a real file path with its extension, not a resource path looked up in the roots.
    EXPECT_EQ(Resources::ParseJsonFile(a_ + "/Tables/good.json")["outfits"].size(), 1u);
    EXPECT_THROW(Resources::ParseJsonFile(a_ + "/Tables/bad.json"), ContentError);
    EXPECT_THROW(Resources::ParseJsonFile(a_ + "/nothing.json"), ContentError);
}

// Settings files are refused, quickly and without reading them whole, unless they are small plain
// JSON: a FIFO (no writer: opening it must not wait), a device behind a symlink, a file over the
// cap, nesting that would take the stack. Each refusal names the reason.
TEST_F(ResourcesTest, ParseJsonFileRefusesWhatIsNotASmallPlainSettingsFile) {
    const std::string fifo = a_ + "/fifo.json", dev = a_ + "/zero.json", big = a_ + "/big.json",
                      deep = a_ + "/deep.json", limit = a_ + "/limit.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dev);
    // One byte over the cap. Spaces alone are not valid JSON either, so the expected reason shows
    // that size is judged before parsing.
    Write(big, std::string(Resources::MAX_JSON_FILE_BYTES + 1, ' '));
    // Brackets are balanced, so the depth alone is at fault and not the syntax.
    Write(deep, std::string(70000, '[') + std::string(70000, ']'));
    const int d = Resources::MAX_JSON_DEPTH;
    // Exactly at the limit, which must still be accepted; this guards the comparison against being
    // off by one.
    Write(limit, std::string(d, '[') + std::string(d, ']'));
    const struct { std::string file, reason; } cases[] = {
        {fifo, "not a regular file"}, {dev, "not a regular file"}, {big, "larger than"}, {deep, "nested deeper"}};
    for (const auto& c : cases) {
        try {
            Resources::ParseJsonFile(c.file);
            ADD_FAILURE() << c.file << " was read";
        } catch (const ContentError& e) {
            // The message is searched for its reason, because a refusal on other grounds would
            // also throw ContentError.
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
        }
    }
    EXPECT_TRUE(Resources::ParseJsonFile(limit).is_array()) << "nesting up to the limit reads";
}

TEST_F(ResourcesTest, NumberInRefusesValuesOutsideTheirRangeAndOfOtherTypes) {
    const nlohmann::json j = nlohmann::json::parse(R"({"ok": 3, "big": 1e30, "neg": -1, "text": "3", "b": true})");
    EXPECT_EQ(Resources::NumberIn(j, "f", "ok", 0, 0, 10), 3);
    // A missing key gives the default, 7 here, whereas a key that is present with a bad value
    // throws and does not fall back.
    EXPECT_EQ(Resources::NumberIn(j, "f", "absent", 7, 0, 10), 7);
    // 1e30 and -1 lie outside 0 to 10; the text "3" is not parsed, and true does not count as 1.
    for (const char* key : {"big", "neg", "text", "b"}) EXPECT_THROW(Resources::NumberIn(j, "f", key, 0, 0, 10), ContentError) << key;
}

// The whole program: a content folder that lacks a file stops it with exit code 2 and one line
// naming the file; a wrong flag prints the usage and exits 2.
struct RunResult {
    // The exit code, or -1 if the command did not exit normally, which no real exit code can
    // equal.
    int code;
    std::string err;
};

// Runs through the shell with no input and discarded output, collecting the error stream in a file
// inside dir, which must exist. The redirection empties that file on each run, so results do not
// mix. args is left unquoted so that the shell splits it into flags; a caller quotes paths in it.
RunResult RunProgram(const std::string& exe, const std::string& args, const std::string& dir) {
    std::string errFile = dir + "/stderr.txt";
    std::string cmd = "'" + exe + "' " + args + " </dev/null >/dev/null 2>'" + errFile + "'";
    int status = std::system(cmd.c_str());
    std::ifstream in(errFile);
    std::string err((std::istreambuf_iterator<char>(in)), {});
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, err};
}

TEST(ProgramTest, MissingContentFileAndWrongFlagsExitWithCode2) {
    std::string built = std::string(FW_BINARY_DIR) + "/fernwhistle";
    if (!fs::exists(built)) GTEST_SKIP() << "program not built";
    std::string dir = enginetest::MakeTempDir("prog");
    // A copy of the program next to a content folder with everything except the style sheet.
    fs::copy_file(built, dir + "/fernwhistle");
    fs::permissions(dir + "/fernwhistle", fs::perms::owner_all);
    // The removal below then touches this copy and leaves the build's own content whole.
    fs::copy(FW_CONTENT_DIR, dir + "/content", fs::copy_options::recursive);
    ASSERT_TRUE(fs::exists(dir + "/content/Style.json") || fs::exists(dir + "/content/Screens/Loading.json"));
    // Loading.json goes if it is there, otherwise Style.json; the assertion above ensures that one
    // of them exists, and the error must name the one removed.
    std::string removed = fs::exists(dir + "/content/Screens/Loading.json") ? "Screens/Loading.json" : "Style.json";
    fs::remove(dir + "/content/" + removed);

    RunResult r = RunProgram(dir + "/fernwhistle", "--headless --automation --data-dir '" + dir + "/data'", dir);
    EXPECT_EQ(r.code, 2) << r.err;
    EXPECT_NE(r.err.find("content error: "), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(removed), std::string::npos) << r.err;

    // An unknown flag, a size with one number, a seed that is no number, and a flag without its
    // value.
    for (const char* args : {"--bogus", "--size 12", "--seed abc", "--data-dir"}) {
        RunResult u = RunProgram(built, std::string(args), dir);
        EXPECT_EQ(u.code, 2) << args;
        EXPECT_NE(u.err.find("usage: fernwhistle"), std::string::npos) << args;
    }
    fs::remove_all(dir);
}

}  // namespace
