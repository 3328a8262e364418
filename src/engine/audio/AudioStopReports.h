#pragma once

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace eng {

// Collects a backend's stop reports from whatever thread sends them until the engine, on its own
// thread, takes them. A report only ever takes this lock, never the backend's, so a mixer
// reporting from inside its mixing lock cannot deadlock against the engine.
class AudioStopReports final : public AudioBackend::Listener {
public:
    void channelStopped(int channel) override;
    void musicStopped() override;

    // Moves the reports so far into `channels` (in order, a channel may repeat) and `music`;
    // false, leaving both alone, when nothing was reported.
    bool take(std::vector<int>& channels, bool& music);

private:
    std::atomic<bool> pending_{false};  // lets take() skip the lock when nothing stopped
    std::mutex mutex_;
    std::vector<int> channels_;
    bool music_ = false;
};

}  // namespace eng
