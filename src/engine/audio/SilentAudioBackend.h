#pragma once

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Plays nothing, in no time: a sound or track that does not loop ends as soon as it starts, a
// looping one plays until it is stopped. Files are not read. The fallback when no device opens,
// and the backend of headless runs.
class SilentAudioBackend final : public AudioBackend {
public:
    bool open(Listener* listener, std::string& why) override;
    void close() override;

    AudioHandle loadSound(const std::string& file) override;
    void freeSound(AudioHandle sound) override;
    int playSound(AudioHandle sound, bool loop) override;
    bool isChannelPlaying(int channel) const override;
    void stopChannel(int channel) override;
    void pauseChannels(bool) override {}
    void setSoundVolume(float) override {}

    AudioHandle loadMusic(const std::string& file) override;
    void freeMusic(AudioHandle music) override;
    bool playMusic(AudioHandle music, bool loop) override;
    bool isMusicPlaying() const override { return musicPlaying_; }
    void stopMusic() override;
    void pauseMusic(bool) override {}
    void setMusicVolume(float) override {}

private:
    void stopped(int channel);

    Listener* listener_ = nullptr;
    AudioHandle nextHandle_ = 1;
    std::vector<AudioHandle> channels_;  // the looping sound on each channel; 0 when free
    AudioHandle music_ = 0;
    bool musicPlaying_ = false;
};

}  // namespace eng
