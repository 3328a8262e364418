/*
 * Composes two looping stereo tracks from constant tables of chords, melodies and 16-step velocity
 * patterns. Each theme turns its tables into NoteEvents grouped in Parts, one patch per Part,
 * hands the Arrangement to renderArrangement and then masters the result. Onsets are counted in
 * beats from the start of the piece, so bar b begins at beat 4b, and both themes last 16 bars or
 * 64 beats. The last bar of each is written to lead back into bar 0, because playback wraps there.
 */
#include "sound/Music.h"

#include <array>
#include <cmath>
#include <vector>

#include "sound/Sequencer.h"

namespace assetgen::sound {

namespace {

constexpr int kBars = 16;
constexpr int kStepsPerBar = 16;  // 16th notes in 4/4
constexpr double kStep = 0.25;    // beats per 16th
constexpr float kMusicPeak = 0.8f;

// Pitches are MIDI note numbers. The triads are listed from low to high, which battleTheme relies
// on when it takes triad[2] as the top note.
struct Chord {
    float root;                  // bass note
    std::array<float, 3> triad;  // pad voicing
};

// beat counts from 0 within the bar and beats is the written length, which melodyNotes shortens
// slightly.
struct Melody {
    int bar;
    double beat;
    double beats;
    float midi;
};

// clang-format off
constexpr Patch kStrings = {.saw = 1.0f, .unison = 3, .detuneCents = 12.0f, .attack = 0.35f,
    .decay = 1.0f, .sustain = 0.8f, .release = 0.8f, .cutoff = 2600.0f, .cutoffEnv = 800.0f,
    .cutoffDecay = 0.5f, .vibratoCents = 6.0f, .vibratoRate = 5.0f, .vibratoDelay = 0.2f,
    .gain = 0.22f};
constexpr Patch kTremoloStrings = {.saw = 1.0f, .unison = 2, .detuneCents = 10.0f,
    .attack = 0.3f, .decay = 1.0f, .sustain = 0.9f, .release = 0.5f, .cutoff = 2500.0f,
    .tremolo = 0.7f, .tremoloRate = 12.0f, .gain = 0.12f};
// The negative pitchDrop makes each note start a semitone low and slide up into pitch, the reverse
// of the drums below.
constexpr Patch kHorn = {.saw = 0.7f, .square = 0.3f, .unison = 2, .detuneCents = 6.0f,
    .attack = 0.06f, .decay = 0.3f, .sustain = 0.85f, .release = 0.25f, .cutoff = 1500.0f,
    .cutoffEnv = 2200.0f, .cutoffDecay = 0.15f, .pitchDrop = -1.0f, .pitchDropTime = 0.04f,
    .vibratoCents = 12.0f, .vibratoRate = 5.2f, .vibratoDelay = 0.25f, .gain = 0.4f};
constexpr Patch kStab = {.saw = 1.0f, .unison = 2, .detuneCents = 8.0f, .attack = 0.01f,
    .decay = 0.15f, .sustain = 0.5f, .release = 0.12f, .cutoff = 700.0f, .cutoffEnv = 2500.0f,
    .cutoffDecay = 0.08f, .drive = 1.0f, .gain = 0.2f};
constexpr Patch kOstinato = {.saw = 1.0f, .unison = 2, .detuneCents = 8.0f, .attack = 0.004f,
    .decay = 0.07f, .sustain = 0.25f, .release = 0.06f, .cutoff = 1600.0f, .cutoffEnv = 3000.0f,
    .cutoffDecay = 0.04f, .gain = 0.22f};
constexpr Patch kBass = {.saw = 0.5f, .triangle = 0.5f, .attack = 0.01f, .decay = 0.4f,
    .sustain = 0.6f, .release = 0.15f, .cutoff = 350.0f, .cutoffEnv = 600.0f,
    .cutoffDecay = 0.1f, .gain = 0.3f};
// With sustain at 0 the drum patches die away by themselves, so the length of the note event
// matters little to their character.
constexpr Patch kTimpani = {.sine = 1.0f, .noise = 0.08f, .attack = 0.003f, .decay = 0.45f,
    .sustain = 0.0f, .release = 0.3f, .cutoff = 1200.0f, .pitchDrop = 3.0f,
    .pitchDropTime = 0.05f, .gain = 0.4f};
constexpr Patch kKick = {.sine = 1.0f, .noise = 0.1f, .attack = 0.002f, .decay = 0.15f,
    .sustain = 0.0f, .release = 0.15f, .cutoff = 1500.0f, .pitchDrop = 12.0f,
    .pitchDropTime = 0.025f, .gain = 0.5f};
constexpr Patch kTom = {.sine = 1.0f, .noise = 0.15f, .attack = 0.002f, .decay = 0.22f,
    .sustain = 0.0f, .release = 0.2f, .cutoff = 1500.0f, .pitchDrop = 7.0f,
    .pitchDropTime = 0.04f, .gain = 0.55f};
constexpr Patch kSnare = {.triangle = 0.4f, .noise = 1.0f, .attack = 0.002f, .decay = 0.08f,
    .sustain = 0.0f, .release = 0.1f, .cutoff = 6000.0f, .highpass = 300.0f, .gain = 0.35f};
constexpr Patch kHat = {.noise = 1.0f, .attack = 0.002f, .decay = 0.02f, .sustain = 0.0f,
    .release = 0.03f, .cutoff = 12000.0f, .highpass = 7000.0f, .gain = 0.12f};
// clang-format on

// Adds one 16-step velocity pattern (0 = rest) to every bar in [first, last].
void addPattern(std::vector<NoteEvent>& out, const std::array<float, kStepsPerBar>& steps,
                int first, int last, float midi, float scale) {
    // last is inclusive. Step 4 of bar 3 lands at beat 3 * 4 + 4 * 0.25 = 13. Each hit is held for
    // half a step, 0.125 beats, and the patch's release rings on after it.
    for (int bar = first; bar <= last; ++bar) {
        for (int s = 0; s < kStepsPerBar; ++s) {
            if (steps[s] > 0.0f) {
                out.push_back({bar * 4.0 + s * kStep, kStep * 0.5, midi, steps[s] * scale});
            }
        }
    }
}

// Holding 95% of the written length leaves a small gap, so repeated pitches are struck again. The
// entry {2, 1.5, 0.5, 72} becomes a note at beat 9.5 held for 0.475 beats.
std::vector<NoteEvent> melodyNotes(const std::vector<Melody>& melody, float velocity) {
    std::vector<NoteEvent> out;
    for (const Melody& m : melody) {
        out.push_back({m.bar * 4.0 + m.beat, m.beats * 0.95, m.midi, velocity});
    }
    return out;
}

// Soft saturation then peak normalisation; both are per sample, so the loop stays periodic.
void master(Sound& s) {
    // Bringing the peak to 1 first gives tanh the same drive however loud the mix came out. The
    // peak then leaves the curve at tanh(1.6), about 0.92, and the second normalisation sets the
    // final level.
    normalisePeak(s, 1.0f);
    for (Samples* ch : {&s.left, &s.right}) {
        for (float& v : *ch) {
            v = std::tanh(1.6f * v);
        }
    }
    normalisePeak(s, kMusicPeak);
}

// D minor march: i VI III VII | i iv VI V | VI III iv i | VI VII iv V, the last bar's
// dominant leading back into the first.
// clang-format off
constexpr std::array<Chord, kBars> kMenuChords = {{
    {38, {57, 62, 65}}, {34, {58, 62, 65}}, {41, {57, 60, 65}}, {36, {55, 60, 64}},
    {38, {57, 62, 65}}, {43, {55, 58, 62}}, {34, {58, 62, 65}}, {45, {57, 61, 64}},
    {34, {58, 62, 65}}, {41, {57, 60, 65}}, {43, {55, 58, 62}}, {38, {57, 62, 65}},
    {34, {58, 62, 65}}, {36, {55, 60, 64}}, {43, {55, 58, 62}}, {45, {57, 61, 64}},
}};
// The lengths in each bar add up to four beats, so the tune has no written rests; keep that sum
// when editing. The closing 61 is the third of the last chord, a semitone below the D of the
// opening harmony.
const std::vector<Melody> kMenuMelody = {
    {0, 0, 1.5, 69}, {0, 1.5, 0.5, 70}, {0, 2, 1, 69}, {0, 3, 1, 65},
    {1, 0, 2, 62}, {1, 2, 1, 65}, {1, 3, 1, 67},
    {2, 0, 1.5, 69}, {2, 1.5, 0.5, 72}, {2, 2, 2, 69},
    {3, 0, 1, 67}, {3, 1, 1, 64}, {3, 2, 2, 67},
    {4, 0, 1.5, 69}, {4, 1.5, 0.5, 70}, {4, 2, 1, 72}, {4, 3, 1, 74},
    {5, 0, 2, 74}, {5, 2, 1, 70}, {5, 3, 1, 67},
    {6, 0, 1, 65}, {6, 1, 1, 67}, {6, 2, 1, 70}, {6, 3, 1, 69},
    {7, 0, 3, 69}, {7, 3, 0.5, 67}, {7, 3.5, 0.5, 64},
    {8, 0, 2, 74}, {8, 2, 1, 72}, {8, 3, 1, 70},
    {9, 0, 1.5, 72}, {9, 1.5, 0.5, 70}, {9, 2, 2, 69},
    {10, 0, 1, 67}, {10, 1, 1, 70}, {10, 2, 1, 74}, {10, 3, 1, 72},
    {11, 0, 3, 69}, {11, 3, 1, 65},
    {12, 0, 1.5, 70}, {12, 1.5, 0.5, 69}, {12, 2, 1, 67}, {12, 3, 1, 65},
    {13, 0, 1.5, 67}, {13, 1.5, 0.5, 65}, {13, 2, 1, 64}, {13, 3, 1, 67},
    {14, 0, 2, 70}, {14, 2, 2, 67},
    {15, 0, 2, 69}, {15, 2, 1, 64}, {15, 3, 1, 61},
};
// The half-bar steps 0 and 8 are the loudest, then the other two beats at 0.55, with quieter
// strokes filling in between.
constexpr std::array<float, kStepsPerBar> kMarch =
    {0.8f, 0, 0.3f, 0.35f, 0.55f, 0, 0.3f, 0.35f, 0.7f, 0, 0.3f, 0.35f, 0.55f, 0.25f, 0.35f, 0.4f};
// Only beats two and four plus a two-stroke pickup, for the opening bars before the full march
// enters.
constexpr std::array<float, kStepsPerBar> kMarchLight =
    {0, 0, 0, 0, 0.5f, 0, 0, 0, 0, 0, 0, 0, 0.5f, 0, 0.3f, 0.3f};
constexpr std::array<float, kStepsPerBar> kTimpaniBeat =
    {0.8f, 0, 0, 0, 0, 0, 0, 0, 0.45f, 0, 0, 0, 0, 0, 0, 0};
// From step 8 the velocity climbs by 0.05 a step from 0.35 to 0.7, aiming at the 0.8 downbeat that
// follows.
constexpr std::array<float, kStepsPerBar> kTimpaniRoll =
    {0.8f, 0, 0, 0, 0, 0, 0, 0, 0.35f, 0.4f, 0.45f, 0.5f, 0.55f, 0.6f, 0.65f, 0.7f};
// clang-format on

// E minor, driving: i i VI VII | i i VI V | iv iv i i | VI VII V V.
// clang-format off
constexpr std::array<Chord, kBars> kBattleChords = {{
    {40, {52, 55, 59}}, {40, {52, 55, 59}}, {36, {52, 55, 60}}, {38, {54, 57, 62}},
    {40, {52, 55, 59}}, {40, {52, 55, 59}}, {36, {52, 55, 60}}, {35, {54, 59, 63}},
    {45, {52, 57, 60}}, {45, {52, 57, 60}}, {40, {52, 55, 59}}, {40, {52, 55, 59}},
    {36, {52, 55, 60}}, {38, {54, 57, 62}}, {35, {54, 59, 63}}, {35, {54, 59, 63}},
}};
// Starts at bar 8, just where the high tremolo part stops, so the two never sound as written notes
// together.
const std::vector<Melody> kBattleMelody = {
    {8, 0, 3, 69}, {8, 3, 1, 72},
    {9, 0, 2, 71}, {9, 2, 2, 69},
    {10, 0, 3, 67}, {10, 3, 1, 71},
    {11, 0, 4, 64},
    {12, 0, 2, 67}, {12, 2, 2, 72},
    {13, 0, 2, 74}, {13, 2, 1, 72}, {13, 3, 1, 74},
    {14, 0, 4, 75},
    {15, 0, 2, 71}, {15, 2, 2, 66},
};
// Root, fifth and octave only, so the figure fits minor and major chords alike; accents in
// 3-3-2 groups push it forward.
constexpr std::array<float, kStepsPerBar> kOstinatoInterval =
    {0, 0, 12, 0, 7, 0, 12, 7, 0, 0, 12, 0, 7, 12, 7, 0};
// The 0.9 and 1.0 accents fall on steps 0, 3, 6 and again on 8, 11, 14. There are no zeros because
// these values are used directly as velocities, without the rest test of addPattern.
constexpr std::array<float, kStepsPerBar> kOstinatoAccent =
    {1.0f, 0.55f, 0.6f, 0.9f, 0.55f, 0.6f, 0.9f, 0.6f, 1.0f, 0.55f, 0.6f, 0.9f, 0.55f, 0.6f, 0.9f, 0.6f};
constexpr std::array<float, kStepsPerBar> kKickBeat =
    {1.0f, 0, 0, 0, 0, 0, 0.7f, 0, 0.9f, 0, 0, 0, 0, 0, 0.6f, 0};
constexpr std::array<float, kStepsPerBar> kBackBeat =
    {0, 0, 0, 0, 0.8f, 0, 0, 0, 0, 0, 0, 0, 0.8f, 0, 0, 0};
constexpr std::array<float, kStepsPerBar> kHats =
    {0.6f, 0.25f, 0.4f, 0.25f, 0.6f, 0.25f, 0.4f, 0.25f, 0.6f, 0.25f, 0.4f, 0.25f, 0.6f, 0.25f, 0.4f, 0.3f};
// Four rising hits on the last beat, leading into the next bar.
constexpr std::array<float, kStepsPerBar> kTomPickup =
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0.6f, 0.7f, 0.8f, 0.9f};
// clang-format on

}  // namespace

