#pragma once

#include <string>
#include <vector>

namespace eng {

// One call made to the sound engine, with its arguments.
struct AudioCall {
    enum class Op {
        PreloadMusic,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        MusicVolume,
        PlayEffect,
        StopEffect,
        PauseAllEffects,
        ResumeAllEffects,
        StopAllEffects,
        PreloadEffect,
        UnloadEffect,
        EffectsVolume,
        End,
    };
    Op op{};
    std::string path{};   // the name as the caller gave it (music and effect files)
    bool flag = false;    // loop for plays, releaseData for StopMusic
    unsigned id = 0;      // the effect id given out (PlayEffect) or asked for (StopEffect)
    float volume = 0.0f;  // for the volume setters

    bool operator==(const AudioCall&) const = default;
};

// The name of an operation, for test messages.
const char* audioOpName(AudioCall::Op op);

// Every call made to a sound engine, in order: what tests and headless runs read to see what the
// game asked to hear.
class AudioCallLog {
public:
    void record(AudioCall call) { calls_.push_back(std::move(call)); }

    // Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls of one operation, oldest first.
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    // The files passed to playEffect, oldest first.
    std::vector<std::string> playedEffects() const;
    // Forgets the calls (the engine's state is kept).
    void clearCalls() { calls_.clear(); }

private:
    std::vector<AudioCall> calls_;
};

}  // namespace eng
