// The engine's one lifetime: a fully started engine shuts down to no live object, the game and
// its scene leave while every service they use is still there, and a later access starts a
// fresh engine that inherits nothing of the last one (GL state, warnings, live textures).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Animate.h"
#include "engine/actions/Animation.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Clock.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/platform/SurfaceEntry.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"
#include "support/AssetFolder.h"
#include "support/HeadlessGL.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace {

// What the objects that leave during a shutdown saw, kept outside the engine.
struct Departures {
    // Per object: the services it could no longer reach (empty when all were there).
    std::vector<std::pair<std::string, std::vector<std::string>>> missing;
    bool delegateSawItsScene = false;
    bool sceneSawItsTexture = false;
    bool sceneHeardItsEffect = false;  // the looping effect still played as the scene left
};

std::vector<std::string> unreachableServices() {
    std::vector<std::string> missing;
    const auto check = [&](const char* name, const void* service) {
        if (service == nullptr)
            missing.push_back(name);
    };
    check("clock", eng::Clock::instance());
    check("files", eng::FileUtils::instance());
    check("pool", eng::AutoreleasePool::instance());
    check("notifications", eng::NotificationCenter::instance());
    check("store", eng::UserDefault::instance());
    check("view", eng::GLView::instance());
    check("shaders", eng::ShaderCache::instance());
    check("quads", eng::QuadRenderer::instance());
    check("renderer", eng::Renderer::instance());
    check("textures", eng::TextureCache::instance());
    check("frames", eng::SpriteFrameCache::instance());
    check("audio", eng::AudioEngine::instance());
    check("director", eng::Director::instance());
    return missing;
}

// A layer that uses the services as game layers do: it listens for a notification, plays a
// looping effect, runs a timer, and on its way out stops the effect, stops listening and saves.
class Busy : public eng::Layer {
public:
    static Busy* create(Departures* seen) {
        auto* layer = new Busy(seen);
        layer->init();
        layer->setTouchEnabled(true);
        return eng::autoreleased(layer);
    }
    void onEnter() override {
        eng::Layer::onEnter();
        eng::NotificationCenter::instance()->addObserver(
            this, [this](eng::Ref*) { ++posts_; }, "lifetime_ping");
        effect_ = eng::AudioEngine::instance()->playEffect("loop.wav", true);
        scheduleCallback([this](float) { ++ticks_; }, "count", 0.05f);
    }
    void onExit() override {
        seen_->missing.push_back({"scene exit", unreachableServices()});
        seen_->sceneSawItsTexture =
            eng::TextureCache::instance()->textureForKey("atlas.png") != nullptr;
        eng::AudioEngine* audio = eng::AudioEngine::instance();
        seen_->sceneHeardItsEffect =
            effect_ != 0 && !audio->hasEnded() && audio->isEffectPlaying(effect_);
        audio->stopEffect(effect_);
        eng::NotificationCenter::instance()->removeAllObservers(this);
        eng::UserDefault::instance()->setIntegerForKey("ticksAtExit", ticks_);
        eng::Layer::onExit();
    }
    ~Busy() override { seen_->missing.push_back({"scene release", unreachableServices()}); }
    bool onTouchBegan(eng::Touch*) override { return true; }

    int ticks() const { return ticks_; }
    int posts() const { return posts_; }

private:
    explicit Busy(Departures* seen) : seen_(seen) {}
    Departures* seen_;
    unsigned effect_ = 0;
    int ticks_ = 0;
    int posts_ = 0;
};

// The game's delegate: a scene with atlas sprites, a file sprite, a label, a menu of sprite
// items and a toggle, actions (moves, a frame animation, calls) and timers.
class FullApp : public eng::Application {
public:
    explicit FullApp(Departures* seen) : seen_(seen) {}
    ~FullApp() override {
        seen_->missing.push_back({"delegate", unreachableServices()});
        seen_->delegateSawItsScene = eng::Director::instance()->runningScene() != nullptr;
    }
    bool onLaunch() override {
        eng::Director* director = eng::Director::instance();
        director->setOpenGLView(eng::GLView::instance());
        eng::GLView::instance()->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
        if (!eng::SpriteFrameCache::instance()->addSpriteFramesWithFile("atlas.plist"))
            return false;
        eng::Scene* scene = eng::Scene::create();
        busy = Busy::create(seen_);
        scene->addChild(busy);

        eng::Sprite* plain = eng::Sprite::createWithSpriteFrameName("plain.png");
        eng::Sprite* turned = eng::Sprite::createWithSpriteFrameName("turned.png");
        eng::Sprite* block = eng::Sprite::create("block.png");
        if (!plain || !turned || !block)
            return false;
        plain->setPosition(100, 100);
        plain->runAction(eng::RepeatForever::create(eng::RotateBy::create(1.0f, 360)));
        turned->runAction(
            eng::RepeatForever::create(eng::Animate::create(eng::Animation::createWithSpriteFrames(
                {eng::SpriteFrameCache::instance()->spriteFrameByName("plain.png"),
                 eng::SpriteFrameCache::instance()->spriteFrameByName("turned.png")},
                0.1f))));
        block->runAction(eng::Sequence::create(eng::MoveBy::create(0.2f, {30, 0}),
                                               eng::CallFunc::create([this] { ++calls; })));
        busy->addChild(plain);
        busy->addChild(turned);
        busy->addChild(block);
        busy->addChild(eng::Label::create("Quellmarks 0123", 20));
        eng::Sprite* backdrop = eng::Sprite::create("block.png");
        backdrop->setScale(10);  // 80 x 80 points around (650, 100)
        backdrop->setPosition(650, 100);
        busy->addChild(backdrop);

        auto* item = eng::MenuItemSprite::create(eng::Sprite::create("block.png"),
                                                 eng::Sprite::create("block.png"), nullptr,
                                                 [this](eng::Ref*) { ++calls; });
        auto* toggle = eng::MenuItemToggle::create(
            [this](eng::Ref*) { ++calls; },
            {eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("plain.png"),
                                         nullptr),
             eng::MenuItemSprite::create(eng::Sprite::createWithSpriteFrameName("trimmed.png"),
                                         nullptr)});
        item->setPosition(300, 300);
        toggle->setPosition(500, 300);
        eng::Menu* menu = eng::Menu::create(item, toggle);
        menu->setPosition(0, 0);
        busy->addChild(menu);
        director->runWithScene(scene);
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}

    Busy* busy = nullptr;
    int calls = 0;

