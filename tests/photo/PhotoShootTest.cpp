/*
 * Checks the photo studio from its naming helpers up to a picture in the gallery. The first tests
 * call static helpers without a game; the others start the game, enter the studio from home, press
 * buttons by handler name and step time forward. A capture fills the picture data and shows the
 * download frame, and a successful save writes a PNG into the album folder under the data
 * directory and closes that frame. The free space a test sets decides whether saving asks first:
 * 50 MB or less asks, 51 MB does not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/device/Device.h"
#include "platform/engine/Log.h"

#include "progression/ProgressionSupport.h"

#include "doll/DollController.h"
#include "photo/PhotoShoot.h"
#include "photo/PoseBtn.h"
#include "ui/ConfirmPopup.h"
#include "ui/Localization.h"

using namespace fwtest;
using fw::PhotoShoot;
namespace fs = std::filesystem;

// Sizes are cut to whole pixels, not rounded: 720.6 gives 720 and 1079.99 gives 1079.
TEST(PhotoNames, PictureSizeTruncatesTheCanvas) {
    struct Case { float w, h; int pw, ph; };
    for (const Case c : {Case{720.6f, 960.9f, 720, 960}, Case{1080, 1920, 1080, 1920}, Case{1079.99f, 1.f, 1079, 1}}) {
        int w = 0, h = 0;
        PhotoShoot::PictureSize(c.w, c.h, w, h);
        EXPECT_EQ(w, c.pw);
        EXPECT_EQ(h, c.ph);
    }
}

TEST(PhotoNames, FileNameKeepsTheLiteralPlaceholder) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so tm_mon 2 must come out as 03, and
    // single digits are padded to two.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(PhotoShoot::FileName("P", t), "P_Capture{0}_2024-03-05_07-08-09.png");
    EXPECT_EQ(PhotoShoot::AlbumName("P"), "P Captures");
}

TEST(PhotoFolder, CreatesTheFolderAndNeverRemovesContent) {
    const fs::path base = MakeTempDir("photo-folder");
    const fs::path folder = base / "CaptureImage";
    EXPECT_TRUE(PhotoShoot::EnsureCaptureFolder(folder.string()));
    EXPECT_TRUE(fs::is_directory(folder));
    std::ofstream(folder / "keep.txt") << "x";
    // A folder that already exists counts as success, and what it holds must survive the call.
    EXPECT_TRUE(PhotoShoot::EnsureCaptureFolder(folder.string()));
    EXPECT_TRUE(fs::exists(folder / "keep.txt"));
    // A file in the way: the folder cannot be made, and the file is left alone.
    const fs::path blocked = base / "blocked";
    std::ofstream(blocked) << "data";
    EXPECT_FALSE(PhotoShoot::EnsureCaptureFolder(blocked.string()));
    EXPECT_TRUE(fs::is_regular_file(blocked));
    fs::remove_all(base);
}

class PhotoTest : public HomeFixture {
protected:
    void TearDown() override {
        // The override is static state that would outlast this test, so it is cleared before the
        // next one can see it.
        eng::Device::OverrideFreeSpaceMB(std::nullopt);
        HomeFixture::TearDown();
    }
    PhotoShoot* Open() {
        EXPECT_TRUE(Tap("Home.OnClickPhoto"));
        // Gives the studio time to open before the search; the caller gets whatever FindNode
        // finds.
        Advance(0.4);
        return FindNode<PhotoShoot>(Engine());
    }
    // Capture and wait until the download frame shows the picture.
    void Capture(PhotoShoot* studio) {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_TRUE(Tap("PhotoShoot.OnClickCapture"));
        // Waits at most 600 frames, ten seconds of game time, and stops as soon as the frame
        // shows.
        for (int i = 0; i < 600 && !studio->IsDownLoadFrameShown(); ++i) Advance(1.0 / 60);
        ASSERT_TRUE(studio->IsDownLoadFrameShown());
    }
    std::vector<fs::path> Saved() {
        std::vector<fs::path> out;
        const fs::path album = fs::path(DataDir()) / "gallery" / PhotoShoot::AlbumName(Engine().ProductName());
        std::error_code ec;
        // With the error code, a missing album gives an empty range instead of an exception, so
        // "nothing saved" reads as an empty list.
        for (const auto& e : fs::directory_iterator(album, ec)) out.push_back(e.path());
        return out;
    }
    int ChosenPoses(PhotoShoot* studio) {
        int n = 0;
        for (const auto& c : studio->PoseFrame()->Children()) {
            // Children that are not pose buttons are skipped; each chosen button adds 1.
            if (auto* b = dynamic_cast<fw::PoseBtn*>(c.get())) n += b->IsChosen();
        }
        return n;
    }
};

TEST_F(PhotoTest, OnePoseHighlightedAfterAPressNoneAfterSetUp) {
    Start();
    PhotoShoot* studio = Open();
    ASSERT_NE(studio, nullptr);
    EXPECT_EQ(ChosenPoses(studio), 0);
    ASSERT_TRUE(Tap("PoseBtn.OnClickPoseBtn", 1));
    EXPECT_EQ(ChosenPoses(studio), 1);
    ASSERT_TRUE(Tap("PoseBtn.OnClickPoseBtn", 2));
    EXPECT_EQ(ChosenPoses(studio), 1);
    // Setting the studio up again has to drop the choice left by the last press.
    studio->SetUpPhotoShoot({});
    EXPECT_EQ(ChosenPoses(studio), 0);
}

TEST_F(PhotoTest, TwoCapturePressesGiveOnePicture) {
    Start();
    PhotoShoot* studio = Open();
    eng::LogCapture log;
    // The counter is shared by the whole process, so it starts from zero here for the 1 expected
    // below to mean this capture.
    eng::Device::ResetVibrationCount();
    ASSERT_TRUE(Tap("PhotoShoot.OnClickCapture"));
    // Called directly, past the hit test, so the studio's own capturing flag has to stop the
    // second press.
    studio->OnClickCapture();   // still capturing: ignored
    EXPECT_TRUE(studio->IsClickCapture());
    for (int i = 0; i < 600 && !studio->IsDownLoadFrameShown(); ++i) Advance(1.0 / 60);
    EXPECT_TRUE(studio->IsDownLoadFrameShown());
    EXPECT_FALSE(studio->IsClickCapture());
    EXPECT_FALSE(studio->PhotoData().empty());
    // One ad line and one vibration for two presses show that the second started nothing.
    EXPECT_EQ(log.Count("Show ads inter"), 1);
    EXPECT_EQ(eng::Device::VibrationCount(), 1);
    // Time for a late second capture to show itself by raising the flag again.
    Advance(2.0);
    EXPECT_FALSE(studio->IsClickCapture());
}

TEST_F(PhotoTest, SavingWithoutAPictureSays49) {
    Start();
    PhotoShoot* studio = Open();
    studio->OnClickDownLoad();
    Advance(0.1);
    ASSERT_FALSE(fw::Localization::GetStr(49).empty());
    EXPECT_TRUE(ScreenShows(Engine(), fw::Localization::GetStr(49)));
    EXPECT_TRUE(Saved().empty());
}

TEST_F(PhotoTest, SavedPictureIsAnRgbPngOfTheCanvasWithTheDoll) {
    Start();
    // Just above the 50 MB limit, so the save goes through without a question.
    eng::Device::OverrideFreeSpaceMB(51);
    PhotoShoot* studio = Open();
    Capture(studio);
    ASSERT_TRUE(Tap("PhotoShoot.OnClickDownLoad"));
    Advance(0.1);
    ASSERT_FALSE(fw::Localization::GetStr(48).empty());
    EXPECT_TRUE(ScreenShows(Engine(), fw::Localization::GetStr(48)));
    EXPECT_FALSE(studio->IsDownLoadFrameShown());
    EXPECT_TRUE(fs::is_directory(fs::path(DataDir()) / "CaptureImage"));
    const auto files = Saved();
    ASSERT_EQ(files.size(), 1u);
    const std::string name = files[0].filename().string();
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(name.rfind(Engine().ProductName() + "_Capture{0}_", 0), 0u) << name;

    // 8-bit RGB, no alpha: PNG colour type 2, bit depth 8 (IHDR bytes 24 and 25).
    std::ifstream in(files[0], std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 8-byte signature and the 25-byte IHDR chunk make 33 bytes, so both header bytes read
    // below exist.
    ASSERT_GT(bytes.size(), 33u);
    EXPECT_EQ(bytes[24], 8);
    EXPECT_EQ(bytes[25], 2);
    eng::RgbImage picture;
    ASSERT_TRUE(eng::RgbImage::LoadPng(files[0].string(), picture));
    const eng::Vec2 canvas = Engine().CanvasSize();
    EXPECT_EQ(picture.width, static_cast<int>(canvas.x));
    EXPECT_EQ(picture.height, static_cast<int>(canvas.y));

    // The doll is in it: the same shot without the doll differs over the doll's area.
    eng::RgbImage empty = Engine().Capture(picture.width, picture.height, {studio->Doll()});
    ASSERT_EQ(empty.pixels.size(), picture.pixels.size());
    const int cx = picture.width / 2, cy = picture.height / 2;
    int differing = 0, probed = 0;
    // Probes every tenth pixel of a 300 x 600 block at the centre: 30 x 60 = 1800 points, of which
    // more than 450 must differ.
    for (int y = cy - 300; y < cy + 300; y += 10) {
        for (int x = cx - 150; x < cx + 150; x += 10) {
            // Three bytes a pixel and no padding between rows.
            const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(picture.width) + static_cast<size_t>(x)) * 3;
            ++probed;
            differing += picture.pixels[i] != empty.pixels[i] || picture.pixels[i + 1] != empty.pixels[i + 1] ||
                         picture.pixels[i + 2] != empty.pixels[i + 2];
        }
    }
    EXPECT_GT(differing, probed / 4);
}

TEST_F(PhotoTest, LowSpaceAsksAtFiftyAndYesSaves) {
    Start();
    // Exactly 50 still counts as low space; 51 further down does not.
    eng::Device::OverrideFreeSpaceMB(50);
    PhotoShoot* studio = Open();
    Capture(studio);
    ASSERT_TRUE(Tap("PhotoShoot.OnClickDownLoad"));
    Advance(0.4);
    auto* confirm = FindNode<fw::ConfirmPopup>(Engine());
    ASSERT_NE(confirm, nullptr);
    EXPECT_TRUE(confirm->ActiveInHierarchy());
    ASSERT_FALSE(fw::Localization::GetStr(46).empty());
    EXPECT_TRUE(ScreenShows(Engine(), fw::Localization::GetStr(46)));
    EXPECT_TRUE(Saved().empty());
    // Still 50 MB: yes tries the save instead of asking again.
    ASSERT_TRUE(Tap("ConfirmPopup.OnClickOK"));
    Advance(0.5);
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_FALSE(confirm->ActiveInHierarchy());
    EXPECT_TRUE(ScreenShows(Engine(), fw::Localization::GetStr(48)));
    // At 51 MB nothing is asked.
    eng::Device::OverrideFreeSpaceMB(51);
    // The save closed the download frame, so a second picture is needed before saving again.
    Capture(studio);
    ASSERT_TRUE(Tap("PhotoShoot.OnClickDownLoad"));
    Advance(0.5);
    EXPECT_FALSE(confirm->ActiveInHierarchy());
    EXPECT_EQ(Saved().size(), 2u);
}

TEST_F(PhotoTest, AFailedSaveSaysSoAndKeepsThePicture) {
    Start();
    eng::Device::OverrideFreeSpaceMB(500);
    // A plain file under this name keeps the gallery folder from being made, which forces the save
    // to fail.
    std::ofstream(fs::path(DataDir()) / "gallery") << "a file where the gallery folder goes";
    PhotoShoot* studio = Open();
    Capture(studio);
    ASSERT_TRUE(Tap("PhotoShoot.OnClickDownLoad"));
    Advance(0.1);
    ASSERT_FALSE(fw::Localization::GetStr(PhotoShoot::SAVE_FAILED_TEXT).empty());
    EXPECT_TRUE(ScreenShows(Engine(), fw::Localization::GetStr(PhotoShoot::SAVE_FAILED_TEXT)));
    EXPECT_FALSE(ScreenShows(Engine(), fw::Localization::GetStr(48)));
    // After a failure both the frame and the data stay, so the player can retry without a new
    // capture.
    EXPECT_TRUE(studio->IsDownLoadFrameShown());
    EXPECT_FALSE(studio->PhotoData().empty());
    // Room made: the same picture saves on the next try.
    fs::remove(fs::path(DataDir()) / "gallery");
    Advance(3.0);   // the first toast has gone
    ASSERT_TRUE(Tap("PhotoShoot.OnClickDownLoad"));
    Advance(0.1);
    EXPECT_EQ(Saved().size(), 1u);
    EXPECT_TRUE(ScreenShows(Engine(), fw::Localization::GetStr(48)));
    EXPECT_FALSE(studio->IsDownLoadFrameShown());
}

// Leaving is allowed while the picture is reviewed: a back button the player can reach sits over
// the frame's dim (the back key still discards the picture first).
TEST_F(PhotoTest, BackLeavesWhileThePictureIsReviewed) {
    Start();
    PhotoShoot* studio = Open();
    Capture(studio);
    // Two back buttons share this handler and one may be covered. The second is tried only if the
    // first tap fails, so a single press goes through.
    ASSERT_TRUE(Tap("PhotoShoot.OnClickBack", 0) || Tap("PhotoShoot.OnClickBack", 1));
    Advance(0.5);
    EXPECT_FALSE(studio->ActiveInHierarchy());
    // Leaving does not save the reviewed picture.
    EXPECT_TRUE(Saved().empty());
}

TEST_F(PhotoTest, DecliningTheLowSpaceQuestionClosesAfterASecond) {
    Start();
    eng::Device::OverrideFreeSpaceMB(10);
    PhotoShoot* studio = Open();
    Capture(studio);
    ASSERT_TRUE(Tap("PhotoShoot.OnClickDownLoad"));
    Advance(0.4);
    ASSERT_TRUE(Tap("ConfirmPopup.OnClickCancel"));
    // The two waits bracket the delay: the frame is still up 0.5 seconds after the refusal and
    // gone at 1.1, with the picture discarded.
    Advance(0.5);
    EXPECT_TRUE(studio->IsDownLoadFrameShown());
    Advance(0.6);
    EXPECT_FALSE(studio->IsDownLoadFrameShown());
    EXPECT_TRUE(studio->PhotoData().empty());
    EXPECT_TRUE(Saved().empty());
}
