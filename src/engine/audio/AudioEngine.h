#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioCallLog.h"
#include "engine/audio/AudioStopReports.h"

namespace eng {

// The sound engine the game talks to: one background-music track and any number of short
// effects. It keeps what the game can ask about (effect ids, whether the music plays or is
// paused, the volumes, the cache of decoded files) and hands the playing to a backend: the sound
// card, or silence. It can also log every call, which is what tests and headless runs read.
// File names are resource names resolved through FileUtils (absolute paths to existing files
// are accepted as they are). One per running engine, handed over by the program.
class AudioEngine {
public:
    // Plays through `backend`; with none, or when it opens no device (one warning on stderr),
    // through the silent backend.
    explicit AudioEngine(std::unique_ptr<AudioBackend> backend = nullptr);
    ~AudioEngine();
    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

    // A silent engine with its call log on, for headless runs and tests.
    static std::unique_ptr<AudioEngine> recording();

    // The running engine's sound engine; a silent one until the program hands over another.
    static AudioEngine* instance();
    // Hands the running engine a sound engine (the previous one is ended and destroyed); null
    // restores the silent engine.
    static void setInstance(std::unique_ptr<AudioEngine> engine);

    // Loads a music file ahead of playing it.
    void preloadBackgroundMusic(const std::string& path);
    // Starts a music file from its beginning, replacing any music playing.
    void playBackgroundMusic(const std::string& path, bool loop = false);
    // Stops the music; releaseData also frees the loaded file.
    void stopBackgroundMusic(bool releaseData = false);
    // Pauses the music where it is.
    void pauseBackgroundMusic();
    // Continues paused music.
    void resumeBackgroundMusic();
    // True from play until stop (or the end of a track that does not loop); pausing keeps it
    // true.
    bool isBackgroundMusicPlaying();
    // Music volume, 0 to 1.
    float backgroundMusicVolume() const { return musicVolume_; }
    // Sets the music volume, clamped to 0..1.
    void setBackgroundMusicVolume(float volume);

    // Plays an effect once or looping; the id for stopEffect, 0 when it cannot be played. An id
    // is not given again while the engine lives.
    unsigned playEffect(const std::string& path, bool loop = false);
    // Stops one effect; ids that ended or were never given are ignored.
    void stopEffect(unsigned id);
    // Pauses every effect playing.
    void pauseAllEffects();
    // Continues every paused effect.
    void resumeAllEffects();
    // Stops every effect.
    void stopAllEffects();
    // Decodes an effect file into the cache ahead of playing it.
    void preloadEffect(const std::string& path);
    // Stops the effect's instances and drops it from the cache.
    void unloadEffect(const std::string& path);
    // Effects volume, 0 to 1.
    float effectsVolume() const { return effectsVolume_; }
    // Sets the effects volume, clamped to 0..1.
    void setEffectsVolume(float volume);

    // Stops everything and releases the device; later calls do nothing (the log still records
    // them).
    void end();

    // Whether sound goes to a device: false when silent by choice or because none opened.
    bool hasDevice() const { return device_; }
    // Whether end() was called.
    bool hasEnded() const { return ended_; }

    // An effect that has not ended: its file as the caller named it, whether it loops, and the
    // backend channel it plays on.
    struct LiveEffect {
        std::string path;
        bool loop = false;
        int channel = -1;
    };
    // The effects that have not ended, by id.
    const std::map<unsigned, LiveEffect>& liveEffects();
    // Whether the effect with this id is still sounding (paused counts).
    bool isEffectPlaying(unsigned id);
    // The music playing (paused counts), empty when none.
    std::string currentBackgroundMusic();
    // Whether the music is paused.
    bool isBackgroundMusicPaused();
    // Whether effects are paused.
    bool areEffectsPaused() const { return effectsPaused_; }
    // Number of decoded effects and of music tracks held in the cache.
    std::size_t cachedEffectCount() const { return sounds_.size(); }
    std::size_t cachedMusicCount() const { return tracks_.size(); }

    // Starts logging every call from now on.
    void enableCallLog();
    // The call log; null unless enabled.
    AudioCallLog* callLog() { return log_.get(); }

private:
    void log(AudioCall call);
    // Applies what the backend reported stopped since the last call.
    void takeReports();
    // Closes the backend and forgets everything; later calls do nothing.
    void shutdown();
    // The file to load for a name; empty (one warning) when there is none.
    std::string resolve(const std::string& name) const;
    // The cached handle of a file, loading it with `load` on first use; 0 when it cannot be
    // loaded (a file that exists but does not decode is remembered and not tried again).
    AudioHandle loadOnce(const std::string& name,
                         std::unordered_map<std::string, AudioHandle>& loaded,
                         std::unordered_set<std::string>& undecodable,
                         AudioHandle (AudioBackend::*load)(const std::string&));
    // The cached handle of an effect file and of a music file.
    AudioHandle sound(const std::string& name);
    AudioHandle track(const std::string& name);
    unsigned newEffectId();
    void forgetEffect(std::map<unsigned, LiveEffect>::iterator it);

    AudioStopReports reports_;  // before the backend, which reports to it until closed
    std::unique_ptr<AudioBackend> backend_;
    bool device_ = false;
    bool ended_ = false;
    std::unique_ptr<AudioCallLog> log_;

    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;

    std::unordered_map<std::string, AudioHandle> sounds_;
    std::unordered_map<std::string, AudioHandle> tracks_;
    // Files that exist but could not be decoded: a damaged file is tried (and reported) once,
    // not on every play; unloadEffect forgets an effect's failure.
    std::unordered_set<std::string> undecodableSounds_;
    std::unordered_set<std::string> undecodableTracks_;

    std::map<unsigned, LiveEffect> effects_;
    std::map<int, unsigned> channelOwner_;  // which live effect each busy channel plays
    unsigned nextId_ = 1;
    bool effectsPaused_ = false;

    std::string track_;  // the track last started, until stopped (kept after it ends, to free)
    bool musicPlaying_ = false;
    bool musicPaused_ = false;
};

}  // namespace eng
