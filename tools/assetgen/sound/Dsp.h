// Small signal-processing kit for the synthesised sounds: buffers, a seeded noise source,
// band-limited oscillators, filters and envelopes. Everything is plain float arithmetic in a
// fixed order, so the same recipe always yields the same samples.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen::sound {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2.0f * kPi;

// Samples of one channel; a Sound is mono when right is empty.
using Samples = std::vector<float>;

struct Sound {
    Samples left;
    Samples right;

    bool stereo() const { return !right.empty(); }
    size_t frames() const { return left.size(); }
};

inline size_t samplesFor(double seconds) {
    return static_cast<size_t>(std::lround(seconds * kSampleRate));
}

inline float midiToHz(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

// xorshift32: tiny, fast and identical everywhere, which is all the noise needs.
class Rng {
public:
    explicit Rng(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}

    uint32_t nextBits() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [0, 1).
    float uniform() { return static_cast<float>(nextBits() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [-1, 1).
    float bipolar() { return uniform() * 2.0f - 1.0f; }

private:
    uint32_t state_;
};

// One-pole low-pass; high() gives the complementary high-pass of the same input.
class OnePole {
public:
    void setCutoff(float hz) { a_ = 1.0f - std::exp(-kTwoPi * hz / kSampleRate); }
    float low(float x) {
        y_ += a_ * (x - y_);
        return y_;
    }
    float high(float x) { return x - low(x); }

private:
    float a_ = 1.0f;
    float y_ = 0.0f;
};

// Topology-preserving state-variable filter: stable under per-sample cutoff changes, which the
// filter envelopes of the instruments rely on.
class Svf {
public:
    void set(float hz, float q);
    // Returns the low-pass output; band() and high() read the same step's other outputs.
    float process(float x);
    float band() const { return band_; }
    float high() const { return high_; }

private:
    float g_ = 0.0f, k_ = 1.4f, a1_ = 0.0f, a2_ = 0.0f, a3_ = 0.0f;
    float s1_ = 0.0f, s2_ = 0.0f;
    float band_ = 0.0f, high_ = 0.0f;
};

// Naive oscillators alias; these correct the discontinuities with polyBLEP residuals.
float polyBlep(float phase, float step);
float sawWave(float phase, float step);
float squareWave(float phase, float step);
float triangleWave(float phase);

// Scale so the largest magnitude over all channels becomes peak.
void normalisePeak(Sound& sound, float peak);
// Raised-cosine ramps over the first/last seconds of a channel.
void fadeIn(Samples& s, double seconds);
void fadeOut(Samples& s, double seconds);
// Adds src into dst starting at offset, clipped to dst's length.
void mixInto(Samples& dst, const Samples& src, size_t offset, float gain);

}  // namespace assetgen::sound
