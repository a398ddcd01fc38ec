/*
 * Renders voices sample by sample into a float buffer and turns that buffer into WAV bytes.
 * Buffer::Add sums harmonics, blends in noise and shapes the result with Envelope; overlapping
 * voices accumulate and may pass 1. So Normalize belongs after the last Add and before writing,
 * and EncodeWav clips what is still out of range.
 */
#include "AudioGenSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace contentgen::audio {

namespace {
// Level at t seconds into the voice. Release waits for attack and decay even when length is
// shorter: length 0.05, attack 0.005 and decay 0.25 start it at 0.255.
double Envelope(const Voice& v, double t) {
    if (t < 0) return 0;
    double relStart = std::max(v.length, v.attack + v.decay);
    if (t < v.attack) return t / v.attack;
    if (t < v.attack + v.decay) return 1.0 - (1.0 - v.sustain) * (t - v.attack) / v.decay;
    if (t < relStart) return v.sustain;
    double r = t - relStart;
    if (r >= v.release) return 0;
    // Smooth fade so the tail ends on zero without a click.
    return v.sustain * 0.5 * (1 + std::cos(M_PI * r / v.release));
}

void PutLE(std::vector<uint8_t>& b, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(uint8_t(v >> (8 * i)));
}
}  // namespace

double Note(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

void Buffer::Add(const Voice& v, bool wrap) {
    // Must agree with the release start in Envelope, or the tail would be cut short.
    double total = std::max(v.length, v.attack + v.decay) + v.release;
    size_t n = size_t(total * kRate);
    size_t first = size_t(v.start * kRate + 0.5);
    double phase = 0;
    // Seeding from pitch and start position repeats the same noise on every run.
    uint32_t noiseState = uint32_t(v.freq * 1000) ^ uint32_t(first * 2654435761u);
    for (size_t i = 0; i < n; ++i) {
        size_t at = first + i;
        if (at >= s_.size()) {
            if (!wrap) break;
            at %= s_.size();
        }
        double t = double(i) / kRate;
        double f = v.freq;
        // The glide is exponential and holds its target after length: 700 to 1250 Hz over 0.05 s
        // passes about 935 Hz at 0.025 s.
        if (v.freqEnd > 0) f = v.freq * std::pow(v.freqEnd / v.freq, std::min(1.0, t / v.length));
        if (v.vibrato > 0) f *= std::pow(2.0, v.vibrato * std::sin(2 * M_PI * 5.5 * t) / 12.0);
        // Phase is accumulated because f can change between samples; taking it from f * t would
        // distort the pitch.
        phase += 2 * M_PI * f / kRate;
        double x = 0;
        for (size_t k = 0; k < v.harmonics.size(); ++k) {
            if (f * (k + 1) > kRate / 2.2) break;   // keep below Nyquist
            x += v.harmonics[k] * std::sin(phase * (k + 1));
        }
        if (v.noise > 0) {
            noiseState = noiseState * 1664525u + 1013904223u;
            double w = (noiseState >> 8) / double(1u << 23) - 1.0;
            x = x * (1 - v.noise) + w * v.noise;
        }
        s_[at] += float(x * v.gain * Envelope(v, t));
    }
}

void Buffer::Scale(double g) {
    for (auto& x : s_) x = float(x * g);
}

double Buffer::Peak() const {
    double p = 0;
    for (float x : s_) p = std::max(p, double(std::fabs(x)));
    return p;
}

void Buffer::Normalize(double target) {
    double p = Peak();
    if (p > 0) Scale(target / p);
}

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples) {
    std::vector<uint8_t> b;
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 44 header bytes - 8 = 36.
    PutLE(b, 36 + dataBytes, 4);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLE(b, 16, 4);
    PutLE(b, 1, 2);            // PCM
    PutLE(b, 1, 2);            // mono
    PutLE(b, kRate, 4);
    PutLE(b, kRate * 2, 4);    // bytes per second
    PutLE(b, 2, 2);            // block align
    PutLE(b, 16, 2);           // bits
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutLE(b, dataBytes, 4);
    for (float x : samples) {
        double c = std::clamp(double(x), -1.0, 1.0);
        PutLE(b, uint16_t(int16_t(std::lround(c * 32767))), 2);
    }
    return b;
}

void WriteWav(const std::string& file, const std::vector<float>& samples) {
    std::vector<uint8_t> b = EncodeWav(samples);
    std::ofstream f(file, std::ios::binary);
    f.write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
    if (!f) throw std::runtime_error("cannot write " + file);
}

}  // namespace contentgen::audio
