// The nine sound effects (SOUND_INDEX order, 16-bit mono WAV) and the two music loops,
// synthesized. Loops are a whole number of bars long and every note that rings past the end folds
// back to the start, so they repeat without a seam.
#include <filesystem>
#include <functional>
#include <iostream>
#include <vector>

#include "AudioGenProcess.h"
#include "AudioGenSynth.h"
#include "Generators.h"

namespace contentgen {

namespace audio {

namespace {

const std::vector<double> kBell{1.0, 0.0, 0.35, 0.0, 0.12, 0.0, 0.05};
const std::vector<double> kSoft{1.0, 0.25, 0.08};
const std::vector<double> kBright{1.0, 0.5, 0.33, 0.25, 0.2, 0.14};
const std::vector<double> kPad{1.0, 0.4, 0.2, 0.1, 0.05};

Voice Tone(double freq, double start, double len, double gain, const std::vector<double>& h) {
    Voice v;
    v.freq = freq;
    v.start = start;
    v.length = len;
    v.gain = gain;
    v.harmonics = h;
    return v;
}

Buffer Button() {
    Buffer b(0.14);
    Voice v = Tone(700, 0, 0.05, 0.8, kSoft);
    v.freqEnd = 1250;
    v.decay = 0.03;
    v.sustain = 0.4;
    v.release = 0.06;
    b.Add(v);
    return b;
}

Buffer Blink() {
    Buffer b(0.35);
    for (int i = 0; i < 3; ++i) {
        Voice v = Tone(Note(88 + i * 4), i * 0.06, 0.03, 0.5 - i * 0.1, kBell);
        v.decay = 0.08;
        v.sustain = 0.2;
        v.release = 0.12;
        b.Add(v);
    }
    return b;
}

Buffer CameraShoot() {
    Buffer b(0.4);
    for (double at : {0.0, 0.09}) {
        Voice v = Tone(2400, at, 0.02, 0.9, {1.0});
        v.noise = 0.85;
        v.attack = 0.001;
        v.decay = 0.03;
        v.sustain = 0.15;
        v.release = 0.07;
        b.Add(v);
        Voice thump = Tone(180, at, 0.02, 0.5, {1.0, 0.3});
        thump.freqEnd = 90;
        thump.release = 0.05;
        b.Add(thump);
    }
    return b;
}

Buffer Pose() {
    Buffer b(0.6);
    Voice sweep = Tone(500, 0, 0.3, 0.5, kSoft);
    sweep.freqEnd = 1600;
    sweep.attack = 0.05;
    sweep.release = 0.15;
    b.Add(sweep);
    for (int i = 0; i < 4; ++i) {
        Voice s = Tone(Note(84 + i * 3), 0.15 + i * 0.07, 0.02, 0.28, kBell);
        s.decay = 0.1;
        s.sustain = 0.2;
        s.release = 0.12;
        b.Add(s);
    }
    return b;
}

Buffer Matching() {
    Buffer b(0.08);
    Voice v = Tone(1320, 0, 0.012, 0.7, {1.0, 0.2});
    v.attack = 0.002;
    v.decay = 0.02;
    v.sustain = 0.2;
    v.release = 0.04;
    b.Add(v);
    return b;
}

Buffer Win() {
    Buffer b(2.0);
    const int notes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        Voice v = Tone(Note(notes[i]), i * 0.12, 0.1, 0.45, kBright);
        v.release = 0.1;
        b.Add(v);
    }
    for (int n : {72, 76, 79, 84, 88}) {
        Voice v = Tone(Note(n), 0.5, 0.9, 0.3, kBright);
        v.attack = 0.01;
        v.decay = 0.3;
        v.sustain = 0.55;
        v.release = 0.5;
        v.vibrato = 0.08;
        b.Add(v);
    }
    for (int i = 0; i < 6; ++i) {
        Voice s = Tone(Note(96 + (i % 3) * 2), 0.55 + i * 0.1, 0.02, 0.12, kBell);
        s.decay = 0.1;
        s.sustain = 0.2;
        s.release = 0.2;
        b.Add(s);
    }
    return b;
}

Buffer CoinFly() {
    Buffer b(0.4);
    Voice a = Tone(Note(83), 0, 0.05, 0.5, kBell);
    a.release = 0.03;
    b.Add(a);
    Voice c = Tone(Note(88), 0.06, 0.05, 0.55, kBell);
    c.decay = 0.1;
    c.sustain = 0.4;
    c.release = 0.22;
    b.Add(c);
    return b;
}

Buffer ItemReward() {
    Buffer b(1.2);
    const int notes[] = {72, 76, 79, 83, 84, 88, 91, 96};
    for (int i = 0; i < 8; ++i) {
        Voice v = Tone(Note(notes[i]), i * 0.06, 0.04, 0.35, kBell);
        v.decay = 0.1;
        v.sustain = 0.35;
        v.release = 0.4;
        b.Add(v);
    }
    Voice pad = Tone(Note(60), 0.0, 0.6, 0.25, kPad);
    pad.attack = 0.08;
    pad.release = 0.3;
    b.Add(pad);
    return b;
}

Buffer BodyClick() {
    Buffer b(0.22);
    Voice v = Tone(320, 0, 0.06, 0.8, kSoft);
    v.freqEnd = 560;
    v.decay = 0.04;
    v.sustain = 0.5;
    v.release = 0.1;
    b.Add(v);
    return b;
}

struct Chord {
    int root;                  // MIDI note of the bass
    std::vector<int> tones;    // chord tones, MIDI
};

// Calm home tune: a waltz at 72 bpm, 8 bars of 3/4 (20 s): F - Dm - Bb - C, two bars each; a
// soft pad, bass on the downbeat, bell chords on beats two and three and a gentle melody.
Buffer HomeMusic() {
    const double beat = 60.0 / 72, bar = beat * 3;
    Buffer b(bar * 8);
    const Chord chords[4] = {{41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {65, 70, 74}}, {48, {64, 67, 72}}};
    for (int barI = 0; barI < 8; ++barI) {
        const Chord& c = chords[barI / 2];
        double t0 = barI * bar;
        for (int n : c.tones) {
            Voice pad = Tone(Note(n - 12), t0, bar - 0.1, 0.07, kPad);
            pad.attack = 0.4;
            pad.decay = 0.4;
            pad.sustain = 0.8;
            pad.release = 0.6;
            pad.vibrato = 0.05;
            b.Add(pad, true);
        }
        Voice bass = Tone(Note(c.root), t0, beat * 1.5, 0.24, kSoft);
        bass.attack = 0.02;
        bass.decay = 0.4;
        bass.sustain = 0.5;
        bass.release = 0.4;
        b.Add(bass, true);
        for (int k = 1; k < 3; ++k)
            for (int n : c.tones) {
                Voice a = Tone(Note(n), t0 + k * beat, 0.05, 0.05, kBell);
                a.decay = 0.25;
                a.sustain = 0.3;
                a.release = 0.4;
                b.Add(a, true);
            }
    }
    // Melody in F major; pairs of (scale index, beats), -1 a rest; 24 beats in all.
    const int scale[] = {65, 67, 69, 70, 72, 74, 76, 77, 79, 81};
    const int melody[][2] = {{4, 2}, {5, 1}, {4, 3}, {2, 2}, {3, 1}, {5, 3}, {3, 2}, {4, 1},
                             {7, 2}, {6, 1}, {5, 2}, {4, 1}, {2, 2}, {1, 1}, {-1, 3}};
    double t = 0;
    for (const auto& m : melody) {
        if (m[0] >= 0) {
            Voice v = Tone(Note(scale[m[0]]), t, m[1] * beat * 0.85, 0.16, kSoft);
            v.attack = 0.04;
            v.decay = 0.2;
            v.sustain = 0.6;
            v.release = 0.35;
            v.vibrato = 0.12;
            b.Add(v, true);
        }
        t += m[1] * beat;
    }
    b.Normalize(0.7);
    return b;
}

// Lively battle tune: 144 bpm, 12 bars of 4/4 (20 s): C - G - Am - F, kick and hats, bouncy bass
// and a bright lead.
Buffer BattleMusic() {
    const double beat = 60.0 / 144, bar = beat * 4;
    const int bars = 12;
    Buffer b(bar * bars);
    const Chord chords[4] = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}}, {41, {60, 65, 69}}};
    for (int barI = 0; barI < bars; ++barI) {
        const Chord& c = chords[barI % 4];
        double t0 = barI * bar;
        for (int i = 0; i < 4; ++i) {
            Voice kick = Tone(150, t0 + i * beat, 0.04, 0.55, {1.0});
            kick.freqEnd = 45;
            kick.attack = 0.002;
            kick.decay = 0.06;
            kick.sustain = 0.4;
            kick.release = 0.08;
            b.Add(kick, true);
            Voice hat = Tone(8000, t0 + i * beat + beat / 2, 0.01, 0.12, {1.0});
            hat.noise = 1.0;
            hat.attack = 0.001;
            hat.decay = 0.02;
            hat.sustain = 0.2;
            hat.release = 0.03;
            b.Add(hat, true);
            if (i % 2 == 1) {
                Voice clap = Tone(1500, t0 + i * beat, 0.02, 0.2, {1.0});
                clap.noise = 0.9;
                clap.attack = 0.002;
                clap.decay = 0.05;
                clap.sustain = 0.2;
                clap.release = 0.08;
                b.Add(clap, true);
            }
        }
        // Bass: root on eighths with an octave jump.
        for (int i = 0; i < 8; ++i) {
            Voice bass = Tone(Note(c.root + (i % 2 ? 12 : 0)), t0 + i * beat / 2, beat * 0.3, 0.2, kBright);
            bass.attack = 0.005;
            bass.decay = 0.08;
            bass.sustain = 0.5;
            bass.release = 0.05;
            b.Add(bass, true);
        }
        // Stab chords on the off-beats.
        for (int i = 0; i < 4; ++i)
            for (int n : c.tones) {
                Voice s = Tone(Note(n), t0 + i * beat + beat / 2, beat * 0.2, 0.06, kBright);
                s.release = 0.06;
                b.Add(s, true);
            }
    }
    // Lead: 4-bar phrase, second time varied, third time up an octave on the ending.
    const int scale[] = {60, 62, 64, 67, 69, 72, 74, 76, 79};   // C major pentatonic
    const int phrase[][2] = {{5, 1}, {4, 1}, {5, 1}, {7, 1}, {6, 2}, {4, 2}, {3, 1}, {4, 1}, {5, 2},
                             {4, 1}, {3, 1}, {2, 2}, {3, 1}, {4, 1}, {5, 1}, {3, 1}};
    for (int rep = 0; rep < 3; ++rep) {
        double t = rep * 4 * bar;
        for (int i = 0; i < 16; ++i) {
            int idx = phrase[i][0] + (rep == 1 && i >= 12 ? 1 : 0) + (rep == 2 && i >= 8 ? 1 : 0);
            idx = std::min(idx, 8);
            Voice v = Tone(Note(scale[idx]), t, phrase[i][1] * beat * 0.75, 0.13, kBright);
            v.attack = 0.01;
            v.decay = 0.1;
            v.sustain = 0.6;
            v.release = 0.1;
            v.vibrato = 0.1;
            b.Add(v, true);
            t += phrase[i][1] * beat;
        }
    }
    b.Normalize(0.7);
    return b;
}

