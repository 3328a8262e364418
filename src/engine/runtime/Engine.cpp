#include "engine/runtime/Engine.h"

#include <cstdio>
#include <cstdlib>

#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/platform/Identity.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/FontFaces.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/resources/Warn.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"

namespace eng {

namespace {

// Not a static object: an engine the program never shut down is left to the process exit, where
// the order of static destruction would be wrong for it.
Engine* gEngine = nullptr;

// Destroys the service while its slot still points at it, so that what it releases on the way
// out can still reach it through its instance().
template <class T>
void destroy(std::unique_ptr<T>& slot) {
    delete slot.get();
    (void)slot.release();
}

// Debug and sanitizer builds stop at an engine used before its start or after its shutdown;
// release builds start one and go on.
#if !defined(NDEBUG) || defined(__SANITIZE_ADDRESS__)
constexpr bool kStrictStart = true;
#else
constexpr bool kStrictStart = false;
#endif

[[noreturn]] void stopOn(const char* message) {
    std::fprintf(stderr, "engine: %s\n", message);
    std::abort();
}

}  // namespace

Engine* Engine::instance() {
    if (!gEngine) {
        if (kStrictStart)
            stopOn("used with no engine running (before Engine::start or after shutdown)");
        start();
    }
    return gEngine;
}

void Engine::start() {
    if (gEngine)
        return;
    // Published before the services are made: each may use the ones made before it.
    gEngine = new Engine;
    gEngine->startServices();
}

void Engine::start(const EngineDesc& desc) {
    if (gEngine)
        stopOn("Engine::start while an engine is running");
    setIdentity(desc.identity);
    UserDefault::setStorageDirectory(desc.saveFolder);
    start();
    if (!desc.searchPaths.empty())
        gEngine->fileUtils_->setSearchPaths(desc.searchPaths);
    if (desc.clock == ClockMode::Virtual) {
        gEngine->clock_->setVirtual(true);
        if (desc.clockStartMillis)
            gEngine->clock_->setMilliseconds(*desc.clockStartMillis);
    }
    switch (desc.audio) {
        case AudioChoice::Device:
            gEngine->pendingDeviceAudio_ = desc.deviceAudio;
            break;
        case AudioChoice::Recording:
            gEngine->setAudioEngine(AudioEngine::recording());
            break;
        case AudioChoice::Silent:
            break;
    }
}

void Engine::shutdown() {
    if (!gEngine || gEngine->stopping_)
        return;
    gEngine->stopServices();
    delete gEngine;
    gEngine = nullptr;
}

bool Engine::isRunning() {
    return gEngine != nullptr;
}

Engine::Engine() = default;

Engine::~Engine() = default;

void Engine::startServices() {
    clock_.reset(new Clock);
    resourceWarnings_.reset(new ResourceWarnings);
    fileUtils_.reset(new FileUtils);
    autoreleasePool_.reset(new AutoreleasePool);
    notificationCenter_.reset(new NotificationCenter);
    // The store opens on first use: most runs and tests never touch the disk.
    glView_.reset(new GLView);
    renderer_.reset(new Renderer);
    shaderCache_.reset(new ShaderCache);
    quadRenderer_.reset(new QuadRenderer);
    fontFaces_.reset(new FontFaces);
    textureCache_.reset(new TextureCache);
    spriteFrameCache_.reset(new SpriteFrameCache);
    audioEngine_ = std::make_unique<AudioEngine>();
    director_.reset(new Director);
}

void Engine::stopServices() {
    stopping_ = true;
    // The members in reverse order.
    destroy(application_);
    autoreleasePool_->drain();
    destroy(director_);
    autoreleasePool_->drain();  // while the renderer can still say whether GL may be touched
    if (audioEngine_)
        audioEngine_->end();
    destroy(audioEngine_);
    destroy(spriteFrameCache_);
    destroy(textureCache_);
    destroy(fontFaces_);
    destroy(quadRenderer_);
    destroy(shaderCache_);
    destroy(renderer_);
    destroy(glView_);
    destroy(userDefault_);
    storeClosed_ = true;
    destroy(notificationCenter_);
    destroy(autoreleasePool_);
    destroy(fileUtils_);
    destroy(resourceWarnings_);
    destroy(clock_);
}

UserDefault* Engine::userDefault() {
    // Also while the director goes, before the store's own turn: a scene may save on its way
    // out although nothing opened the store before.
    if (!userDefault_ && !storeClosed_)
        userDefault_ = std::make_unique<UserDefault>(UserDefault::storageDirectory());
    return userDefault_.get();
}

AudioEngine* Engine::audioEngine() {
    if (pendingDeviceAudio_ && !stopping_ && renderer_ && renderer_->surfaceAvailable()) {
        const auto makeBackend = std::move(pendingDeviceAudio_);
        pendingDeviceAudio_ = nullptr;
        setAudioEngine(std::make_unique<AudioEngine>(makeBackend()));
    }
    return audioEngine_.get();
}

void Engine::setAudioEngine(std::unique_ptr<AudioEngine> audio) {
    pendingDeviceAudio_ = nullptr;
    if (audioEngine_)
        audioEngine_->end();
    destroy(audioEngine_);
    audioEngine_ = audio ? std::move(audio) : std::make_unique<AudioEngine>();
}

void Engine::setApplication(std::unique_ptr<Application> application) {
    if (application_ && application)
        warnMisuse("a second application replaces the first");
    destroy(application_);
    application_ = std::move(application);
}

}  // namespace eng
