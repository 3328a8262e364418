#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// The sound card through SDL_mixer: effects are decoded once and cached, each play takes a
// mixer channel and gets an id; the background music is SDL_mixer's music stream.
class SdlAudioEngine : public AudioEngine {
public:
    // Opens the default audio device; when none opens, one warning on stderr and a silent engine.
    static std::unique_ptr<AudioEngine> create();
    ~SdlAudioEngine() override;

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

    // Whether the effect with this id is still sounding (paused counts).
    bool isEffectPlaying(unsigned id) const;
    // Number of decoded effects held in the cache.
    std::size_t cachedEffectCount() const { return chunks_.size(); }

private:
    SdlAudioEngine() = default;
    // Opens the device; false with the reason when it cannot.
    bool open(std::string& why);
    // The file to load for a name: a resource name through FileUtils, or an existing absolute
    // path as it is; empty (one warning) when there is none.
    std::string resolve(const std::string& name) const;
    Mix_Chunk* chunk(const std::string& name);
    Mix_Music* music(const std::string& name);
    int channelOf(unsigned id) const;

    bool open_ = false;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    unsigned nextId_ = 1;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_map<std::string, Mix_Music*> tracks_;
    std::string currentTrack_;
    // Which effect id last started on each mixer channel: a channel is reused once its effect
    // ends, so an old id must not stop the new sound.
    std::vector<unsigned> channelOwner_;
};

}  // namespace eng
