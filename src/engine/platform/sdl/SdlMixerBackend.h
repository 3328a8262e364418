#pragma once

#include <string>
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace eng {

// The sound card through SDL_mixer: effects are decoded whole and each play takes a mixer
// channel (more channels are added when a burst needs them); the music is SDL_mixer's music
// stream. SDL_mixer is one per process, so only one of these can be open at a time.
class SdlMixerBackend final : public AudioBackend {
public:
    SdlMixerBackend() = default;
    ~SdlMixerBackend() override;
    SdlMixerBackend(const SdlMixerBackend&) = delete;
    SdlMixerBackend& operator=(const SdlMixerBackend&) = delete;

    bool open(Listener* listener, std::string& why) override;
    void close() override;

    AudioHandle loadSound(const std::string& file) override;
    void freeSound(AudioHandle sound) override;
    int playSound(AudioHandle sound, bool loop) override;
    bool isChannelPlaying(int channel) const override;
    void stopChannel(int channel) override;
    void pauseChannels(bool paused) override;
    void setSoundVolume(float volume) override;

    AudioHandle loadMusic(const std::string& file) override;
    void freeMusic(AudioHandle music) override;
    bool playMusic(AudioHandle music, bool loop) override;
    bool isMusicPlaying() const override;
    void stopMusic() override;
    void pauseMusic(bool paused) override;
    void setMusicVolume(float volume) override;

private:
    bool open_ = false;
    int channels_ = 0;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    AudioHandle nextHandle_ = 1;
    std::unordered_map<AudioHandle, Mix_Chunk*> sounds_;
    std::unordered_map<AudioHandle, Mix_Music*> tracks_;
    AudioHandle music_ = 0;  // the track last started
};

}  // namespace eng
