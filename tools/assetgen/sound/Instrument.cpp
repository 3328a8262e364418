/*
 * Renders one note of a patch sample by sample. For each sample it works out the envelope, the
 * pitch with its drop and vibrato, the detuned oscillators plus noise, the filters, the drive and
 * the final gain. Phases, filters and noise start afresh in each call, so notes do not affect each
 * other, and the same arguments give the same samples.
 */
#include "sound/Instrument.h"

#include <algorithm>
#include <array>

namespace assetgen::sound {

namespace {

constexpr int kMaxUnison = 4;
constexpr size_t kControlBlock = 16;  // samples between filter-coefficient updates

}  // namespace

Samples renderNote(const Patch& p, float midi, float length, float velocity, uint32_t seed) {
    const float attack = std::max(p.attack, 0.002f);
    const float total = std::max(length, attack) + p.release;
    Samples out(samplesFor(total) + 1, 0.0f);
    // The multiplication wraps around and spreads neighbouring seeds far apart.
    Rng rng(seed * 2654435761u + 12345u);

    const int unison = std::clamp(p.unison, 1, kMaxUnison);
    std::array<float, kMaxUnison> phase{};
    std::array<float, kMaxUnison> ratio{};
    for (int u = 0; u < unison; ++u) {
        // Three voices get -1, 0 and +1. A single voice is split off because unison - 1 would
        // divide by zero.
        const float spread = unison == 1 ? 0.0f : (2.0f * u / (unison - 1) - 1.0f);
        ratio[u] = std::exp2(spread * p.detuneCents / 1200.0f);
        phase[u] = unison == 1 ? 0.0f : rng.uniform();
    }
    const float baseHz = midiToHz(midi);
    const float dt = 1.0f / kSampleRate;
    // exp(-6.9) is about 0.001, so the level falls to a thousandth over the release time.
    const float releaseRate = 6.9f / std::max(p.release, 0.005f);
    const float oscNorm = 1.0f / static_cast<float>(unison);

    Svf filter;
    OnePole highpass;
    if (p.highpass > 0.0f) {
        highpass.setCutoff(p.highpass);
    }
    float vibPhase = 0.0f;
    float level = 0.0f;
    float heldLevel = 0.0f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) * dt;
        if (t < attack) {
            level = t / attack;
        } else if (t < length) {
            level = p.sustain + (1.0f - p.sustain) * std::exp(-(t - attack) / p.decay);
        } else {
            // Zero means the release has not begun. The level is caught once, and the tiny floor
            // stops a silent note from being caught again.
            if (heldLevel == 0.0f) {
                heldLevel = std::max(level, 1e-6f);
            }
            level = heldLevel * std::exp(-(t - length) * releaseRate);
        }
        // Retuning needs a tangent, so it happens once in 16 samples, about 0.36 ms. Sample 0 is
        // included, which sets the filter before its first use.
        if (i % kControlBlock == 0) {
            // Softer notes are also duller: velocity 0.5 scales the cutoff by 0.8.
            const float fc =
                (p.cutoff + p.cutoffEnv * std::exp(-t / p.cutoffDecay)) * (0.6f + 0.4f * velocity);
            filter.set(fc, p.resonance);
        }

        float cents = 0.0f;
        if (p.vibratoCents > 0.0f && t > p.vibratoDelay) {
            const float ramp = std::min(1.0f, (t - p.vibratoDelay) / 0.3f);
            cents = ramp * p.vibratoCents * std::sin(vibPhase);
            vibPhase += kTwoPi * p.vibratoRate * dt;
        }
        const float semis = p.pitchDrop * std::exp(-t / p.pitchDropTime);
        const float hz = baseHz * std::exp2((semis + cents / 100.0f) / 12.0f);

        float osc = 0.0f;
        for (int u = 0; u < unison; ++u) {
            // The cap keeps the two correction ranges of polyBlep() apart and lets a single
            // subtraction wrap the phase.
            const float step = std::min(hz * ratio[u] * dt, 0.45f);
            const float ph = phase[u];
            osc += p.saw * sawWave(ph, step) + p.square * squareWave(ph, step) +
                   p.triangle * triangleWave(ph) + p.sine * std::sin(kTwoPi * ph);
            phase[u] = ph + step >= 1.0f ? ph + step - 1.0f : ph + step;
        }
        float x = osc * oscNorm + p.noise * rng.bipolar();
        x = filter.process(x);
        if (p.highpass > 0.0f) {
            x = highpass.high(x);
        }
        if (p.drive > 0.0f) {
            // Dividing by the curve's value at 1 keeps an input of 1 at 1.
            x = std::tanh(x * (1.0f + p.drive)) / std::tanh(1.0f + p.drive);
        }
        float amp = level * velocity * p.gain;
        if (p.tremolo > 0.0f) {
            amp *= 1.0f - p.tremolo * (0.5f + 0.5f * std::sin(kTwoPi * p.tremoloRate * t));
        }
        out[i] = x * amp;
    }
    // The release ends near a thousandth, not at zero, so a last fade of at most 4 ms removes the
    // step.
    fadeOut(out, std::min(0.004, 0.5 * total));
    return out;
}

}  // namespace assetgen::sound
