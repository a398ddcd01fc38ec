/*
 * Exercises the gallery, device and audio services through the shared platform fixture, with files
 * written under its temporary `dir_` and `content_` folders. The gallery and device tests check
 * return values, the disk and the captured log. Audio is covered twice: through the engine's own
 * silent instance, where only the bookkeeping can be checked, and through a separate `Audio` that
 * opens a mixer on SDL's dummy driver. Device overrides, the vibration count and SDL hints outlive
 * the objects of a test, so the tests reset them.
 */
#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "PlatformFixture.h"
#include "platform/device/Device.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Resources.h"
#include "platform/gallery/Gallery.h"

using namespace eng;
using platformtest::PlatformTest;

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string, so a failed save shows up as a mismatch.
std::string ReadAll(const std::string& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace

using ServicesTest = PlatformTest;

TEST_F(ServicesTest, GalleryNeverOverwritesAndRefusesPathNames) {
    Gallery g(dir_ + "/Pictures");
    std::vector<uint8_t> a{1, 2, 3}, b{4, 5};
    std::string first = g.SaveImage(a, "Fernwhistle", "Look.png");
    std::string second = g.SaveImage(b, "Fernwhistle", "Look.png");
    EXPECT_EQ(first, dir_ + "/Pictures/Fernwhistle/Look.png");
    EXPECT_EQ(second, dir_ + "/Pictures/Fernwhistle/Look (1).png");
    // Reading both back shows that the second save left the first file's bytes alone, not only
    // that the returned paths differ.
    EXPECT_EQ(ReadAll(first), std::string("\x01\x02\x03"));
    EXPECT_EQ(ReadAll(second), std::string("\x04\x05"));

    LogCapture cap;
    // Each bad name must give an empty path: a parent step, a subfolder, a bare "..", no name at
    // all, and a backslash, which only some systems treat as a separator.
    for (const char* bad : {"../escape.png", "a/b.png", "..", "", "x\\y.png"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(g.SaveImage(a, "Fernwhistle", bad), "");
    }
    EXPECT_EQ(g.SaveImage(a, "../Elsewhere", "x.png"), "");
    EXPECT_EQ(g.SaveImage({}, "Fernwhistle", "empty.png"), "");
    EXPECT_TRUE(cap.Contains("refused"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/escape.png"));
    // Seen from Pictures, "../Elsewhere" would resolve to this folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/Elsewhere"));
}

TEST_F(ServicesTest, DeviceTabletFreeSpaceAndVibration) {
    struct Case { int w, h; bool tablet; };
    // The long side over the short one decides, and the last two cases pin the limit: 1600/1000 =
    // 1.6 is still a phone, 1599/1000 = 1.599 is a tablet.
    for (Case c : {Case{1080, 1920, false}, Case{1536, 2048, true}, Case{1000, 1600, false}, Case{1000, 1599, true}}) {
        EXPECT_EQ(Device::IsTablet(c.w, c.h), c.tablet) << c.w << "x" << c.h;
    }
    // A folder not made yet is measured on its nearest existing parent.
    int64_t free = Device::FreeSpaceMB(dir_ + "/not/yet/made");
    EXPECT_GT(free, 0);
    Device::OverrideFreeSpaceMB(3);
    EXPECT_EQ(Device::FreeSpaceMB(dir_), 3);
    // Dropping the override lets later tests measure the real disk again. The check before it is
    // an EXPECT, so this line runs even when that check fails.
    Device::OverrideFreeSpaceMB(std::nullopt);

    Device::ResetVibrationCount();
    LogCapture cap;
    Device::Vibrate(80);
    EXPECT_EQ(Device::VibrationCount(), 1);
    EXPECT_TRUE(cap.Contains("Vibrate 80"));
}

TEST_F(ServicesTest, HeadlessAudioIsSilentButKeepsItsBookkeeping) {
    platformtest::WriteSolidPng(content_ + "/unused.png", 1, 1, 0, 0, 0);
    // A tiny valid WAV: 8-bit mono, 4 samples.
    std::filesystem::create_directories(content_ + "/Sounds");
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                 0x44, 0xAC, 0, 0, 0x44, 0xAC, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 128, 128};
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadClip looks for it.
    std::ofstream(content_ + "/Sounds/ping.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    const AudioClip* ping = E().resources().LoadClip("Sounds/ping");
    ASSERT_NE(ping, nullptr);
    Audio& audio = E().audio();
    audio.PlayEffect(ping, 0.5f);
    audio.PlayEffect(ping, 1.0f);   // one-shots overlap
    audio.PlayMusic(ping);
    audio.PlayMusic(ping);          // restarts
    // Effects are listed in order by bare clip name, without folder or extension, and a repeat
    // gets an entry of its own.
    EXPECT_EQ(audio.EffectsPlayed(), (std::vector<std::string>{"ping", "ping"}));
    EXPECT_TRUE(audio.MusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "ping");
    EXPECT_EQ(audio.MusicStarts(), 2);
    audio.StopMusic();
    EXPECT_FALSE(audio.MusicPlaying());
    EXPECT_EQ(audio.CurrentMusic(), "");
}

TEST_F(ServicesTest, MusicAskedForWhileTheDeviceOpensStartsOnceItIsOpen) {
    // SDL's silent stand-in device, so the mixer really opens.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    std::filesystem::create_directories(content_ + "/Sounds");
    const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0, 0, 0, 1, 0, 1, 0,
                                 0x44, 0xAC, 0, 0, 0x44, 0xAC, 0, 0, 1, 0, 8, 0, 'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 128, 128, 128};
    std::ofstream(content_ + "/Sounds/ping.wav", std::ios::binary).write(reinterpret_cast<const char*>(wav), sizeof wav);
    std::ofstream(content_ + "/Sounds/broken.wav", std::ios::binary) << "RIFF, but not a sound";
    const AudioClip* ping = E().resources().LoadClip("Sounds/ping");
    const AudioClip* broken = E().resources().LoadClip("Sounds/broken");
    {
        // The block ends this instance's life before the driver hint is cleared below.
        Audio audio(false);
        audio.PlayMusic(ping);   // before the device opens: it waits
        audio.Open();
        audio.PlayEffect(broken, 1.f);
        // The device may still be opening when Open() returns, so Update() is pumped until the
        // waiting music starts. 200 rounds of 10 ms bound the wait at about two seconds; after
        // that the check below fails instead of the test hanging.
        for (int i = 0; i < 200 && !Mix_PlayingMusic(); ++i) {
            audio.Update();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        EXPECT_TRUE(Mix_PlayingMusic());
        EXPECT_EQ(audio.CurrentMusic(), "ping");
        // A sound that cannot be decoded stays silent and is not tried again.
        audio.PlayEffect(broken, 1.f);
        EXPECT_TRUE(broken->undecodable);
        EXPECT_EQ(broken->chunk, nullptr);
        audio.StopMusic();
        EXPECT_FALSE(Mix_PlayingMusic());
    }
    // A null value clears the hint, so later tests do not inherit the dummy driver.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
}
