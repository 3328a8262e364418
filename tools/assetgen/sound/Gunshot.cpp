/*
 * Computes a rifle shot as one buffer of samples that passes through a fixed chain. renderShot()
 * adds the rounds, saturates them, feeds the result through the echo, lays the mechanism clicks on
 * top and fades the end. The order matters: the echo repeats the saturated blast, while the clicks
 * get neither saturation nor echo. One Rng runs through the rounds and the clicks, so changing an
 * earlier stage also changes the noise that later ones draw.
 */
#include "sound/Gunshot.h"

#include <algorithm>

namespace assetgen::sound {

namespace {

void addRound(Samples& out, size_t start, float amplitude, const ShotRecipe& r, Rng& rng) {
    Svf crackFilter;
    crackFilter.set(r.crackCutoff, 0.8f);
    Svf tailFilter;
    tailFilter.set(r.tailCutoff, 0.7f);
    const float longest = std::max({r.crackDecay, r.bodyDecay, r.tailDecay});
    // After eight time constants a decay is down to about 0.0003, so the round stops there or at
    // the end of the buffer. A start past the end gives n = 0.
    const size_t n = std::min(out.size() - std::min(out.size(), start), samplesFor(8.0 * longest));
    float phase = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / kSampleRate;
        const float onset = 1.0f - std::exp(-t / 0.0004f);
        const float crack = crackFilter.process(rng.bipolar()) * std::exp(-t / r.crackDecay);
        // With bodyHz 110 and a drop of 14 semitones the body starts near 247 Hz and settles
        // within a few hundredths of a second.
        const float hz = r.bodyHz * std::exp2(r.bodyDrop * std::exp(-t / 0.012f) / 12.0f);
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        const float body = std::sin(kTwoPi * phase) * std::exp(-t / r.bodyDecay);
        const float tailOnset = 1.0f - std::exp(-t / 0.003f);
        const float tail =
            tailFilter.process(rng.bipolar()) * std::exp(-t / r.tailDecay) * tailOnset;
        out[start + i] +=
            amplitude * (onset * (r.crackLevel * crack + r.bodyLevel * body) + r.tailLevel * tail);
    }
}

// A feedback delay with a low-pass in the loop: each repeat comes back duller, as from a far
// tree line.
void addEcho(Samples& s, const ShotRecipe& r) {
    const size_t delay = samplesFor(r.echoDelay);
    if (delay == 0 || delay >= s.size()) {
        return;
    }
    OnePole damp;
    damp.setCutoff(r.echoCutoff);
    for (size_t i = delay; i < s.size(); ++i) {
        // s[i - delay] already holds earlier echoes, so the repeats feed themselves: at feedback
        // 0.42 the second has at most about 0.18 of the level.
        s[i] += r.echoFeedback * damp.low(s[i - delay]);
    }
}

void addAction(Samples& s, const ShotRecipe& r, Rng& rng) {
    for (int c = 0; c < r.actionClicks; ++c) {
        const size_t start = samplesFor(r.actionAt + 0.055 * c);
        Svf ring;
        ring.set(r.actionHz * (c % 2 ? 0.8f : 1.0f), 6.0f);
        const size_t n = std::min(samplesFor(0.03), s.size() - std::min(s.size(), start));
        for (size_t i = 0; i < n; ++i) {
            const float t = static_cast<float>(i) / kSampleRate;
            // A 2 ms noise burst strikes the narrow filter, and its band output is the ringing
            // click.
            ring.process(rng.bipolar() * std::exp(-t / 0.002f));
            s[start + i] += r.actionLevel * ring.band() * std::exp(-t / 0.008f);
        }
    }
}

}  // namespace

Samples renderShot(const ShotRecipe& r) {
    Samples out(samplesFor(r.seconds), 0.0f);
    Rng rng(r.seed);
    for (int k = 0; k < r.rounds; ++k) {
        // Later rounds weaken: 1, 0.8, 0.64.
        addRound(out, samplesFor(k * r.roundSpacing), std::pow(0.8f, static_cast<float>(k)), r,
                 rng);
    }
    if (r.drive > 0.0f) {
        float peak = 0.0f;
        for (float v : out) {
            peak = std::max(peak, std::fabs(v));
        }
        // Scaling to peak 1 first makes drive act alike whatever the recipe's levels; silence
        // keeps factor 1.
        const float norm = peak > 0.0f ? 1.0f / peak : 1.0f;
        for (float& v : out) {
            v = std::tanh(v * norm * (1.0f + r.drive));
        }
    }
    addEcho(out, r);
    if (r.actionLevel > 0.0f) {
        addAction(out, r, rng);
    }
    fadeOut(out, 0.2 * r.seconds);
    return out;
}

}  // namespace assetgen::sound