private:
    Departures* seen_;
};

class EngineLifetime : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform())
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        assets_.addAtlas();
        ASSERT_TRUE(assets_.writeSolidPng("block.png", 8, 8, qm_test::kOrange));
        assets_.writeBytes("loop.wav", "RIFF");  // the silent sound engine never reads it
        onSharedSurface_ = true;
    }
    // The tests shut engines down, after which a restart no longer knows of the shared surface:
    // the next test's engine is told, as the port would tell it.
    void TearDown() override {
        eng::testing::restartEngine();
        eng::Renderer::instance()->setSurfaceAvailable(onSharedSurface_);
    }

    // A fresh engine on the test's assets and store, launched through the surface entry.
    FullApp* launch() {
        eng::testing::restartEngine(store_.path());
        eng::FileUtils::instance()->setSearchPaths({assets_.path()});
        FullApp* app = nullptr;
        const bool launched = eng::surfaceCreated(800, 480, [&] {
            auto made = std::make_unique<FullApp>(&seen_);
            app = made.get();
            return made;
        });
        return launched ? app : nullptr;
    }

    qm_test::AssetFolder assets_;
    qm_test::TempDir store_{"qm-lifetime-store"};
    Departures seen_;
    bool onSharedSurface_ = false;
};

TEST_F(EngineLifetime, AFullyStartedEngineShutsDownToTheBaselineOfLiveObjects) {
    eng::Engine::shutdown();
    const long baseline = eng::Ref::liveCount();

    FullApp* app = launch();
    ASSERT_NE(app, nullptr);
    eng::TestDriver driver;
    driver.step(30);
    driver.press(3, 300, 300);  // a finger still down on the menu when the engine goes
    driver.press(4, 50, 400);   // and one on the layer
    eng::NotificationCenter::instance()->postNotification("lifetime_ping");
    driver.step(2);
    eng::UserDefault::instance()->setIntegerForKey("flushed", 7);
    eng::UserDefault::instance()->flush();
    eng::UserDefault::instance()->setIntegerForKey("unflushed", 8);

    // The run really used what the shutdown must free.
    EXPECT_GT(app->busy->ticks(), 0);
    EXPECT_EQ(app->busy->posts(), 1);
    EXPECT_EQ(app->calls, 1) << "the move's call ran";
    EXPECT_GE(eng::TextureCache::instance()->size(), 2u);
    EXPECT_TRUE(eng::SpriteFrameCache::instance()->hasSpriteFrame("plain.png"));
    EXPECT_EQ(eng::GLView::instance()->activeTouchCount(), 2u);
    EXPECT_GT(eng::Ref::liveCount(), baseline + 10);

    eng::Engine::shutdown();
    EXPECT_FALSE(eng::Engine::isRunning());
    EXPECT_EQ(eng::Ref::liveCount(), baseline);

    // Each leaving object could still reach every service; the scene left after the delegate,
    // with its textures still cached and its sound still playing.
    ASSERT_EQ(seen_.missing.size(), 3u);
    EXPECT_EQ(seen_.missing[0].first, "delegate");
    EXPECT_EQ(seen_.missing[1].first, "scene exit");
    EXPECT_EQ(seen_.missing[2].first, "scene release");
    for (const auto& [who, missing] : seen_.missing)
        EXPECT_TRUE(missing.empty()) << who << " could not reach " << missing.front();
    EXPECT_TRUE(seen_.delegateSawItsScene);
    EXPECT_TRUE(seen_.sceneSawItsTexture);
    EXPECT_TRUE(seen_.sceneHeardItsEffect);

    // A later start gives a fresh engine; its store holds the last flush only.
    eng::UserDefault::setStorageDirectory(store_.path());
    eng::Engine::start();
    EXPECT_EQ(eng::Director::instance()->runningScene(), nullptr);
    EXPECT_EQ(eng::TextureCache::instance()->size(), 0u);
    EXPECT_FALSE(eng::SpriteFrameCache::instance()->hasSpriteFrame("plain.png"));
    EXPECT_EQ(eng::GLView::instance()->activeTouchCount(), 0u);
    EXPECT_EQ(eng::Application::instance(), nullptr);
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("flushed", -1), 7);
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("unflushed", -1), -1);
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("ticksAtExit", -1), -1);
}

