// The game's start-up through its renderer-initialisation entry, on the generated content, an
// offscreen GL surface, a temporary store and the recording sound engine.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "app/AppEntry.h"
#include "app/ContentGallery.h"
#include "app/GameApp.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/platform/SurfaceEntry.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/testing/TestDriver.h"
#include "game/GameState.h"
#include "menus/MenuPad.h"
#include "spx/spx.h"
#include "support/GameStateTest.h"
#include "support/HeadlessGL.h"

namespace {

class Launch : public GameStateTest {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform()) {
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        }
        GameStateTest::SetUp();  // a fresh engine: its asset folder is set after this
        if (!useTheGeneratedAssets()) {
            QM_MISSING("QM_EXPECT_CONTENT", "the generated assets are not there");
        }
        auto recording = eng::AudioEngine::recording();
        audio_ = recording->callLog();
        eng::AudioEngine::setInstance(std::move(recording));
    }
    // The engine's restart destroys the game, its scenes and the recording engine.
    void TearDown() override { GameStateTest::TearDown(); }
    // Points the running engine at the build's generated content; false when it is not there.
    static bool useTheGeneratedAssets() {
        const char* assets = std::getenv("QM_ASSETS");
        if (assets == nullptr) {
            return false;
        }
        eng::FileUtils::instance()->setSearchPaths({assets});
        return eng::FileUtils::instance()->isFileExist("ui.plist");
    }
    eng::AudioCallLog* audio_ = nullptr;
};

TEST_F(Launch, FirstSurfaceLaunchesTheGameAndLaterOnesOnlyRestoreDrawing) {
    ASSERT_TRUE(GameRendererInit(1280, 720));
    auto* app = dynamic_cast<GameApp*>(eng::launchedApplication());
    ASSERT_NE(app, nullptr);

    eng::Director* director = eng::Director::instance();
    eng::GLView* view = eng::GLView::instance();
    EXPECT_EQ(director->openGLView(), view);
    EXPECT_EQ(view->frameSize(), eng::Size(1280, 720));
    EXPECT_EQ(view->designResolutionSize(), eng::Size(800, 480));
    EXPECT_EQ(view->resolutionPolicy(), eng::ResolutionPolicy::ExactFit);
    EXPECT_DOUBLE_EQ(director->animationInterval(), 1.0 / 60.0);
    EXPECT_EQ(director->projection(), eng::Projection::TwoD);
    EXPECT_FALSE(director->isDisplayStats());

    // The saved state was loaded (a first run here) and the four atlases share one cache.
    EXPECT_TRUE(isVirgin);
    EXPECT_EQ(GameMoney, 2000);
    for (eng::SpriteFrameCache* handle : {frameCache_UI, shopAndSoOn, gameLayer, Jpgs}) {
        EXPECT_EQ(handle, eng::SpriteFrameCache::instance());
    }
    for (const char* frame : {"huxi_0.png", "wshop/wshop_armed0.png", "pause_cuntinue.png"}) {
        EXPECT_NE(frameCache_UI->spriteFrameByName(frame), nullptr) << frame;
    }
    director->tick();
    ASSERT_NE(director->runningScene(), nullptr);

    int foregrounds = 0;
    eng::NotificationCenter::instance()->addObserver(
        this, [&](eng::Ref*) { ++foregrounds; }, "event_come_to_foreground");
    eng::Scene* scene = director->runningScene();
    ASSERT_TRUE(GameRendererInit(1280, 720));
    EXPECT_EQ(eng::launchedApplication(), app) << "no second delegate";
    EXPECT_EQ(director->runningScene(), scene) << "the first scene is not restarted";
    EXPECT_EQ(foregrounds, 1);
    director->tick();
}

