/*
 * Builds the game's sound effects from two kinds of data: recipes for the rifle shots, and short
 * note lists played on small synth patches. rifleShot() picks a recipe row and has renderShot()
 * compute it. The other builders pass layers of notes to renderEffect(), except heartbeatLoop(),
 * which sets up its own arrangement. Both routes end in normalisePeak() with the same peak, so the
 * velocities and levels inside one effect set only its inner balance. Fixed seeds keep the noise
 * the same from run to run.
 */
#include "sound/Effects.h"

#include <array>
#include <vector>

#include "sound/Gunshot.h"
#include "sound/Sequencer.h"

namespace assetgen::sound {

namespace {

constexpr float kEffectPeak = 0.84f;

// One row per rifle, in catalogue order.
// clang-format off
constexpr std::array<ShotRecipe, 6> kShots = {{
    // M91 bolt action: a sharp crack that rolls back off the hills, then the bolt cycles.
    {0.95f, 1, 0.0f,   1.0f, 0.006f, 9000.0f,  0.8f, 110.0f, 0.05f, 14.0f,
     0.7f, 0.12f, 1800.0f, 1.5f,  0.17f, 0.42f, 1600.0f,  0.62f, 2600.0f, 3.0f, 2, 11},
    // SY semi-auto: heavier and darker, a short action clack straight after.
    {0.95f, 1, 0.0f,   0.8f, 0.008f, 6500.0f,  1.0f, 80.0f, 0.09f, 16.0f,
     0.9f, 0.2f, 1300.0f, 2.5f,  0.12f, 0.3f, 1200.0f,  0.1f, 2000.0f, 2.0f, 1, 12},
    // M16: a bright snap with little weight.
    {0.42f, 1, 0.0f,   1.0f, 0.004f, 11000.0f,  0.5f, 160.0f, 0.03f, 12.0f,
     0.5f, 0.07f, 2500.0f, 1.2f,  0.07f, 0.18f, 2500.0f,  0.0f, 0.0f, 0.0f, 0, 13},
    // AUG bullpup: the action sits by the ear, so a boxier blast and a near metallic ping.
    {0.55f, 1, 0.0f,   0.8f, 0.005f, 7000.0f,  0.7f, 130.0f, 0.04f, 12.0f,
     0.7f, 0.09f, 2000.0f, 1.8f,  0.09f, 0.22f, 1800.0f,  0.035f, 3400.0f, 2.5f, 1, 14},
    // JTL gatling: three rounds within 0.1 s, so the cadence never smears.
    {0.09f, 3, 0.024f,   1.0f, 0.003f, 9000.0f,  0.7f, 180.0f, 0.015f, 10.0f,
     0.6f, 0.014f, 3000.0f, 1.5f,  0.0f, 0.0f, 0.0f,  0.0f, 0.0f, 0.0f, 0, 15},
    // AWP: the big boom, long valley echo, then the heavy bolt.
    {1.25f, 1, 0.0f,   0.9f, 0.01f, 7000.0f,  1.2f, 55.0f, 0.18f, 20.0f,
     1.0f, 0.35f, 1000.0f, 3.0f,  0.25f, 0.45f, 1100.0f,  0.85f, 1900.0f, 3.0f, 2, 16},
}};
// clang-format on

// Instruments of the event-built effects.
// clang-format off
constexpr Patch kTick = {.square = 0.4f, .noise = 0.6f, .attack = 0.0005f, .decay = 0.012f,
    .sustain = 0.0f, .release = 0.02f, .cutoff = 7000.0f, .highpass = 1500.0f};
// renderNote() raises any attack under 2 ms to 2 ms, so the 0.0004 here works as 0.002.
constexpr Patch kClickNoise = {.noise = 1.0f, .attack = 0.0004f, .decay = 0.005f,
    .sustain = 0.0f, .release = 0.01f, .cutoff = 9000.0f, .highpass = 2000.0f};
constexpr Patch kBlip = {.sine = 1.0f, .attack = 0.001f, .decay = 0.02f, .sustain = 0.0f,
    .release = 0.03f};
// The pitch starts twelve semitones up and drops with a 10 ms time constant, so note 52 begins at
// 64. That fast fall makes the knock.
constexpr Patch kThunk = {.sine = 1.0f, .noise = 0.3f, .attack = 0.001f, .decay = 0.04f,
    .sustain = 0.0f, .release = 0.05f, .cutoff = 1500.0f, .pitchDrop = 12.0f,
    .pitchDropTime = 0.01f};
// The slow 40 ms attack lets the noise swell instead of strike.
constexpr Patch kSlide = {.noise = 1.0f, .attack = 0.04f, .decay = 0.05f, .sustain = 0.0f,
    .release = 0.04f, .cutoff = 3000.0f, .resonance = 1.5f, .highpass = 800.0f, .gain = 0.5f};
constexpr Patch kCoin = {.square = 0.3f, .sine = 0.7f, .attack = 0.001f, .decay = 0.08f,
    .sustain = 0.0f, .release = 0.25f, .cutoff = 9000.0f};
// With no sustain, a held note dies by its decay, and a short one mostly by its release. A 0.05 s
// note still has about 85% of its level when the 0.5 s release takes over.
constexpr Patch kBell = {.triangle = 0.5f, .sine = 0.5f, .attack = 0.002f, .decay = 0.3f,
    .sustain = 0.0f, .release = 0.5f, .cutoff = 8000.0f};
// The negative drop starts each note a semitone flat and slides it up into pitch. Vibrato waits
// 0.25 s, by which time a 0.08 s pickup note has all but faded, so only the long notes waver.
constexpr Patch kBugle = {.saw = 0.8f, .square = 0.2f, .unison = 2, .detuneCents = 5.0f,
    .attack = 0.03f, .decay = 0.2f, .sustain = 0.8f, .release = 0.18f, .cutoff = 900.0f,
    .cutoffEnv = 2200.0f, .cutoffDecay = 0.12f, .pitchDrop = -1.0f, .pitchDropTime = 0.03f,
    .vibratoCents = 10.0f, .vibratoRate = 5.5f, .vibratoDelay = 0.25f};
// Three voices lie at -8, 0 and +8 cents, and their slow beating thickens the chord.
constexpr Patch kLowBrass = {.saw = 1.0f, .unison = 3, .detuneCents = 8.0f, .attack = 0.08f,
    .decay = 0.4f, .sustain = 0.7f, .release = 0.5f, .cutoff = 500.0f, .cutoffEnv = 900.0f,
    .cutoffDecay = 0.3f, .vibratoCents = 8.0f, .vibratoRate = 4.5f, .vibratoDelay = 0.4f};
// Played with 0.01 s notes, the drum gets its length from the 0.3 s release, so lengthening the
// boom means changing that and not the note.
constexpr Patch kDrum = {.sine = 1.0f, .noise = 0.15f, .attack = 0.002f, .decay = 0.3f,
    .sustain = 0.0f, .release = 0.3f, .cutoff = 1500.0f, .pitchDrop = 6.0f,
    .pitchDropTime = 0.04f};
constexpr Patch kSnare = {.triangle = 0.4f, .noise = 1.0f, .attack = 0.001f, .decay = 0.08f,
    .sustain = 0.0f, .release = 0.1f, .cutoff = 5000.0f, .highpass = 300.0f, .gain = 0.6f};
// Drive pushes the filtered noise through a tanh curve, which flattens its peaks and makes it
// denser.
constexpr Patch kSplat = {.noise = 1.0f, .attack = 0.001f, .decay = 0.04f, .sustain = 0.0f,
    .release = 0.06f, .cutoff = 2500.0f, .resonance = 1.2f, .drive = 2.0f};
// The pitch sinks five semitones over roughly the length of the note, which gives the voice its
// falling groan.
constexpr Patch kGrunt = {.saw = 1.0f, .attack = 0.02f, .decay = 0.12f, .sustain = 0.3f,
    .release = 0.12f, .cutoff = 700.0f, .cutoffEnv = 500.0f, .cutoffDecay = 0.1f,
    .resonance = 3.0f, .pitchDrop = 5.0f, .pitchDropTime = 0.12f, .gain = 0.6f};
constexpr Patch kHeart = {.sine = 1.0f, .noise = 0.05f, .attack = 0.008f, .decay = 0.06f,
    .sustain = 0.0f, .release = 0.1f, .cutoff = 300.0f, .pitchDrop = 7.0f,
    .pitchDropTime = 0.03f};
// clang-format on

struct Layer {
    // Borrowed, not owned: it points at one of the constant patches above.
    const Patch* patch;
    // Each event gives start, length, MIDI note and velocity; a fraction in the note detunes it.
    std::vector<NoteEvent> notes;
};

// Events are in seconds: the arrangement runs at 60 beats a minute.
Sound renderEffect(double seconds, float room, const std::vector<Layer>& layers, uint32_t seed) {
    Arrangement a{60.0, seconds, false, false, 0.0, room, {}};
    for (const Layer& layer : layers) {
        // A layer goes to the room in full or, when room is 0, not at all.
        a.parts.push_back({layer.patch, 0.0f, room > 0.0f ? 1.0f : 0.0f, layer.notes});
    }
    Sound s = renderArrangement(a, seed);
    // The fade takes the last twentieth, 0.07 s of a 1.4 s effect. It comes before the peak is
    // measured, so the level is set on the samples that are kept.
    fadeOut(s.left, 0.05 * seconds);
    normalisePeak(s, kEffectPeak);
    return s;
}

}  // namespace

// The enumerator is the row number, M91 = 0 to AWP = 5, so the enum and kShots must change
// together and in the same order.
Sound rifleShot(Rifle rifle) {
    // The empty second channel marks the sound as mono. renderShot() has already faded the end.
    Sound s{renderShot(kShots[static_cast<size_t>(rifle)]), {}};
    normalisePeak(s, kEffectPeak);
    return s;
}

Sound clickSound() {
    return renderEffect(
        0.08, 0.0f,
        {{&kClickNoise, {{0.0, 0.002, 60.0f, 0.8f}}}, {&kBlip, {{0.0, 0.004, 88.0f, 0.7f}}}}, 101);
}

Sound roundsSound() {
    return renderEffect(0.4, 0.0f,
                        {{&kTick,
                          {{0.0, 0.01, 96.0f, 0.6f},
                           {0.07, 0.01, 97.0f, 0.7f},
                           {0.14, 0.01, 96.0f, 0.8f},
                           {0.23, 0.02, 84.0f, 1.0f}}},
                         {&kThunk, {{0.23, 0.01, 52.0f, 0.6f}}}},
                        102);
}

Sound magazineSound() {
    // The slide leads into the thunk at 0.09 s, with a tick 10 ms behind it so that the two fuse
    // into one hit; the tick at 0.27 s stands apart.
    return renderEffect(0.5, 0.0f,
                        {{&kSlide, {{0.0, 0.05, 60.0f, 0.7f}}},
                         {&kThunk, {{0.09, 0.02, 45.0f, 1.0f}}},
                         {&kTick, {{0.1, 0.01, 90.0f, 0.9f}, {0.27, 0.01, 84.0f, 0.8f}}}},
                        103);
}

// Three coins fall within 0.09 s. The bells follow with a fifth, 88 and 95, and then climb the
// major chord 76, 80, 83, 88.
Sound buyLifeSound() {
    return renderEffect(
        1.3, 0.25f,
        {{&kCoin,
          {{0.0, 0.02, 98.0f, 0.7f}, {0.05, 0.02, 103.0f, 0.6f}, {0.09, 0.02, 101.0f, 0.7f}}},
         {&kBell,
          {{0.16, 0.05, 88.0f, 0.8f},
           {0.16, 0.05, 95.0f, 0.6f},
           {0.32, 0.1, 76.0f, 0.6f},
           {0.40, 0.1, 80.0f, 0.6f},
           {0.48, 0.1, 83.0f, 0.6f},
           {0.56, 0.3, 88.0f, 0.7f}}}},
        104);
}

// The bugle climbs 67, 72, 76 to a held 79. The snare strikes with each note and grows from 0.4 to
// 1.0, and the drum waits for the long note at 0.3 s.
Sound startSound() {
    return renderEffect(1.4, 0.3f,
                        {{&kBugle,
                          {{0.0, 0.08, 67.0f, 0.8f},
                           {0.1, 0.08, 72.0f, 0.85f},
                           {0.2, 0.08, 76.0f, 0.9f},
                           {0.3, 0.55, 79.0f, 1.0f}}},
                         {&kSnare,
                          {{0.0, 0.01, 60.0f, 0.4f},
                           {0.1, 0.01, 60.0f, 0.5f},
                           {0.2, 0.01, 60.0f, 0.6f},
                           {0.3, 0.01, 60.0f, 1.0f}}},
                         {&kDrum, {{0.3, 0.01, 38.0f, 1.0f}}}},
                        105);
}

Sound winJingle() {
    std::vector<NoteEvent> roll;
    for (int i = 0; i < 12; ++i) {
        // Twelve strokes 50 ms apart run from 1.0 s at velocity 0.3 to 1.55 s at 0.74, so the roll
        // stops one stroke short of the chord at 1.6 s. Moving that chord means moving the roll.
        roll.push_back({1.0 + 0.05 * i, 0.01, 60.0f, 0.3f + 0.04f * i});
    }
    return renderEffect(
        3.0, 0.35f,
        {{&kBugle,
          {{0.0, 0.12, 67.0f, 0.8f},
           {0.15, 0.12, 72.0f, 0.85f},
           {0.3, 0.12, 76.0f, 0.9f},
           {0.45, 0.45, 79.0f, 1.0f},
           {1.0, 0.1, 76.0f, 0.8f},
           {1.15, 0.1, 79.0f, 0.9f},
           {1.6, 0.9, 84.0f, 1.0f},
           {1.6, 0.9, 76.0f, 0.7f}}},
         {&kLowBrass, {{1.6, 1.0, 48.0f, 0.8f}, {1.6, 1.0, 55.0f, 0.7f}, {1.6, 1.0, 60.0f, 0.7f}}},
         {&kSnare, roll},
         {&kDrum, {{0.0, 0.01, 36.0f, 0.9f}, {0.45, 0.01, 36.0f, 0.8f}, {1.6, 0.01, 36.0f, 1.0f}}}},
        106);
}

// The bugle sinks 69, 65, 62 and stops on 61, a semitone under the D of the brass chord 38, 45,
// 50, so the ending stays unresolved.
Sound loseJingle() {
    return renderEffect(
        3.0, 0.35f,
        {{&kBugle,
          {{0.0, 0.35, 69.0f, 0.7f},
           {0.45, 0.35, 65.0f, 0.65f},
           {0.9, 0.35, 62.0f, 0.6f},
           {1.35, 0.9, 61.0f, 0.55f}}},
         {&kLowBrass,
          {{1.35, 1.1, 38.0f, 0.8f}, {1.35, 1.1, 45.0f, 0.7f}, {1.35, 1.1, 50.0f, 0.6f}}},
         {&kDrum, {{0.0, 0.01, 33.0f, 0.7f}, {1.35, 0.01, 31.0f, 0.9f}}}},
        107);
}

Sound killSound() {
    // The grunt enters 30 ms after the impact, late enough to be heard as a reaction to it.
    return renderEffect(0.5, 0.0f,
                        {{&kThunk, {{0.0, 0.02, 40.0f, 1.0f}}},
                         {&kSplat, {{0.0, 0.02, 60.0f, 0.6f}}},
                         {&kGrunt, {{0.03, 0.15, 47.0f, 0.9f}}}},
                        108);
}

Sound headShotSound() {
    // The bells are 6.3 semitones apart, which fits no scale and so rings like struck metal. The
    // splat trails by 5 ms to leave the first instant to the bells.
    return renderEffect(0.6, 0.15f,
                        {{&kBell, {{0.0, 0.01, 93.0f, 0.8f}, {0.0, 0.01, 99.3f, 0.5f}}},
                         {&kSplat, {{0.005, 0.02, 60.0f, 1.0f}}},
                         {&kThunk, {{0.0, 0.01, 48.0f, 0.7f}}}},
                        109);
}

Sound heartbeatLoop() {
    // One beat at about 67 a minute: lub, dub, rest. Both ends are silence, so the loop joins
    // cleanly whatever the decoder does with the encoder's delay and padding.
    Arrangement a{60.0, 0.9, false, false, 0.0, 0.0f, {}};
    // The second beat ends near 0.43 s (0.31 start, 0.02 length, 0.1 release), which leaves the
    // rest of the 0.9 s as the pause.
    a.parts.push_back(
        {&kHeart, 0.0f, 0.0f, {{0.05, 0.03, 31.0f, 1.0f}, {0.31, 0.02, 34.0f, 0.75f}}});
    Sound s = renderArrangement(a, 110);
    // The fade starts at 0.75 s, well after the second beat, so it shapes only the silence before
    // the loop point.
    fadeOut(s.left, 0.15);
    normalisePeak(s, kEffectPeak);
    return s;
}

}  // namespace assetgen::sound
