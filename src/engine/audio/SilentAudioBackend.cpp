/*
 * Stands in for a sound device by keeping only which looping sounds and music are on. Loading
 * hands out a number without reading the file, and playing either occupies a channel (looping) or
 * ends at once. Ends are reported to the listener during the call that causes them, so a
 * one-shot's end is heard before playSound() returns its channel.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <algorithm>

namespace eng {

bool SilentAudioBackend::open(Listener* listener, std::string&) {
    listener_ = listener;
    return true;
}

void SilentAudioBackend::close() {
    // Dropped without reporting the sounds still on. nextHandle_ is kept, so handles given after a
    // reopen are new.
    listener_ = nullptr;
    channels_.clear();
    music_ = 0;
    musicPlaying_ = false;
}

// Sounds and music share one counter that starts at 1, leaving 0 for "no handle".
AudioHandle SilentAudioBackend::loadSound(const std::string&) {
    return nextHandle_++;
}

void SilentAudioBackend::freeSound(AudioHandle sound) {
    for (std::size_t c = 0; c < channels_.size(); ++c) {
        if (channels_[c] == sound) {
            stopChannel(static_cast<int>(c));
        }
    }
}

int SilentAudioBackend::playSound(AudioHandle sound, bool loop) {
    if (sound == 0) {
        return -1;
    }
    // The lowest free channel: with {5, 0, 7} it is 1, with {5, 7} it is 2, one past the end.
    auto slot = std::find(channels_.begin(), channels_.end(), 0u);
    const auto channel = static_cast<int>(slot - channels_.begin());
    if (!loop) {
        // Over before it began: the channel stays free.
        stopped(channel);
        return channel;
    }
    if (slot == channels_.end()) {
        channels_.push_back(sound);
    } else {
        *slot = sound;
    }
    return channel;
}

bool SilentAudioBackend::isChannelPlaying(int channel) const {
    return channel >= 0 && static_cast<std::size_t>(channel) < channels_.size() &&
           channels_[static_cast<std::size_t>(channel)] != 0;
}

void SilentAudioBackend::stopChannel(int channel) {
    if (isChannelPlaying(channel)) {
        // Freed before the listener is told, so a listener that asks finds the channel idle.
        channels_[static_cast<std::size_t>(channel)] = 0;
        stopped(channel);
    }
}

AudioHandle SilentAudioBackend::loadMusic(const std::string&) {
    return nextHandle_++;
}

void SilentAudioBackend::freeMusic(AudioHandle music) {
    if (music != 0 && music == music_) {
        stopMusic();
        music_ = 0;
    }
}

bool SilentAudioBackend::playMusic(AudioHandle music, bool loop) {
    if (music == 0) {
        return false;
    }
    // A looping track still on is reported as stopped before the new one takes its place.
    stopMusic();
    music_ = music;
    musicPlaying_ = loop;
    if (!loop && listener_) {
        listener_->musicStopped();
    }
    return true;
}

void SilentAudioBackend::stopMusic() {
    // Keeps a track that has already ended from being reported twice.
    if (musicPlaying_) {
        musicPlaying_ = false;
        if (listener_) {
            listener_->musicStopped();
        }
    }
}

void SilentAudioBackend::stopped(int channel) {
    if (listener_) {
        listener_->channelStopped(channel);
    }
}

}  // namespace eng