Sound menuTheme() {
    // 64 beats at 96 bpm make a 40 second loop. The tail of 0.0 has no effect, since
    // renderArrangement ignores it when looping.
    Arrangement a{96.0, kBars * 4.0, true, true, 0.0, 0.35f, {}};
    // A Part keeps only a pointer to its patch, so the patch must outlive the rendering; these are
    // constants at namespace scope.
    Part pad{&kStrings, -0.3f, 0.6f, {}};
    Part bass{&kBass, 0.0f, 0.1f, {}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kMenuChords[bar];
        for (float n : c.triad) {
            pad.notes.push_back({bar * 4.0, 4.0, n, 0.6f});
        }
        // Two notes a bar, held 1.9 of their 2 beats so the repeated root is heard as two strokes.
        bass.notes.push_back({bar * 4.0, 1.9, c.root, 0.8f});
        bass.notes.push_back({bar * 4.0 + 2.0, 1.9, c.root, 0.6f});
    }
    Part horn{&kHorn, 0.2f, 0.5f, melodyNotes(kMenuMelody, 0.8f)};
    Part snare{&kSnare, 0.25f, 0.25f, {}};
    addPattern(snare.notes, kMarchLight, 0, 3, 60.0f, 1.0f);
    // Takes over where the light pattern ends, with no shared bar. The scale brings the downbeat
    // to 0.8 * 0.8 = 0.64.
    addPattern(snare.notes, kMarch, 4, kBars - 1, 60.0f, 0.8f);
    Part timpani{&kTimpani, -0.1f, 0.3f, {}};
    addPattern(timpani.notes, kTimpaniBeat, 0, kBars - 2, 38.0f, 1.0f);
    // The last bar rolls on the dominant into the first bar's downbeat.
    addPattern(timpani.notes, kTimpaniRoll, kBars - 1, kBars - 1, 33.0f, 1.0f);
    // The order matters beyond layout: a part's index goes into its notes' seeds, so moving a part
    // changes those seeds.
    a.parts = {pad, bass, horn, snare, timpani};
    Sound s = renderArrangement(a, 201);
    master(s);
    return s;
}

