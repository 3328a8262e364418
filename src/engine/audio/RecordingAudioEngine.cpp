/*
 * Records calls with their arguments and forwards them to SilentAudioEngine, which supplies the
 * behaviour and the results. Recording comes before forwarding except in playEffect, whose entry
 * needs the id that the base returns. The queries at the end search calls_ and return copies in
 * call order.
 */
#include "engine/audio/RecordingAudioEngine.h"

namespace eng {

using Op = AudioCall::Op;

const char* audioOpName(Op op) {
    static const char* const kNames[] = {
        "preloadBackgroundMusic",
        "playBackgroundMusic",
        "stopBackgroundMusic",
        "pauseBackgroundMusic",
        "resumeBackgroundMusic",
        "setBackgroundMusicVolume",
        "playEffect",
        "stopEffect",
        "pauseAllEffects",
        "resumeAllEffects",
        "stopAllEffects",
        "preloadEffect",
        "unloadEffect",
        "setEffectsVolume",
        "end",
    };
    // The table is indexed by the enumerator's value and must follow the order of AudioCall::Op:
    // End is 14 and picks the last of the 15 names.
    return kNames[static_cast<int>(op)];
}

void RecordingAudioEngine::preloadBackgroundMusic(const std::string& path) {
    record({Op::PreloadMusic, path});
    SilentAudioEngine::preloadBackgroundMusic(path);
}

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    record({Op::PlayMusic, path, loop});
    SilentAudioEngine::playBackgroundMusic(path, loop);
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    // Fields are filled by position, so the empty string stands in for the path and lets
    // releaseData land in flag.
    record({Op::StopMusic, "", releaseData});
    SilentAudioEngine::stopBackgroundMusic(releaseData);
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    record({Op::PauseMusic});
    SilentAudioEngine::pauseBackgroundMusic();
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    record({Op::ResumeMusic});
    SilentAudioEngine::resumeBackgroundMusic();
}

void RecordingAudioEngine::setBackgroundMusicVolume(float volume) {
    // The false and 0 fill flag and id to reach volume, which is recorded as the caller gave it.
    record({Op::MusicVolume, "", false, 0, volume});
    SilentAudioEngine::setBackgroundMusicVolume(volume);
}

unsigned RecordingAudioEngine::playEffect(const std::string& path, bool loop) {
    unsigned id = SilentAudioEngine::playEffect(path, loop);
    record({Op::PlayEffect, path, loop, id});
    return id;
}

void RecordingAudioEngine::stopEffect(unsigned id) {
    // The id is recorded as asked for, whether or not it belongs to a playing effect.
    record({Op::StopEffect, "", false, id});
    SilentAudioEngine::stopEffect(id);
}

void RecordingAudioEngine::pauseAllEffects() {
    record({Op::PauseAllEffects});
    SilentAudioEngine::pauseAllEffects();
}

void RecordingAudioEngine::resumeAllEffects() {
    record({Op::ResumeAllEffects});
    SilentAudioEngine::resumeAllEffects();
}

void RecordingAudioEngine::stopAllEffects() {
    record({Op::StopAllEffects});
    SilentAudioEngine::stopAllEffects();
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    record({Op::PreloadEffect, path});
    SilentAudioEngine::preloadEffect(path);
}

void RecordingAudioEngine::unloadEffect(const std::string& path) {
    record({Op::UnloadEffect, path});
    SilentAudioEngine::unloadEffect(path);
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    record({Op::EffectsVolume, "", false, 0, volume});
    SilentAudioEngine::setEffectsVolume(volume);
}

void RecordingAudioEngine::end() {
    // Recorded first, so the end call itself appears in the log.
    record({Op::End});
    SilentAudioEngine::end();
}

// An operation that was never called gives an empty list.
std::vector<AudioCall> RecordingAudioEngine::callsOf(Op op) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : calls_) {
        if (call.op == op) {
            out.push_back(call);
        }
    }
    return out;
}

std::vector<std::string> RecordingAudioEngine::playedEffects() const {
    std::vector<std::string> out;
    // The list returned by callsOf() lives until the loop finishes, so the references into it stay
    // valid. A file played twice appears twice, and the id it was given is not looked at.
    for (const AudioCall& call : callsOf(Op::PlayEffect)) {
        out.push_back(call.path);
    }
    return out;
}

}  // namespace eng
