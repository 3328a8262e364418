#include "engine/audio/AudioEngine.h"

#include "engine/runtime/Engine.h"

namespace eng {

AudioEngine* AudioEngine::instance() {
    return Engine::instance()->audioEngine();
}

void AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    Engine::instance()->setAudioEngine(std::move(engine));
}

}  // namespace eng
