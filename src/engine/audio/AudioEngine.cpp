/*
 * Turns the game's sound calls into backend calls and keeps the bookkeeping that answers its
 * questions. Stops reported by the backend wait in reports_ until a method calls takeReports, so
 * the maps and flags change inside engine calls and not from a mixer thread. File names pass
 * through loadOnce and resolve to become cached handles. A started effect is entered in effects_
 * by id and in channelOwner_ by channel, and the two maps must change together. After shutdown,
 * ended_ and the emptied maps keep later calls away from the closed backend.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <vector>

#include "engine/audio/SilentAudioBackend.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Warn.h"
#include "engine/runtime/Engine.h"

namespace eng {

using Op = AudioCall::Op;

AudioEngine* AudioEngine::instance() {
    return Engine::instance()->audioEngine();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    Engine::instance()->setAudioEngine(std::move(engine));
}

AudioEngine::AudioEngine(std::unique_ptr<AudioBackend> backend) {
    std::string why;
    // Ownership moves to backend_ only once open succeeds; a backend that fails stays in the
    // parameter and is destroyed with it.
    if (backend && backend->open(&reports_, why)) {
        backend_ = std::move(backend);
        device_ = true;
    } else {
        // Passing no backend is a choice of silence and gives no warning.
        if (backend) {
            std::fprintf(stderr,
                         "warning: no audio device could be opened (%s); the game runs silent\n",
                         why.c_str());
        }
        backend_ = std::make_unique<SilentAudioBackend>();
        backend_->open(&reports_, why);
    }
    // Whichever backend was chosen starts from the engine's own volumes, so the getters and the
    // output agree from the beginning.
    backend_->setSoundVolume(effectsVolume_);
    backend_->setMusicVolume(musicVolume_);
}

AudioEngine::~AudioEngine() {
    shutdown();
}

std::unique_ptr<AudioEngine> AudioEngine::recording() {
    auto engine = std::make_unique<AudioEngine>();
    engine->enableCallLog();
    return engine;
}

void AudioEngine::enableCallLog() {
    if (!log_) {
        log_ = std::make_unique<AudioCallLog>();
    }
}

void AudioEngine::log(AudioCall call) {
    if (log_) {
        log_->record(std::move(call));
    }
}

// Reports are only hints, so each is checked against the backend before any state changes. The
// queue is drained even after the end, which discards whatever was left in it.
void AudioEngine::takeReports() {
    std::vector<int> channels;
    bool music = false;
    if (!reports_.take(channels, music) || ended_) {
        return;
    }
    for (int channel : channels) {
        // A report can arrive after the channel was taken again: the new sound plays on.
        if (backend_->isChannelPlaying(channel)) {
            continue;
        }
        // A channel without an owner was already forgotten, for instance by stopEffect, whose own
        // stop is reported too.
        if (auto owner = channelOwner_.find(channel); owner != channelOwner_.end()) {
            forgetEffect(effects_.find(owner->second));
        }
    }
    // Replacing a track can report the old one as stopped while the new one plays; asking the
    // backend keeps the new track's flags.
    if (music && !backend_->isMusicPlaying()) {
        musicPlaying_ = false;
        musicPaused_ = false;
    }
}

void AudioEngine::forgetEffect(std::map<unsigned, LiveEffect>::iterator it) {
    if (it == effects_.end()) {
        return;
    }
    // The channel is read from the entry, so this erase has to come before the one that destroys
    // it.
    channelOwner_.erase(it->second.channel);
    effects_.erase(it);
}

void AudioEngine::shutdown() {
    if (ended_) {
        return;
    }
    // Closing comes first because no reports follow it; the take below then empties the queue for
    // good. Closing also frees all loaded data, so the cached handles are dropped without freeing
    // them one by one.
    backend_->close();
    std::vector<int> channels;
    bool music = false;
    reports_.take(channels, music);
    effects_.clear();
    channelOwner_.clear();
    sounds_.clear();
    tracks_.clear();
    track_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
    effectsPaused_ = false;
    ended_ = true;
}

std::string AudioEngine::resolve(const std::string& name) const {
    if (FileUtils::isResourceName(name)) {
        FileUtils* files = FileUtils::instance();
        std::string path = files->fullPathForFilename(name);
        if (!path.empty() && files->verifyContent(name)) {
            return path;
        }
        // A damaged file returns empty without a second warning, while a missing one falls through
        // to the warning at the end. So does a relative path that is not a resource name.
        if (files->isDamaged(name)) {
            return {};  // named once as damaged
        }
    } else if (std::filesystem::path(name).is_absolute()) {
        std::error_code ec;
        // The error_code overload reports a failed lookup as false instead of throwing.
        if (std::filesystem::is_regular_file(name, ec)) {
            return name;
        }
    }
    resourceWarning("sound file not found: " + name);
    return {};
}

AudioHandle AudioEngine::loadOnce(const std::string& name,
                                  std::unordered_map<std::string, AudioHandle>& loaded,
                                  std::unordered_set<std::string>& undecodable,
                                  AudioHandle (AudioBackend::*load)(const std::string&)) {
    // The cache is keyed by the caller's name, not the resolved path, so a hit skips resolve and
    // its content check.
    if (auto it = loaded.find(name); it != loaded.end()) {
        return it->second;
    }
    if (undecodable.contains(name)) {
        return 0;  // warned when it first failed; the decoder is not asked again
    }
    const std::string path = resolve(name);
    const AudioHandle handle = path.empty() ? 0 : (backend_.get()->*load)(path);
    if (handle != 0) {
        loaded.emplace(name, handle);
    } else if (!path.empty()) {
        // Only a file that was found but gave no handle is remembered. A name that did not resolve
        // is looked up again next time, so a file that appears later can still load.
        undecodable.insert(name);
    }
    return handle;
}

AudioHandle AudioEngine::sound(const std::string& name) {
    return loadOnce(name, sounds_, undecodableSounds_, &AudioBackend::loadSound);
}

AudioHandle AudioEngine::track(const std::string& name) {
    return loadOnce(name, tracks_, undecodableTracks_, &AudioBackend::loadMusic);
}

unsigned AudioEngine::newEffectId() {
    // 0 means "not played"; once the counter wraps, ids still sounding are skipped.
    unsigned id = 0;
    // The counter wraps from the largest unsigned to 0, which is rejected; if effect 1 is still
    // live, the next id given is 2.
    while (id == 0 || effects_.contains(id)) {
        id = nextId_++;
    }
    return id;
}

void AudioEngine::preloadBackgroundMusic(const std::string& path) {
    log({Op::PreloadMusic, path});
    if (!ended_) {
        track(path);
    }
}

void AudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    log({Op::PlayMusic, path, loop});
    takeReports();
    if (ended_) {
        return;
    }
    const AudioHandle music = track(path);
    // The name and flags below change only after a successful start, so a failure here leaves them
    // as they were.
    if (music == 0 || !backend_->playMusic(music, loop)) {
        return;
    }
    track_ = path;
    musicPlaying_ = true;
    musicPaused_ = false;
}

void AudioEngine::stopBackgroundMusic(bool releaseData) {
    log({Op::StopMusic, "", releaseData});
    if (ended_) {
        return;
    }
    backend_->stopMusic();
    // track_ outlives a track that ended by itself, so its data can still be released here. The
    // handle is freed after stopMusic and before its cache entry goes.
    if (releaseData && !track_.empty()) {
        if (auto it = tracks_.find(track_); it != tracks_.end()) {
            backend_->freeMusic(it->second);
            tracks_.erase(it);
        }
    }
    track_.clear();
    musicPlaying_ = false;
    musicPaused_ = false;
}

void AudioEngine::pauseBackgroundMusic() {
    log({Op::PauseMusic});
    takeReports();
    // Pausing needs music that is playing, so musicPaused_ is never set without musicPlaying_, and
    // resuming can test musicPaused_ alone.
    if (musicPlaying_ && !musicPaused_) {
        backend_->pauseMusic(true);
        musicPaused_ = true;
    }
}

void AudioEngine::resumeBackgroundMusic() {
    log({Op::ResumeMusic});
    takeReports();
    if (musicPaused_) {
        backend_->pauseMusic(false);
        musicPaused_ = false;
    }
}

bool AudioEngine::isBackgroundMusicPlaying() {
    takeReports();
    return musicPlaying_;
}

std::string AudioEngine::currentBackgroundMusic() {
    takeReports();
    return musicPlaying_ ? track_ : std::string();
}

bool AudioEngine::isBackgroundMusicPaused() {
    takeReports();
    return musicPaused_;
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    log({Op::MusicVolume, "", false, 0, volume});
    // Out-of-range values are pulled to the nearest end: 1.5 becomes 1 and -0.2 becomes 0. The
    // value is kept even after the end, when no backend call is made.
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!ended_) {
        backend_->setMusicVolume(musicVolume_);
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop) {
    takeReports();
    unsigned id = 0;
    if (!ended_) {
        if (const AudioHandle handle = sound(path); handle != 0) {
            const int channel = backend_->playSound(handle, loop);
            // With no free channel the backend gives -1 and the id stays 0, the same answer as for
            // a file that cannot be loaded.
            if (channel >= 0) {
                // The backend only hands out a free channel: whatever played there has ended.
                if (auto owner = channelOwner_.find(channel); owner != channelOwner_.end()) {
                    forgetEffect(effects_.find(owner->second));
                }
                id = newEffectId();
                effects_[id] = LiveEffect{path, loop, channel};
                channelOwner_[channel] = id;
            }
        }
    }
    // Logged last, unlike the other calls, because the entry carries the id given out.
    log({Op::PlayEffect, path, loop, id});
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    log({Op::StopEffect, "", false, id});
    takeReports();
    if (auto it = effects_.find(id); it != effects_.end()) {
        // The backend may report this stop from inside the call; the report is only queued, so the
        // iterator stays valid for forgetEffect.
        backend_->stopChannel(it->second.channel);
        forgetEffect(it);
    }
}

void AudioEngine::pauseAllEffects() {
    log({Op::PauseAllEffects});
    if (!ended_) {
        backend_->pauseChannels(true);
        effectsPaused_ = true;
    }
}

void AudioEngine::resumeAllEffects() {
    log({Op::ResumeAllEffects});
    if (!ended_) {
        backend_->pauseChannels(false);
        effectsPaused_ = false;
    }
}

void AudioEngine::stopAllEffects() {
    log({Op::StopAllEffects});
    takeReports();
    for (const auto& [id, effect] : effects_) {
        backend_->stopChannel(effect.channel);
    }
    effects_.clear();
    channelOwner_.clear();
}

void AudioEngine::preloadEffect(const std::string& path) {
    log({Op::PreloadEffect, path});
    if (!ended_) {
        sound(path);
    }
}

void AudioEngine::unloadEffect(const std::string& path) {
    log({Op::UnloadEffect, path});
    takeReports();
    // Done before the cache lookup, since a file that failed to decode has no cache entry; the
    // next play tries it afresh.
    undecodableSounds_.erase(path);
    auto cached = sounds_.find(path);
    if (cached == sounds_.end()) {
        return;
    }
    for (auto it = effects_.begin(); it != effects_.end();) {
        // The successor is taken first because forgetEffect erases the current entry and
        // invalidates its iterator.
        auto next = std::next(it);
        if (it->second.path == path) {
            backend_->stopChannel(it->second.channel);
            forgetEffect(it);
        }
        it = next;
    }
    backend_->freeSound(cached->second);
    sounds_.erase(cached);
}

void AudioEngine::setEffectsVolume(float volume) {
    log({Op::EffectsVolume, "", false, 0, volume});
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (!ended_) {
        backend_->setSoundVolume(effectsVolume_);
    }
}

void AudioEngine::end() {
    log({Op::End});
    shutdown();
}

const std::map<unsigned, AudioEngine::LiveEffect>& AudioEngine::liveEffects() {
    takeReports();
    return effects_;
}

bool AudioEngine::isEffectPlaying(unsigned id) {
    takeReports();
    auto it = effects_.find(id);
    // The backend has the last word: a report may still be on its way.
    return it != effects_.end() && backend_->isChannelPlaying(it->second.channel);
}

}  // namespace eng