// Builds a 32 second loop, 64 beats at 120 bpm, by layering bar-by-bar chord parts, the
// second-half melody and patterned drums. The chord table drives five parts at once, so changing
// one chord moves the ostinato, bass, pad, stabs and, in the first half, the tremolo together.
Sound battleTheme() {
    Arrangement a{120.0, kBars * 4.0, true, true, 0.0, 0.25f, {}};
    Part ostinato{&kOstinato, -0.35f, 0.2f, {}};
    Part bass{&kBass, 0.0f, 0.05f, {}};
    Part pad{&kStrings, 0.3f, 0.5f, {}};
    Part stabs{&kStab, 0.15f, 0.3f, {}};
    Part high{&kTremoloStrings, 0.4f, 0.5f, {}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kBattleChords[bar];
        for (int s = 0; s < kStepsPerBar; ++s) {
            // The figure runs an octave above the bass: at bar 0, step 2 the pitch is 40 + 12 + 12
            // = 64.
            ostinato.notes.push_back({bar * 4.0 + s * kStep, kStep * 0.6,
                                      c.root + 12.0f + kOstinatoInterval[s], kOstinatoAccent[s]});
        }
        for (int e = 0; e < 8; ++e) {
            // Eighth notes, with those on the beat louder than those between.
            bass.notes.push_back({bar * 4.0 + e * 0.5, 0.4, c.root, e % 2 ? 0.6f : 0.85f});
        }
        for (float n : c.triad) {
            // The triad is split an octave each way to leave the middle free: 52, 55, 59 gives a
            // pad on 40, 43, 47 and stabs on 64, 67, 71.
            pad.notes.push_back({bar * 4.0, 4.0, n - 12.0f, 0.45f});
            stabs.notes.push_back({bar * 4.0, 0.5, n + 12.0f, 0.8f});
            // Odd bars get a second, softer stab on the offbeat after beat three.
            if (bar % 2 == 1) {
                stabs.notes.push_back({bar * 4.0 + 2.5, 0.4, n + 12.0f, 0.6f});
            }
        }
        // A high tremolo holds the chord's top note through the first half for tension.
        if (bar < 8) {
            high.notes.push_back({bar * 4.0, 4.0, c.triad[2] + 12.0f, 0.7f});
        }
    }
    Part horn{&kHorn, -0.15f, 0.45f, melodyNotes(kBattleMelody, 0.9f)};
    Part kick{&kKick, 0.0f, 0.05f, {}};
    addPattern(kick.notes, kKickBeat, 0, kBars - 1, 36.0f, 1.0f);
    Part snare{&kSnare, 0.1f, 0.2f, {}};
    addPattern(snare.notes, kBackBeat, 0, kBars - 1, 60.0f, 1.0f);
    // A send of zero keeps the hats out of the room altogether.
    Part hats{&kHat, 0.3f, 0.0f, {}};
    addPattern(hats.notes, kHats, 0, kBars - 1, 60.0f, 1.0f);
    Part toms{&kTom, -0.2f, 0.25f, {}};
    // Gives bars 3, 7 and 11, the ends of the four-bar phrases; bar 15 is left out because it has
    // its own fill.
    for (int bar = 3; bar < kBars - 1; bar += 4) {
        addPattern(toms.notes, kTomPickup, bar, bar, 45.0f, 1.0f);
    }
    // The last bar's fill walks down the toms into the first bar.
    for (int s = 0; s < 8; ++s) {
        // Eight sixteenths from beat 62 to 63.75 fall from pitch 48 to 41 while the velocity grows
        // from 0.5 to 0.92.
        toms.notes.push_back(
            {(kBars - 1) * 4.0 + 2.0 + s * kStep, kStep * 0.5, 48.0f - s, 0.5f + 0.06f * s});
    }
    a.parts = {ostinato, bass, pad, stabs, high, horn, kick, snare, hats, toms};
    Sound s = renderArrangement(a, 202);
    master(s);
    return s;
}

}  // namespace assetgen::sound