TEST_F(Launch, BackgroundStopsTheLoopAndPausesTheMusic) {
    ASSERT_TRUE(GameRendererInit(800, 480));
    eng::Application* app = eng::launchedApplication();
    ASSERT_NE(app, nullptr);
    audio_->clearCalls();

    app->onBackground();
    EXPECT_FALSE(eng::Director::instance()->isAnimating());
    ASSERT_EQ(audio_->calls().size(), 1u);
    EXPECT_EQ(audio_->calls()[0].op, eng::AudioCall::Op::PauseMusic);

    app->onForeground();
    EXPECT_TRUE(eng::Director::instance()->isAnimating());
    ASSERT_EQ(audio_->calls().size(), 2u);
    EXPECT_EQ(audio_->calls()[1].op, eng::AudioCall::Op::ResumeMusic);
}

// The soldiers standing on the battlefield of the running gallery.
std::vector<SPX_Sprite*> soldiersOnShow() {
    std::vector<SPX_Sprite*> soldiers;
    eng::Scene* scene = eng::Director::instance()->runningScene();
    for (eng::Node* layer : scene->children()) {
        if (dynamic_cast<ContentGallery*>(layer) == nullptr) {
            continue;
        }
        for (eng::Node* child : layer->children()) {
            for (eng::Node* n : child->children()) {
                if (auto* s = dynamic_cast<SPX_Sprite*>(n)) {
                    soldiers.push_back(s);
                }
            }
        }
    }
    return soldiers;
}

// The gallery plays through the real input path: buttons by touch, sound cues, the level's
// soldiers on their spawn points, the back key saving and ending the game.
TEST_F(Launch, GalleryShowsTheContentAndAnswersTheButtons) {
    ASSERT_TRUE(GameRendererInit(800, 480));
    eng::TestDriver driver;
    driver.step(1);
    // The game opens on its menu; --gallery opens this view instead.
    ASSERT_NE(eng::Director::instance()->runningScene(), nullptr);
    EXPECT_FALSE(eng::Director::instance()->runningScene()->children().empty());
    EXPECT_NE(dynamic_cast<MenuPad*>(eng::Director::instance()->runningScene()->children()[0]),
              nullptr);
    eng::Director::instance()->replaceScene(ContentGallery::scene());
    driver.step(1);
    std::vector<SPX_Sprite*> soldiers = soldiersOnShow();
    ASSERT_EQ(soldiers.size(), static_cast<size_t>(formationOfLevel(1).count));
    const FormationPoint& first = formationOfLevel(1).points[0];
    EXPECT_EQ(soldiers[0]->position(), eng::Point(first.x, 600 - first.y));
    const int before = soldiers[0]->actionIndex;

    audio_->clearCalls();
    driver.tap(490, 40);  // Help: every soldier to its next action
    driver.step(2);
    EXPECT_NE(soldiersOnShow()[0]->actionIndex, before);
    EXPECT_EQ(audio_->playedEffects(), std::vector<std::string>{"dianji.mp3"});

    driver.tap(310, 40);  // Start: the next battlefield
    driver.step(2);
    EXPECT_EQ(soldiersOnShow().size(), static_cast<size_t>(formationOfLevel(2).count));

    GameMoney = 4321;
    driver.back();
    driver.step(1);
    EXPECT_TRUE(eng::Director::instance()->hasEnded());
    relaunch();
    EXPECT_EQ(eng::UserDefault::instance()->getIntegerForKey("GameMoney", 0), 4321)
        << "the back key saves before quitting";
}

// Everything the running game made, its animation cache included, goes with the engine.
TEST_F(Launch, ShuttingTheEngineDownFreesTheWholeGame) {
    SPX_Manager::purgeSharedSpriteManager();
    eng::Engine::shutdown();
    const long baseline = eng::Ref::liveCount();
    eng::Engine::start();
    ASSERT_TRUE(useTheGeneratedAssets());
    ASSERT_TRUE(GameRendererInit(800, 480));
    eng::TestDriver driver;
    driver.step(30);
    driver.tap(730, 270);  // the menu's settings entry: an overlay on top of the menu
    driver.step(2);
    EXPECT_GT(eng::Ref::liveCount(), baseline + 20);
    eng::Engine::shutdown();
    EXPECT_EQ(eng::Ref::liveCount(), baseline);
}

}  // namespace