// Music is Ogg Vorbis when the audio tool can encode it (a twentieth of the size; sox's
// repeatable mode keeps the bytes the same every run), else plain WAV. Only one of the two is
// left, since the loader prefers WAV.
void WriteMusic(const std::filesystem::path& dir, const std::string& name, const Buffer& b) {
    namespace fs = std::filesystem;
    fs::path wav = dir / (name + ".wav"), ogg = dir / (name + ".ogg"), tmp = dir / ("." + name + ".wav");
    WriteWav(tmp.string(), b.Samples());
    std::error_code ec;
    fs::remove(ogg, ec);
    if (RunProgram({"sox", "-R", tmp.string(), "-C", "3", ogg.string()}, true) == 0 && fs::exists(ogg)) {
        fs::remove(tmp, ec);
        fs::remove(wav, ec);
        return;
    }
    fs::remove(ogg, ec);
    fs::rename(tmp, wav);
    std::cerr << "contentgen: sox cannot encode Ogg Vorbis here; Music/" << name << " stays WAV\n";
}

}  // namespace

}  // namespace audio

void GenerateAudio(const std::string& out) {
    namespace fs = std::filesystem;
    using namespace audio;
    fs::create_directories(fs::path(out) / "Sounds");
    fs::create_directories(fs::path(out) / "Music");
    // SOUND_INDEX order.
    const std::pair<const char*, std::function<Buffer()>> effects[] = {
        {"button", Button},      {"blink", Blink},       {"camera_shoot", CameraShoot},
        {"pose", Pose},          {"matching", Matching}, {"win", Win},
        {"coin_fly", CoinFly},   {"item_reward", ItemReward}, {"body_click", BodyClick},
    };
    for (const auto& [name, make] : effects) {
        Buffer b = make();
        b.Normalize(0.8);
        WriteWav((fs::path(out) / "Sounds" / (std::string(name) + ".wav")).string(), b.Samples());
    }
    WriteMusic(fs::path(out) / "Music", "home", HomeMusic());
    WriteMusic(fs::path(out) / "Music", "battle", BattleMusic());
}

}  // namespace contentgen
