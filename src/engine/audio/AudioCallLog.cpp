/*
 * Searches a recorded call list by operation and names operations for messages; both queries
 * return copies, so their results outlive clearCalls().
 */
#include "engine/audio/AudioCallLog.h"

namespace eng {

const char* audioOpName(AudioCall::Op op) {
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
    // The enumerator's value is the index, so the table must keep the order of AudioCall::Op:
    // PlayEffect is 6 and yields "playEffect".
    return kNames[static_cast<int>(op)];
}

std::vector<AudioCall> AudioCallLog::callsOf(AudioCall::Op op) const {
    std::vector<AudioCall> out;
    for (const AudioCall& call : calls_) {
        if (call.op == op) {
            out.push_back(call);
        }
    }
    return out;
}

// Plays that were refused count too, since they are logged with id 0.
std::vector<std::string> AudioCallLog::playedEffects() const {
    std::vector<std::string> out;
    for (const AudioCall& call : callsOf(AudioCall::Op::PlayEffect)) {
        out.push_back(call.path);
    }
    return out;
}

}  // namespace eng
