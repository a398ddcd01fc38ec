// A tiny additive synthesizer for the game's effects and music: voices with a few harmonics and an
// ADSR envelope mixed into a float buffer, then written as 16-bit mono WAV.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace contentgen::audio {

constexpr int kRate = 22050;

struct Voice {
    double freq = 440;           // start frequency, Hz
    double freqEnd = 0;          // glide target (0 = no glide)
    double start = 0, length = 0.2;   // seconds
    double gain = 0.5;
    double attack = 0.005, decay = 0.05, sustain = 0.6, release = 0.08;
    std::vector<double> harmonics{1.0};   // amplitude of harmonic k+1
    double vibrato = 0;          // depth in semitones
    double noise = 0;            // share of white noise (0..1)
};

class Buffer {
public:
    explicit Buffer(double seconds) : s_(size_t(seconds * kRate + 0.5), 0.0f) {}
    // Adds a voice. With wrap set, samples past the end fold back to the start (seamless loops).
    void Add(const Voice& v, bool wrap = false);
    void Scale(double g);
    double Peak() const;
    // Scales so the peak is at `target` (0..1).
    void Normalize(double target);
    std::vector<float>& Samples() { return s_; }
    const std::vector<float>& Samples() const { return s_; }

private:
    std::vector<float> s_;
};

// 16-bit PCM mono at kRate; samples clamped to [-1, 1].
std::vector<uint8_t> EncodeWav(const std::vector<float>& samples);
void WriteWav(const std::string& file, const std::vector<float>& samples);

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
double Note(double midi);

}  // namespace contentgen::audio