TEST_F(EngineLifetime, ARestartedEngineLaunchesAndDrawsAgainOnTheSameSurface) {
    // Twice round: the second engine finds no program, buffer or texture of the first.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_NE(launch(), nullptr);
        eng::TestDriver driver;
        driver.step(2);
        EXPECT_EQ(eng::Renderer::instance()->pixelAt(650, 480 - 100), 0xff8000ffu) << "backdrop";
        EXPECT_EQ(eng::Renderer::instance()->pixelAt(650, 480 - 300), 0x000000ffu) << "clear";
        eng::Engine::shutdown();
    }
}

TEST_F(EngineLifetime, ARestartedEngineAssumesNothingAboutTheGLStateItFinds) {
    // Each piece of state is set through the first run's cache, then changed behind the cache
    // (as the port or foreign code may do between runs); the next run must reach GL again.
    GLuint textures[2] = {};
    GLuint buffers[2] = {};
    glGenTextures(2, textures);
    glGenBuffers(2, buffers);
    const auto integer = [](GLenum what) {
        GLint value = 0;
        glGetIntegerv(what, &value);
        return value;
    };
    struct Case {
        const char* name;
        std::function<void(eng::GLStateCache&)> set;
        std::function<void()> changeBehind;
        std::function<bool()> isSet;
    };
    const Case cases[] = {
        {"texture", [&](eng::GLStateCache& gl) { gl.bindTexture2D(textures[0]); },
         [&] { glBindTexture(GL_TEXTURE_2D, textures[1]); },
         [&] { return integer(GL_TEXTURE_BINDING_2D) == GLint(textures[0]); }},
        {"array buffer", [&](eng::GLStateCache& gl) { gl.bindArrayBuffer(buffers[0]); },
         [&] { glBindBuffer(GL_ARRAY_BUFFER, buffers[1]); },
         [&] { return integer(GL_ARRAY_BUFFER_BINDING) == GLint(buffers[0]); }},
        {"blending", [](eng::GLStateCache& gl) { gl.blendFunc(eng::kBlendPremultiplied); },
         [] { glDisable(GL_BLEND); }, [] { return glIsEnabled(GL_BLEND) == GL_TRUE; }},
    };
    for (const Case& c : cases) {
        eng::testing::restartEngine(store_.path());
        c.set(*eng::GLStateCache::instance());
        ASSERT_TRUE(c.isSet()) << c.name;
        c.changeBehind();
        eng::testing::restartEngine(store_.path());
        c.set(*eng::GLStateCache::instance());
        EXPECT_TRUE(c.isSet()) << c.name << ": the new run trusted the old run's cache";
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glDeleteBuffers(2, buffers);
    glDeleteTextures(2, textures);
    eng::GLStateCache::instance()->invalidate();
}

TEST_F(EngineLifetime, AWarningOfOneRunIsGivenAgainInTheNext) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        eng::testing::restartEngine(store_.path());
        eng::FileUtils::instance()->setSearchPaths({assets_.path()});
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(eng::TextureCache::instance()->addImage("absent.png"), nullptr);
        EXPECT_EQ(eng::TextureCache::instance()->addImage("absent.png"), nullptr);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(qm_test::countLines(err), 1) << err;
        EXPECT_NE(err.find("absent.png"), std::string::npos) << err;
    }
}

TEST_F(EngineLifetime, ATextureOutlivingItsEngineGoesQuietlyInALaterRunAndAfterTheLast) {
    const auto loadBlock = [&] {
        eng::testing::restartEngine(store_.path());
        eng::FileUtils::instance()->setSearchPaths({assets_.path()});
        return eng::RefPtr<eng::Texture2D>(eng::TextureCache::instance()->addImage("block.png"));
    };
    eng::RefPtr<eng::Texture2D> fromFirst = loadBlock();
    eng::RefPtr<eng::Texture2D> fromSecond = loadBlock();
    ASSERT_NE(fromFirst.get(), nullptr);
    ASSERT_NE(fromSecond.get(), nullptr);
    EXPECT_NE(fromFirst.get(), fromSecond.get()) << "each run decodes its own";

    fromFirst.reset();  // released while a later run is going
    EXPECT_EQ(eng::TextureCache::instance()->reloadAllTextures(), 0);
    eng::Engine::shutdown();
    fromSecond.reset();  // released when no engine runs at all
    EXPECT_FALSE(eng::Engine::isRunning()) << "releasing a texture started an engine";
}

}  // namespace
