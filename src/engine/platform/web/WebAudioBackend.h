#pragma once

#include <set>
#include <string>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/Mp3Gapless.h"

namespace eng {

// Sound through the page's Web Audio (WebAudio.js): files decoded by the browser, effects on
// channels, one music track, volumes. The browser lets sound start only after a first touch or
// key; sounds started before wait in a suspended context and play from that gesture on.
class WebAudioBackend : public AudioBackend {
public:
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
    AudioHandle load(const std::string& file);
    AudioHandle next_ = 1;
};

}  // namespace eng
