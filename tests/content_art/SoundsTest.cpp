// Checks of the generated sounds and music: the format the mixer is given, audible but unclipped
// levels, lengths that suit effects and loops, and loops that join without a click.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Wav {
    int channels = 0, rate = 0, bits = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return rate ? double(samples.size()) / rate : 0; }
};

uint32_t Le(const std::string& b, size_t at, int n) {
    uint32_t v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Reads a PCM WAV, walking its chunks.
Wav ReadWav(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    std::string b{std::istreambuf_iterator<char>(in), {}};
    Wav w;
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0)
        throw std::runtime_error(f.string() + " is not a WAV file");
    for (size_t at = 12; at + 8 <= b.size();) {
        std::string id = b.substr(at, 4);
        uint32_t len = Le(b, at + 4, 4);
        if (at + 8 + len > b.size()) throw std::runtime_error(f.string() + ": truncated chunk " + id);
        if (id == "fmt ") {
            if (Le(b, at + 8, 2) != 1) throw std::runtime_error(f.string() + ": not PCM");
            w.channels = int(Le(b, at + 10, 2));
            w.rate = int(Le(b, at + 12, 4));
            w.bits = int(Le(b, at + 22, 2));
        } else if (id == "data") {
            w.samples.resize(len / 2);
            std::memcpy(w.samples.data(), b.data() + at + 8, w.samples.size() * 2);
        }
        at += 8 + len + (len & 1);
    }
    return w;
}

int Peak(const Wav& w) {
    int p = 0;
    for (int16_t s : w.samples) p = std::max(p, std::abs(int(s)));
    return p;
}

const fs::path kSoundsContent = FW_CONTENT_DIR;

}  // namespace

TEST(Sounds, EffectsAreShortAudibleAndUnclipped) {
    // SOUND_INDEX order.
    for (const char* n : {"button", "blink", "camera_shoot", "pose", "matching", "win", "coin_fly",
                          "item_reward", "body_click"}) {
        Wav w = ReadWav(kSoundsContent / "Sounds" / (std::string(n) + ".wav"));
        EXPECT_EQ(w.channels, 1) << n;
        EXPECT_EQ(w.rate, 22050) << n;
        EXPECT_EQ(w.bits, 16) << n;
        EXPECT_GT(w.Seconds(), 0.03) << n;
        EXPECT_LT(w.Seconds(), 2.5) << n;
        int peak = Peak(w);
        EXPECT_GT(peak, 32767 / 4) << n << " is too quiet";
        EXPECT_LT(peak, 32767) << n << " clips";
        // Effects fade out: the last few milliseconds are near silence, so no click at the end.
        int tail = 0;
        for (size_t i = w.samples.size() - 40; i < w.samples.size(); ++i)
            tail = std::max(tail, std::abs(int(w.samples[i])));
        EXPECT_LT(tail, 600) << n << " ends abruptly";
    }
}

// Decodes a music file the way the game does (the mixer, on the silent dummy device opened at
// 22050 Hz 16-bit mono), so WAV and Ogg loops are checked alike.
Wav DecodeMusic(const fs::path& f) {
    Mix_Chunk* c = Mix_LoadWAV(f.c_str());
    if (!c) throw std::runtime_error(f.string() + ": " + Mix_GetError());
    Wav w;
    w.channels = 1;
    w.rate = 22050;
    w.bits = 16;
    w.samples.resize(c->alen / 2);
    std::memcpy(w.samples.data(), c->abuf, w.samples.size() * 2);
    Mix_FreeChunk(c);
    return w;
}

TEST(Sounds, MusicLoopsAreSeamless) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
    for (const char* n : {"home", "battle"}) {
        fs::path wav = kSoundsContent / "Music" / (std::string(n) + ".wav");
        fs::path ogg = kSoundsContent / "Music" / (std::string(n) + ".ogg");
        // One file per loop: the loader takes WAV first, so a leftover WAV would hide the Ogg.
        ASSERT_NE(fs::exists(wav), fs::exists(ogg)) << n;
        Wav w = DecodeMusic(fs::exists(ogg) ? ogg : wav);
        EXPECT_GE(w.Seconds(), 20.0 - 1e-3) << n;
        EXPECT_LE(w.Seconds(), 40.0) << n;
        int peak = Peak(w);
        EXPECT_GT(peak, 32767 / 3) << n;
        EXPECT_LT(peak, 32767) << n << " clips";
        // At the seam the wave goes on as it does anywhere else: the jump from the last sample
        // to the first is no bigger than the largest step between neighbours inside the loop.
        int maxStep = 0;
        for (size_t i = 1; i < w.samples.size(); ++i)
            maxStep = std::max(maxStep, std::abs(int(w.samples[i]) - int(w.samples[i - 1])));
        int seam = std::abs(int(w.samples.front()) - int(w.samples.back()));
        EXPECT_LE(seam, maxStep) << n << " clicks at the loop point";
        // And the loop does not start or end in silence (a gap would be heard every round).
        auto rms = [&](size_t from, size_t count) {
            double s = 0;
            for (size_t i = from; i < from + count; ++i) s += double(w.samples[i]) * w.samples[i];
            return std::sqrt(s / count);
        };
        size_t win = size_t(w.rate) / 10;
        EXPECT_GT(rms(0, win), 300) << n << " starts with a gap";
        EXPECT_GT(rms(w.samples.size() - win, win), 300) << n << " ends with a gap";
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}
