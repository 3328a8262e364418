#include "engine/audio/AudioEngine.h"

#include "engine/audio/SilentAudioEngine.h"

namespace eng {

namespace {

std::unique_ptr<AudioEngine>& current() {
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine* AudioEngine::instance() {
    auto& engine = current();
    if (!engine) {
        engine = std::make_unique<SilentAudioEngine>();
    }
    return engine.get();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    auto& slot = current();
    if (slot) {
        slot->end();
    }
    slot = std::move(engine);
}

}  // namespace eng
