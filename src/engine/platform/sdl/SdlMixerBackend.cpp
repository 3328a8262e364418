#include "engine/platform/sdl/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>

#include "engine/resources/Warn.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;

// SDL_mixer is one per process and its finished callbacks carry no user pointer: whether a
// backend has it open, and the listener that backend reports to.
std::atomic<bool> gMixerOpen{false};
std::atomic<AudioBackend::Listener*> gListener{nullptr};

void SDLCALL channelFinished(int channel) {
    if (AudioBackend::Listener* listener = gListener.load()) {
        listener->channelStopped(channel);
    }
}

void SDLCALL musicFinished() {
    if (AudioBackend::Listener* listener = gListener.load()) {
        listener->musicStopped();
    }
}

int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

SdlMixerBackend::~SdlMixerBackend() {
    close();
}

bool SdlMixerBackend::open(Listener* listener, std::string& why) {
    if (open_) {
        return true;
    }
    if (gMixerOpen.exchange(true)) {
        why = "SDL_mixer is already open for another sound engine";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        gMixerOpen = false;
        return false;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        // Other formats still play; the MP3 files will warn when they fail to load.
        resourceWarning(std::string("SDL_mixer cannot decode MP3: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        gMixerOpen = false;
        return false;
    }
    channels_ = Mix_AllocateChannels(kInitialChannels);
    Mix_Volume(-1, mixerVolume(soundVolume_));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    gListener = listener;
    Mix_ChannelFinished(&channelFinished);
    Mix_HookMusicFinished(&musicFinished);
    open_ = true;
    return true;
}

void SdlMixerBackend::close() {
    if (!open_) {
        return;
    }
    // No reports about the shutdown itself; closing the device waits for the mixing thread, so
    // no callback is still running once it returns.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [handle, chunk] : sounds_) {
        Mix_FreeChunk(chunk);
    }
    sounds_.clear();
    for (auto& [handle, track] : tracks_) {
        Mix_FreeMusic(track);
    }
    tracks_.clear();
    music_ = 0;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    channels_ = 0;
    open_ = false;
    gListener = nullptr;
    gMixerOpen = false;
}

AudioHandle SdlMixerBackend::loadSound(const std::string& file) {
    if (!open_) {
        return 0;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) {
        resourceWarning("cannot decode sound file " + file + ": " + Mix_GetError());
        return 0;
    }
    const AudioHandle handle = nextHandle_++;
    sounds_.emplace(handle, chunk);
    return handle;
}

void SdlMixerBackend::freeSound(AudioHandle sound) {
    auto it = sounds_.find(sound);
    if (it == sounds_.end()) {
        return;
    }
    // A chunk must not be freed while a channel still reads it; halting also reports the stop.
    for (int c = 0; c < channels_; ++c) {
        if (Mix_GetChunk(c) == it->second && Mix_Playing(c)) {
            Mix_HaltChannel(c);
        }
    }
    Mix_FreeChunk(it->second);
    sounds_.erase(it);
}

int SdlMixerBackend::playSound(AudioHandle sound, bool loop) {
    auto it = sounds_.find(sound);
    if (!open_ || it == sounds_.end()) {
        return -1;
    }
    const int loops = loop ? -1 : 0;
    int channel = Mix_PlayChannel(-1, it->second, loops);
    if (channel < 0 && channels_ < kMaxChannels) {
        // Every channel is busy: a burst of gunfire should not drop sounds, so add channels.
        channels_ = Mix_AllocateChannels(std::min(kMaxChannels, channels_ * 2));
        Mix_Volume(-1, mixerVolume(soundVolume_));
        channel = Mix_PlayChannel(-1, it->second, loops);
    }
    return channel;
}

bool SdlMixerBackend::isChannelPlaying(int channel) const {
    return open_ && channel >= 0 && channel < channels_ && Mix_Playing(channel) != 0;
}

void SdlMixerBackend::stopChannel(int channel) {
    if (isChannelPlaying(channel)) {
        Mix_HaltChannel(channel);
    }
}

void SdlMixerBackend::pauseChannels(bool paused) {
    if (!open_) {
        return;
    }
    if (paused) {
        Mix_Pause(-1);
    } else {
        Mix_Resume(-1);
    }
}

void SdlMixerBackend::setSoundVolume(float volume) {
    soundVolume_ = volume;
    if (open_) {
        Mix_Volume(-1, mixerVolume(volume));
    }
}

AudioHandle SdlMixerBackend::loadMusic(const std::string& file) {
    if (!open_) {
        return 0;
    }
    Mix_Music* track = Mix_LoadMUS(file.c_str());
    if (!track) {
        resourceWarning("cannot decode music file " + file + ": " + Mix_GetError());
        return 0;
    }
    const AudioHandle handle = nextHandle_++;
    tracks_.emplace(handle, track);
    return handle;
}

void SdlMixerBackend::freeMusic(AudioHandle music) {
    auto it = tracks_.find(music);
    if (it == tracks_.end()) {
        return;
    }
    if (music == music_) {
        Mix_HaltMusic();
        music_ = 0;
    }
    Mix_FreeMusic(it->second);
    tracks_.erase(it);
}

bool SdlMixerBackend::playMusic(AudioHandle music, bool loop) {
    auto it = tracks_.find(music);
    if (!open_ || it == tracks_.end()) {
        return false;
    }
    // 0 plays the track once, -1 repeats it until it is stopped.
    if (Mix_PlayMusic(it->second, loop ? -1 : 0) != 0) {
        resourceWarning(std::string("cannot play music: ") + Mix_GetError());
        return false;
    }
    // A new track starts audible even if the one it replaces was paused.
    Mix_ResumeMusic();
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    music_ = music;
    return true;
}

bool SdlMixerBackend::isMusicPlaying() const {
    return open_ && Mix_PlayingMusic() != 0;
}

void SdlMixerBackend::stopMusic() {
    if (open_) {
        Mix_HaltMusic();
    }
}

void SdlMixerBackend::pauseMusic(bool paused) {
    if (!open_) {
        return;
    }
    if (paused) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

void SdlMixerBackend::setMusicVolume(float volume) {
    musicVolume_ = volume;
    if (open_) {
        Mix_VolumeMusic(mixerVolume(volume));
    }
}

}  // namespace eng
