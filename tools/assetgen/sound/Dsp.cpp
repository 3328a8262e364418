/*
 * Implements the filter, oscillators and level helpers that the synthesised sounds are built from.
 * The oscillators keep no state: the caller advances the phase within 0 to 1 and passes the
 * advance per sample as step. Svf does keep state, so each voice needs its own object, with set()
 * called before process().
 */
#include "sound/Dsp.h"

#include <algorithm>

namespace assetgen::sound {

void Svf::set(float hz, float q) {
    // The tangent below runs off to infinity at half the sample rate, so the cutoff stops at 19845
    // Hz.
    hz = std::clamp(hz, 10.0f, 0.45f * kSampleRate);
    g_ = std::tan(kPi * hz / kSampleRate);
    k_ = 1.0f / std::max(q, 0.1f);
    a1_ = 1.0f / (1.0f + g_ * (g_ + k_));
    a2_ = g_ * a1_;
    a3_ = g_ * a2_;
}

float Svf::process(float x) {
    const float v3 = x - s2_;
    const float v1 = a1_ * s1_ + a2_ * v3;
    const float v2 = s2_ + a2_ * s1_ + a3_ * v3;
    // The two integrator states carry over to the next sample, so samples must arrive in order.
    s1_ = 2.0f * v1 - s1_;
    s2_ = 2.0f * v2 - s2_;
    band_ = v1;
    high_ = x - k_ * v1 - v2;
    return v2;
}

// Runs from -1 at phase 0 up to 0 at phase = step, and from 0 up to +1 just before the wrap. A
// step below 0.5 keeps the two ranges apart.
float polyBlep(float phase, float step) {
    if (phase < step) {
        const float t = phase / step;
        return t + t - t * t - 1.0f;
    }
    if (phase > 1.0f - step) {
        const float t = (phase - 1.0f) / step;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float sawWave(float phase, float step) {
    return 2.0f * phase - 1.0f - polyBlep(phase, step);
}

float squareWave(float phase, float step) {
    float v = phase < 0.5f ? 1.0f : -1.0f;
    v += polyBlep(phase, step);
    float shifted = phase + 0.5f;
    if (shifted >= 1.0f) {
        shifted -= 1.0f;
    }
    // The falling edge sits at phase 0.5, so the correction is taken half a cycle on and
    // subtracted.
    v -= polyBlep(shifted, step);
    return v;
}

float triangleWave(float phase) {
    return 1.0f - 4.0f * std::fabs(phase - 0.5f);
}

void normalisePeak(Sound& sound, float peak) {
    float most = 0.0f;
    for (const Samples* ch : {&sound.left, &sound.right}) {
        for (float v : *ch) {
            most = std::max(most, std::fabs(v));
        }
    }
    if (most <= 0.0f) {
        return;
    }
    // One factor for both channels keeps the stereo balance.
    const float scale = peak / most;
    for (Samples* ch : {&sound.left, &sound.right}) {
        for (float& v : *ch) {
            v *= scale;
        }
    }
}

void fadeIn(Samples& s, double seconds) {
    const size_t n = std::min(samplesFor(seconds), s.size());
    for (size_t i = 0; i < n; ++i) {
        s[i] *= 0.5f - 0.5f * std::cos(kPi * static_cast<float>(i) / static_cast<float>(n));
    }
}

void fadeOut(Samples& s, double seconds) {
    const size_t n = std::min(samplesFor(seconds), s.size());
    const size_t start = s.size() - n;
    for (size_t i = 0; i < n; ++i) {
        // Reaches exactly zero on the last sample.
        const float x = static_cast<float>(i + 1) / static_cast<float>(n);
        s[start + i] *= 0.5f + 0.5f * std::cos(kPi * x);
    }
}

void mixInto(Samples& dst, const Samples& src, size_t offset, float gain) {
    for (size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) {
        dst[offset + i] += gain * src[i];
    }
}

}  // namespace assetgen::sound
