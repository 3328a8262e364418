#pragma once

#include <string>

namespace eng {

// A decoded sound or music track held by a backend; 0 is none.
using AudioHandle = unsigned;

// What the sound engine needs from a sound output: decode files, play sounds on mixer channels,
// stream one music track. The engine keeps the effect ids, the music state, the volumes and the
// file cache; a backend only does what it is told and reports what stopped.
class AudioBackend {
public:
    // Told when a channel or the music stops, whether it ended by itself or was stopped. May be
    // called on any thread (a mixer calls from its mixing thread), and from inside the backend
    // call that stopped it. It is a hint to look: the engine reads isChannelPlaying /
    // isMusicPlaying for the truth, so a late report about a channel already taken again is
    // harmless.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void channelStopped(int channel) = 0;
        virtual void musicStopped() = 0;
    };

    virtual ~AudioBackend() = default;

    // Opens the output device and starts reporting to `listener`; false with a one-line
    // reason when there is no device.
    virtual bool open(Listener* listener, std::string& why) = 0;
    // Stops every sound, frees everything loaded and closes the device; no reports after it.
    virtual void close() = 0;

    // Decodes a sound effect file (a full path); 0 (and one warning) when it cannot.
    virtual AudioHandle loadSound(const std::string& file) = 0;
    // Frees a decoded sound, stopping the channels that play it first.
    virtual void freeSound(AudioHandle sound) = 0;
    // Starts a sound on a free channel at the sound volume; the channel, or -1 when none is free.
    virtual int playSound(AudioHandle sound, bool loop) = 0;
    // Whether the channel holds a sound that has not ended (paused counts).
    virtual bool isChannelPlaying(int channel) const = 0;
    // Stops the sound on a channel; a free channel is left alone.
    virtual void stopChannel(int channel) = 0;
    // Pauses or continues every sound playing.
    virtual void pauseChannels(bool paused) = 0;
    // The volume of every sound, playing or to come, 0 to 1.
    virtual void setSoundVolume(float volume) = 0;

    // Opens a music file (a full path) for streaming; 0 (and one warning) when it cannot.
    virtual AudioHandle loadMusic(const std::string& file) = 0;
    // Frees a music track, stopping it first if it plays.
    virtual void freeMusic(AudioHandle music) = 0;
    // Starts a track from its beginning, replacing the one playing; false when it cannot.
    virtual bool playMusic(AudioHandle music, bool loop) = 0;
    // Whether a track plays and has not ended (paused counts).
    virtual bool isMusicPlaying() const = 0;
    // Stops the music.
    virtual void stopMusic() = 0;
    // Pauses or continues the music.
    virtual void pauseMusic(bool paused) = 0;
    // The music volume, 0 to 1.
    virtual void setMusicVolume(float volume) = 0;
};

}  // namespace eng
