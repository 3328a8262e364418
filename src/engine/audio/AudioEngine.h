#pragma once

#include <memory>
#include <string>

namespace eng {

// The sound engine the game talks to: one background-music track and any number of short
// effects. File names are resource names resolved through FileUtils (absolute paths to existing
// files are accepted as they are). One per running engine, handed over by the platform.
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The running engine's sound engine; a silent one until the platform hands over another.
    static AudioEngine* instance();
    // Hands the running engine a sound engine (the previous one is ended and destroyed); null
    // restores the silent engine.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    // Loads a music file ahead of playing it.
    virtual void preloadBackgroundMusic(const std::string& path) = 0;
    // Starts a music file from its beginning, replacing any music playing.
    virtual void playBackgroundMusic(const std::string& path, bool loop = false) = 0;
    // Stops the music; releaseData also frees the loaded file.
    virtual void stopBackgroundMusic(bool releaseData = false) = 0;
    // Pauses the music where it is.
    virtual void pauseBackgroundMusic() = 0;
    // Continues paused music.
    virtual void resumeBackgroundMusic() = 0;
    // True from play until stop (or the end of a track that does not loop); pausing keeps it
    // true.
    virtual bool isBackgroundMusicPlaying() = 0;
    // Music volume, 0 to 1.
    virtual float backgroundMusicVolume() const = 0;
    // Sets the music volume, clamped to 0..1.
    virtual void setBackgroundMusicVolume(float volume) = 0;

    // Plays an effect once or looping; the id for stopEffect, 0 when it cannot be played.
    virtual unsigned playEffect(const std::string& path, bool loop = false) = 0;
    // Stops one effect; ids that ended or were never given are ignored.
    virtual void stopEffect(unsigned id) = 0;
    // Pauses every effect playing.
    virtual void pauseAllEffects() = 0;
    // Continues every paused effect.
    virtual void resumeAllEffects() = 0;
    // Stops every effect.
    virtual void stopAllEffects() = 0;
    // Decodes an effect file into the cache ahead of playing it.
    virtual void preloadEffect(const std::string& path) = 0;
    // Stops the effect's instances and drops it from the cache.
    virtual void unloadEffect(const std::string& path) = 0;
    // Effects volume, 0 to 1.
    virtual float effectsVolume() const = 0;
    // Sets the effects volume, clamped to 0..1.
    virtual void setEffectsVolume(float volume) = 0;

    // Stops everything and releases the device; later calls do nothing.
    virtual void end() = 0;
};

}  // namespace eng
