#pragma once

#include <string>
#include <vector>

#include "engine/audio/SilentAudioEngine.h"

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

// Plays nothing and keeps every call in order, for tests and headless runs; answers queries
// (is the music playing, which effects are live) as the silent engine does.
class RecordingAudioEngine : public SilentAudioEngine {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop = false) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    void setEffectsVolume(float volume) override;

    void end() override;

    // Every call so far, oldest first.
    const std::vector<AudioCall>& calls() const { return calls_; }
    // The calls of one operation, oldest first.
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    // The files passed to playEffect, oldest first.
    std::vector<std::string> playedEffects() const;
    // Forgets the calls (the state is kept).
    void clearCalls() { calls_.clear(); }

private:
    void record(AudioCall call) { calls_.push_back(std::move(call)); }

    std::vector<AudioCall> calls_;
};

}  // namespace eng
