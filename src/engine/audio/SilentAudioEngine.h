#pragma once

#include <map>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace eng {

// Plays nothing but keeps the state a real engine would have (which music is on, paused or not,
// which effects are live), so the game behaves the same with or without a sound card.
class SilentAudioEngine : public AudioEngine {
public:
    void preloadBackgroundMusic(const std::string& path) override;
    void playBackgroundMusic(const std::string& path, bool loop = false) override;
    void stopBackgroundMusic(bool releaseData = false) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() override;
    float backgroundMusicVolume() const override { return musicVolume_; }
    void setBackgroundMusicVolume(float volume) override;

    unsigned playEffect(const std::string& path, bool loop = false) override;
    void stopEffect(unsigned id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;
    void preloadEffect(const std::string& path) override;
    void unloadEffect(const std::string& path) override;
    float effectsVolume() const override { return effectsVolume_; }
    void setEffectsVolume(float volume) override;

    void end() override;

    // The music last started and not stopped, empty when none.
    const std::string& currentBackgroundMusic() const { return music_; }
    // Whether the music was started looping.
    bool isBackgroundMusicLooping() const { return musicLoop_; }
    // Whether the music is paused.
    bool isBackgroundMusicPaused() const { return musicPaused_; }
    // Ends a music track that does not loop, as its last sample would.
    void finishBackgroundMusic();

    // An effect started and not stopped. Effects that do not loop stay live until stopped:
    // nothing here keeps time.
    struct LiveEffect {
        std::string path;
        bool loop = false;
    };
    // Live effects by id.
    const std::map<unsigned, LiveEffect>& liveEffects() const { return effects_; }
    // Whether effects are paused.
    bool areEffectsPaused() const { return effectsPaused_; }
    // Whether end() was called.
    bool hasEnded() const { return ended_; }

private:
    std::string music_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    bool ended_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::map<unsigned, LiveEffect> effects_;
};

}  // namespace eng
