/*
 * Mixes an Arrangement into a Sound. Each note is rendered once, added dry to the panned outputs
 * and, scaled by its part's send, to one mono reverb bus. After the last note the bus runs through
 * a separate Room per channel and is mixed on top. In a loop, indices past the end wrap to the
 * start, for the dry notes and the bus alike.
 */
#include "sound/Sequencer.h"

#include <array>
#include <cmath>

namespace assetgen::sound {

namespace {

// A small Schroeder room: parallel damped combs into series all-passes.
class Room {
public:
    // spread lengthens every delay line by the same number of samples, so two rooms with different
    // spreads give different echoes for the same input. The shortest comb is about 25 ms at 44.1
    // kHz.
    explicit Room(int spread) {
        static constexpr std::array<int, 4> kComb = {1116, 1188, 1277, 1356};
        static constexpr std::array<int, 2> kAllpass = {556, 441};
        for (size_t i = 0; i < kComb.size(); ++i) {
            comb_[i].assign(static_cast<size_t>(kComb[i] + spread), 0.0f);
        }
        for (size_t i = 0; i < kAllpass.size(); ++i) {
            allpass_[i].assign(static_cast<size_t>(kAllpass[i] + spread), 0.0f);
        }
    }

    // Keeps state between calls, so samples must arrive in order, one call each.
    float process(float x) {
        float sum = 0.0f;
        for (size_t i = 0; i < comb_.size(); ++i) {
            Samples& line = comb_[i];
            size_t& at = combAt_[i];
            // Each line is a ring as long as its delay: the slot is read before being overwritten,
            // so it yields the value stored one full lap earlier.
            const float y = line[at];
            // Smoothing the fed-back signal makes high frequencies fade faster. With the 0.82
            // feedback the echoes die out: a lone impulse of 1 re-enters the line as 0.7 * 0.82 =
            // 0.574.
            damp_[i] = y * 0.7f + damp_[i] * 0.3f;
            line[at] = x + damp_[i] * 0.82f;
            at = at + 1 == line.size() ? 0 : at + 1;
            sum += y;
        }
        float y = sum * 0.25f;
        for (size_t i = 0; i < allpass_.size(); ++i) {
            Samples& line = allpass_[i];
            size_t& at = allpassAt_[i];
            const float delayed = line[at];
            // Must come before y is replaced, since the line stores the stage's input and not its
            // output.
            line[at] = y + delayed * 0.5f;
            y = delayed - y * 0.5f;
            at = at + 1 == line.size() ? 0 : at + 1;
        }
        return y;
    }

private:
    std::array<Samples, 4> comb_;
    std::array<size_t, 4> combAt_{};
    std::array<float, 4> damp_{};
    std::array<Samples, 2> allpass_;
    std::array<size_t, 2> allpassAt_{};
};

// With a length of 1000, offset 990 and 30 source samples, the first 10 fill the end and the other
// 20 land on 0 to 19 in a loop, or are dropped otherwise. The modulo also lets a source longer
// than the loop wrap several times.
void addWrapped(Samples& dst, const Samples& src, size_t offset, float gain, bool loop) {
    const size_t n = dst.size();
    for (size_t i = 0; i < src.size(); ++i) {
        size_t at = offset + i;
        if (at >= n) {
            if (!loop) {
                return;
            }
            at %= n;
        }
        dst[at] += gain * src[i];
    }
}

// Runs the room over the send. For a loop the send is fed twice and the second pass kept, which
// is the room's steady state for the repeating signal.
Samples applyRoom(const Samples& send, int spread, bool loop) {
    Room room(spread);
    Samples out(send.size(), 0.0f);
    // The room is not reset between passes, so the second starts with the first one's echoes still
    // ringing and overwrites out.
    const int passes = loop ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < send.size(); ++i) {
            out[i] = room.process(send[i]);
        }
    }
    return out;
}

}  // namespace

Sound renderArrangement(const Arrangement& a, uint32_t seed) {
    const double secondsPerBeat = 60.0 / a.bpm;
    const double seconds = a.beats * secondsPerBeat + (a.loop ? 0.0 : a.tailSeconds);
    const size_t frames = samplesFor(seconds);
    Sound sound;
    sound.left.assign(frames, 0.0f);
    if (a.stereo) {
        sound.right.assign(frames, 0.0f);
    }
    Samples send(frames, 0.0f);

    for (size_t p = 0; p < a.parts.size(); ++p) {
        const Part& part = a.parts[p];
        // Equal-power panning: pan -1, 0 and 1 become angles 0, pi/4 and pi/2. The sqrt(2) makes
        // both gains 1 at the centre, and hard left gives about 1.41 and 0.
        const float angle = (part.pan + 1.0f) * 0.25f * kPi;
        const float gainL = a.stereo ? std::cos(angle) * std::sqrt(2.0f) : 1.0f;
        const float gainR = std::sin(angle) * std::sqrt(2.0f);
        for (size_t n = 0; n < part.notes.size(); ++n) {
            const NoteEvent& e = part.notes[n];
            // Mixing in the part and note indices varies the seed between notes while the same
            // arrangement and seed repeat exactly.
            const uint32_t noteSeed = seed ^ static_cast<uint32_t>(p * 7919u + n * 104729u + 1u);
            const Samples note =
                renderNote(*part.patch, e.midi, static_cast<float>(e.beats * secondsPerBeat),
                           e.velocity, noteSeed);
            // In a loop an onset at or past the end moves round to the start; SIZE_MAX leaves
            // other onsets as they are.
            const size_t at = samplesFor(e.beat * secondsPerBeat) % (a.loop ? frames : SIZE_MAX);
            addWrapped(sound.left, note, at, gainL, a.loop);
            if (a.stereo) {
                addWrapped(sound.right, note, at, gainR, a.loop);
            }
            if (part.reverbSend > 0.0f) {
                addWrapped(send, note, at, part.reverbSend, a.loop);
            }
        }
    }

    if (a.reverbReturn > 0.0f) {
        const Samples wetL = applyRoom(send, 0, a.loop);
        mixInto(sound.left, wetL, 0, a.reverbReturn);
        if (a.stereo) {
            // Both rooms hear the same mono send, so the width of the reverb comes from these 23
            // extra samples of delay.
            const Samples wetR = applyRoom(send, 23, a.loop);
            mixInto(sound.right, wetR, 0, a.reverbReturn);
        }
    }
    return sound;
}

}  // namespace assetgen::sound
