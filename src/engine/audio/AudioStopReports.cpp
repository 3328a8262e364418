/*
 * Queues stop reports under a mutex and hands them over in one batch, with an atomic flag that
 * spares the taker the lock when nothing waits.
 */
#include "engine/audio/AudioStopReports.h"

namespace eng {

void AudioStopReports::channelStopped(int channel) {
    std::lock_guard lock(mutex_);
    channels_.push_back(channel);
    pending_.store(true, std::memory_order_release);
}

void AudioStopReports::musicStopped() {
    std::lock_guard lock(mutex_);
    music_ = true;
    pending_.store(true, std::memory_order_release);
}

bool AudioStopReports::take(std::vector<int>& channels, bool& music) {
    if (!pending_.load(std::memory_order_acquire)) {
        return false;
    }
    std::lock_guard lock(mutex_);
    channels.swap(channels_);
    // The swap brought in the caller's old contents, which would otherwise come back as reports.
    channels_.clear();
    music = music_;
    music_ = false;
    pending_.store(false, std::memory_order_relaxed);
    return true;
}

}  // namespace eng
