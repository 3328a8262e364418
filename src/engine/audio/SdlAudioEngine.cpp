/*
 * Plays effects and music through SDL_mixer, falling back to a silent engine when the device does
 * not open. A play call turns its name into a file with resolve(), decodes it through the caches
 * in chunk() or music(), then starts it. An effect's id is noted in channelOwner_ under its mixer
 * channel, and later calls go from the id back to the channel. Mixer calls need open_, which
 * open() sets last and end() clears.
 */
#include "engine/audio/SdlAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "engine/audio/SilentAudioEngine.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Warn.h"

namespace eng {

namespace {

constexpr int kFrequency = 44100;
constexpr int kChunkSamples = 1024;  // about 23 ms of latency at 44.1 kHz
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 128;

// Maps a volume of 0 to 1 onto the mixer's 0 to 128, rounded to the nearest step: 0.3 gives 38.4 +
// 0.5, cut to 38. Callers pass values already clamped.
int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f);
}

}  // namespace

std::unique_ptr<AudioEngine> SdlAudioEngine::create() {
    // The constructor is private, so std::make_unique cannot reach it. If open() fails, this
    // engine is destroyed with open_ still false and its end() does nothing.
    std::unique_ptr<SdlAudioEngine> engine(new SdlAudioEngine());
    std::string why;
    if (engine->open(why)) {
        return engine;
    }
    std::fprintf(stderr, "warning: no audio device could be opened (%s); the game runs silent\n",
                 why.c_str());
    return std::make_unique<SilentAudioEngine>();
}

bool SdlAudioEngine::open(std::string& why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Mix_Init returns the set of decoders that are ready, so the MP3 bit is picked out. A missing
    // decoder is no reason to fail.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        // Other formats still play; the MP3 files will warn when they fail to load.
        resourceWarning(std::string("SDL_mixer cannot decode MP3: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, kChunkSamples) != 0) {
        why = Mix_GetError();
        // Undo the earlier steps here, because end() returns early while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Sized by the count the mixer really allocated, so a channel number is a valid index; 0 means
    // no effect owns the channel.
    channelOwner_.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    open_ = true;
    return true;
}

SdlAudioEngine::~SdlAudioEngine() {
    end();
}

void SdlAudioEngine::end() {
    // Makes a second call harmless: the destructor calls end() again after an explicit one.
    if (!open_) {
        return;
    }
    // Playback stops before anything is freed, since channels and the music stream read from the
    // cached data.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_) {
        Mix_FreeChunk(chunk);
    }
    chunks_.clear();
    for (auto& [name, track] : tracks_) {
        Mix_FreeMusic(track);
    }
    tracks_.clear();
    currentTrack_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

std::string SdlAudioEngine::resolve(const std::string& name) const {
    if (FileUtils::isResourceName(name)) {
        std::string path = FileUtils::instance()->fullPathForFilename(name);
        if (!path.empty()) {
            return path;
        }
    } else if (std::filesystem::path(name).is_absolute()) {
        // With an error code, a failing file check returns false instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(name, ec)) {
            return name;
        }
    }
    resourceWarning("sound file not found: " + name);
    return {};
}

// Returns the cached sound or loads it on first use. The cache keeps ownership, so callers must
// not free the result. Failures are not cached: asking again tries, and warns, again.
Mix_Chunk* SdlAudioEngine::chunk(const std::string& name) {
    if (auto it = chunks_.find(name); it != chunks_.end()) {
        return it->second;
    }
    std::string path = resolve(name);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Chunk* loaded = Mix_LoadWAV(path.c_str());
    if (!loaded) {
        resourceWarning("cannot decode sound file " + name + ": " + Mix_GetError());
        return nullptr;
    }
    // The key is the name as given, not the resolved path, so unloadEffect() must be passed the
    // same name.
    chunks_.emplace(name, loaded);
    return loaded;
}

// Works as chunk() does, for music; the track stays in tracks_ until stopBackgroundMusic(true) or
// end() frees it.
Mix_Music* SdlAudioEngine::music(const std::string& name) {
    if (auto it = tracks_.find(name); it != tracks_.end()) {
        return it->second;
    }
    std::string path = resolve(name);
    if (path.empty()) {
        return nullptr;
    }
    Mix_Music* loaded = Mix_LoadMUS(path.c_str());
    if (!loaded) {
        resourceWarning("cannot decode music file " + name + ": " + Mix_GetError());
        return nullptr;
    }
    tracks_.emplace(name, loaded);
    return loaded;
}

void SdlAudioEngine::preloadBackgroundMusic(const std::string& path) {
    if (open_) {
        music(path);
    }
}

void SdlAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!open_) {
        return;
    }
    // Loaded before the old track is halted, so a missing or undecodable file leaves the current
    // music playing.
    Mix_Music* track = music(path);
    if (!track) {
        return;
    }
    Mix_HaltMusic();
    // Mix_PlayMusic counts plays: -1 repeats for as long as the program could run.
    if (Mix_PlayMusic(track, loop ? -1 : 1) != 0) {
        resourceWarning("cannot play music file " + path + ": " + Mix_GetError());
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    currentTrack_ = path;
}

void SdlAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    // currentTrack_ is the key into tracks_, so it must be cleared only after this lookup. Without
    // releaseData the decoded track stays cached for the next play.
    if (releaseData && !currentTrack_.empty()) {
        if (auto it = tracks_.find(currentTrack_); it != tracks_.end()) {
            Mix_FreeMusic(it->second);
            tracks_.erase(it);
        }
    }
    currentTrack_.clear();
}

void SdlAudioEngine::pauseBackgroundMusic() {
    if (open_) {
        Mix_PauseMusic();
    }
}

void SdlAudioEngine::resumeBackgroundMusic() {
    if (open_) {
        Mix_ResumeMusic();
    }
}

// Paused music still counts as playing, because the mixer reports it as active until it is halted
// or ends.
bool SdlAudioEngine::isBackgroundMusicPlaying() {
    return open_ && Mix_PlayingMusic() != 0;
}

void SdlAudioEngine::setBackgroundMusicVolume(float volume) {
    // Stored even when the device is closed, so the getter agrees with the last call; 1.5 is kept
    // as 1.0.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        Mix_VolumeMusic(mixerVolume(musicVolume_));
    }
}

// Starts the sound on a free channel and returns its id, or 0 when nothing was started.
unsigned SdlAudioEngine::playEffect(const std::string& path, bool loop) {
    if (!open_) {
        return 0;
    }
    Mix_Chunk* sound = chunk(path);
    if (!sound) {
        return 0;
    }
    // Here the count is of extra repeats, so 0 plays once, where Mix_PlayMusic takes 1.
    int channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    if (channel < 0 && static_cast<int>(channelOwner_.size()) < kMaxChannels) {
        // Every channel is busy: a burst of gunfire should not drop sounds, so add channels.
        int count = Mix_AllocateChannels(
            std::min(kMaxChannels, static_cast<int>(channelOwner_.size()) * 2));
        // Channels double from 32 to 64 to 128, and then plays are refused while all are busy. The
        // owner table must grow in step, since it is indexed by channel below; ids already in it
        // are kept.
        channelOwner_.resize(static_cast<std::size_t>(count), 0);
        // New channels start at the mixer's full volume, not at the volume set here.
        Mix_Volume(-1, mixerVolume(effectsVolume_));
        channel = Mix_PlayChannel(-1, sound, loop ? -1 : 0);
    }
    if (channel < 0) {
        return 0;
    }
    Mix_Volume(channel, mixerVolume(effectsVolume_));
    unsigned id = nextId_++;
    if (nextId_ == 0) {
        nextId_ = 1;  // 0 means "not played"
    }
    // Overwrites the id of the effect that used this channel before, so that old id no longer
    // finds a channel.
    channelOwner_[static_cast<std::size_t>(channel)] = id;
    return id;
}

// Finds the channel an id is sounding on, or -1. An effect that ends by itself leaves its id in
// the table, so a match counts only while the mixer says the channel is active.
int SdlAudioEngine::channelOf(unsigned id) const {
    if (!open_ || id == 0) {
        return -1;
    }
    for (std::size_t c = 0; c < channelOwner_.size(); ++c) {
        if (channelOwner_[c] == id) {
            return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
        }
    }
    return -1;
}

bool SdlAudioEngine::isEffectPlaying(unsigned id) const {
    return channelOf(id) >= 0;
}

void SdlAudioEngine::stopEffect(unsigned id) {
    int channel = channelOf(id);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        channelOwner_[static_cast<std::size_t>(channel)] = 0;
    }
}

void SdlAudioEngine::pauseAllEffects() {
    if (open_) {
        Mix_Pause(-1);
    }
}

void SdlAudioEngine::resumeAllEffects() {
    if (open_) {
        Mix_Resume(-1);
    }
}

void SdlAudioEngine::stopAllEffects() {
    if (open_) {
        Mix_HaltChannel(-1);
        // Drops the ids as well, so the halted effects cannot be found again.
        std::fill(channelOwner_.begin(), channelOwner_.end(), 0u);
    }
}

void SdlAudioEngine::preloadEffect(const std::string& path) {
    if (open_) {
        chunk(path);
    }
}

void SdlAudioEngine::unloadEffect(const std::string& path) {
    auto it = chunks_.find(path);
    if (!open_ || it == chunks_.end()) {
        return;
    }
    // A chunk must not be freed while a channel still reads it.
    for (std::size_t c = 0; c < channelOwner_.size(); ++c) {
        // The mixer reports the last chunk a channel played even after it finished, so this may
        // also halt an idle channel, which does nothing.
        if (Mix_GetChunk(static_cast<int>(c)) == it->second) {
            Mix_HaltChannel(static_cast<int>(c));
            channelOwner_[c] = 0;
        }
    }
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

void SdlAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) {
        // Channel -1 means all of them, so effects already sounding change too.
        Mix_Volume(-1, mixerVolume(effectsVolume_));
    }
}

}  // namespace eng
