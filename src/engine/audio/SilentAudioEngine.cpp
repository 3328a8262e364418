/*
 * Tracks what would be sounding without making a sound. An empty music_ means no music, and
 * effects_ holds the live effects by id. Nothing ends by itself: music goes on until it is
 * stopped, replaced or finished by finishBackgroundMusic(), and effects until a stop or unload.
 * After end(), plays are ignored.
 */
#include "engine/audio/SilentAudioEngine.h"

#include <algorithm>

namespace eng {

void SilentAudioEngine::preloadBackgroundMusic(const std::string&) {}

void SilentAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (ended_) {
        return;
    }
    music_ = path;
    musicLoop_ = loop;
    // A new track starts unpaused, even if the one before it was paused.
    musicPaused_ = false;
}

void SilentAudioEngine::stopBackgroundMusic(bool) {
    music_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
}

void SilentAudioEngine::pauseBackgroundMusic() {
    if (!music_.empty()) {
        musicPaused_ = true;
    }
}

void SilentAudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
}

// Paused music counts as playing.
bool SilentAudioEngine::isBackgroundMusicPlaying() {
    return !music_.empty();
}

void SilentAudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

// Leaves looping music alone. The stop goes through the virtual method, so a subclass that
// overrides it sees this one too.
void SilentAudioEngine::finishBackgroundMusic() {
    if (!musicLoop_) {
        stopBackgroundMusic(false);
    }
}

unsigned SilentAudioEngine::playEffect(const std::string& path, bool loop) {
    if (ended_) {
        return 0;
    }
    unsigned id = nextId_++;
    effects_[id] = LiveEffect{path, loop};
    return id;
}

void SilentAudioEngine::stopEffect(unsigned id) {
    // An unknown id, or 0, erases nothing.
    effects_.erase(id);
}

void SilentAudioEngine::pauseAllEffects() {
    effectsPaused_ = true;
}

void SilentAudioEngine::resumeAllEffects() {
    effectsPaused_ = false;
}

void SilentAudioEngine::stopAllEffects() {
    effects_.clear();
}

void SilentAudioEngine::preloadEffect(const std::string&) {}

void SilentAudioEngine::unloadEffect(const std::string& path) {
    // Unloading a file also ends its live effects, under whatever ids they have.
    std::erase_if(effects_, [&](const auto& entry) { return entry.second.path == path; });
}

void SilentAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

void SilentAudioEngine::end() {
    // Members directly, not the virtual stops: a recording engine records end() as one call.
    effects_.clear();
    music_.clear();
    musicLoop_ = false;
    musicPaused_ = false;
    // Not reset by any method here, so later plays do nothing and playEffect() returns 0.
    ended_ = true;
}

}  // namespace eng
