#pragma once

#include <functional>
#include <memory>

#include "engine/runtime/EngineDesc.h"

namespace eng {

class Application;
class AudioBackend;
class AudioEngine;
class AutoreleasePool;
class Clock;
class Director;
class FileUtils;
class FontFaces;
class GLView;
class NotificationCenter;
class QuadRenderer;
class Renderer;
class ResourceWarnings;
class ShaderCache;
class SpriteFrameCache;
class TextureCache;
class UserDefault;

// Owns every service of the engine for one run: each `X::instance()` is a member of the running
// engine. The program starts it with start(desc) and it lives until shutdown(). An instance()
// with no engine running is a fault of the caller: debug and sanitizer builds stop there with a
// message; release builds start an engine with the default description and go on. Services are made
// in the order of the members below and destroyed in the reverse order, each while it can still be
// reached through its instance(), so what it releases on the way out may still call it and every
// service made before it.
class Engine {
public:
    // The running engine (see the class comment for none).
    static Engine* instance();
    // Starts an engine as `desc` says: the program's identity, the store's folder, the content
    // folders, the clock and the sound. An engine already running stops the program with a
    // message: it would run on with another description.
    static void start(const EngineDesc& desc);
    // Starts an engine with the default description, keeping the identity, store folder and
    // clock settings the process set before (tests restarting between cases).
    static void start();
    // Destroys the running engine's services in reverse start-up order (nothing when none is
    // running). The store is closed as it is: only flush() writes, so a shut-down engine leaves
    // the same file as a killed process; the program flushes before it shuts down.
    static void shutdown();
    // Whether an engine is running (does not start one).
    static bool isRunning();

    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    Clock* clock() const { return clock_.get(); }
    ResourceWarnings* resourceWarnings() const { return resourceWarnings_.get(); }
    FileUtils* fileUtils() const { return fileUtils_.get(); }
    AutoreleasePool* autoreleasePool() const { return autoreleasePool_.get(); }
    NotificationCenter* notificationCenter() const { return notificationCenter_.get(); }
    // The store, opened on first use in UserDefault::storageDirectory().
    UserDefault* userDefault();
    GLView* glView() const { return glView_.get(); }
    ShaderCache* shaderCache() const { return shaderCache_.get(); }
    QuadRenderer* quadRenderer() const { return quadRenderer_.get(); }
    FontFaces* fontFaces() const { return fontFaces_.get(); }
    Renderer* renderer() const { return renderer_.get(); }
    TextureCache* textureCache() const { return textureCache_.get(); }
    SpriteFrameCache* spriteFrameCache() const { return spriteFrameCache_.get(); }
    // The sound engine. A device asked for at the start (AudioChoice::Device) opens with the
    // first use once the port's surface is there, so a program that cannot open its surface
    // never touches the sound card; until then the engine is silent.
    AudioEngine* audioEngine();
    Director* director() const { return director_.get(); }
    // The game's delegate, null until the surface entry launches it.
    Application* application() const { return application_.get(); }

    // Hands the sound engine over (the previous one is ended and destroyed); null puts a silent
    // one in its place.
    void setAudioEngine(std::unique_ptr<AudioEngine> audio);
    // Takes the game's delegate (the previous one is destroyed first); null just destroys it.
    void setApplication(std::unique_ptr<Application> application);

private:
    Engine();
    ~Engine();
    void startServices();
    void stopServices();

    // Start-up order, top to bottom; shutdown runs it bottom to top.
    // The clock first: anything may read the time, the store and the last frames included.
    std::unique_ptr<Clock> clock_;
    // Which missing or damaged resources were reported: anything may warn, the last to go too.
    std::unique_ptr<ResourceWarnings> resourceWarnings_;
    // Resource lookup is configuration every loader below reads.
    std::unique_ptr<FileUtils> fileUtils_;
    // Before every holder of objects: what they release last is drained when the pool goes.
    std::unique_ptr<AutoreleasePool> autoreleasePool_;
    // Observers (scenes, the game) remove themselves as they go, so the centre outlives them.
    std::unique_ptr<NotificationCenter> notificationCenter_;
    // The game writes its state from scenes and its delegate, so the store outlives both.
    std::unique_ptr<UserDefault> userDefault_;
    // The view's touches are objects the pool must outlive; the director falls back on it.
    std::unique_ptr<GLView> glView_;
    // The renderer knows whether the port's surface (its GL context) is there: programs, quad
    // buffers and textures ask it as they go, and delete their GL names while it is (the
    // program shuts the engine down before it closes the surface). It holds the GL state
    // cache and the matrix stacks, which all of those use to the end.
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<ShaderCache> shaderCache_;
    std::unique_ptr<QuadRenderer> quadRenderer_;
    // Labels render their text with these faces, whenever their text changes.
    std::unique_ptr<FontFaces> fontFaces_;
    // Frames hold their texture pages: the frame cache goes before the texture cache. The
    // texture cache also knows every live texture of the run, cached or not.
    std::unique_ptr<TextureCache> textureCache_;
    std::unique_ptr<SpriteFrameCache> spriteFrameCache_;
    // Scenes stop their sounds as they leave, and the game's delegate ends the sound engine.
    std::unique_ptr<AudioEngine> audioEngine_;
    // The director and its running scene hold sprites, frames, textures, timers, observers and
    // sounds: they leave before all of those.
    std::unique_ptr<Director> director_;
    // The game's delegate uses every service: it goes first.
    std::unique_ptr<Application> application_;

    // The device sound asked for at the start, made at the first use after the surface opened.
    std::function<std::unique_ptr<AudioBackend>()> pendingDeviceAudio_;
    bool stopping_ = false;
    bool storeClosed_ = false;
};

}  // namespace eng
