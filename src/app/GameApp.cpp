/*
 * Ties the game to the engine's life cycle. Launch prepares the view, then the game's data and
 * routes, and only then starts the first scene, which relies on both; going to the background and
 * back halts and restarts the frame loop and the music together.
 */
#include "app/GameApp.h"

#include "app/FirstScene.h"
#include "app/Routes.h"
#include "engine/audio/AudioEngine.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "spx/SPX_Manager.h"

namespace {
constexpr double kTickSeconds = 1.0 / 60.0;
}  // namespace

GameApp::~GameApp() {
    // The animation cache is the game's: it lets go of its textures before the engine's go.
    SPX_Manager::purgeSharedSpriteManager();
    eng::AudioEngine::instance()->end();
}

bool GameApp::onLaunch() {
    eng::Director* director = eng::Director::instance();
    eng::GLView* view = eng::GLView::instance();
    director->setOpenGLView(view);
    view->setDesignResolutionSize(kDesignWidth, kDesignHeight, eng::ResolutionPolicy::ExactFit);
    director->setDisplayStats(false);
    director->setAnimationInterval(kTickSeconds);
    GameOpenInit();
    // Must come before createFirstScene(), which may ask for the menu scene that these routes
    // supply.
    setGameRoutes();
    director->runWithScene(createFirstScene());
    director->setProjection2D();
    return true;
}

void GameApp::onBackground() {
    eng::Director::instance()->stopAnimation();
    eng::AudioEngine::instance()->pauseBackgroundMusic();
}

void GameApp::onForeground() {
    eng::Director::instance()->startAnimation();
    eng::AudioEngine::instance()->resumeBackgroundMusic();
}
