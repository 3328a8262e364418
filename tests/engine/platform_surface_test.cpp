// The renderer-initialisation entry: the first call launches the application, a later call
// (the surface was made again) restores drawing without launching again.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/platform/SurfaceEntry.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderCache.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Texture2D.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "support/HeadlessGL.h"
#include "support/TempDir.h"

namespace {

// Launches a one-sprite application through the surface entry and judges the result by reading
// pixels back. The fixture writes the sprite's image to a temporary folder and resets the launch
// count, which is global because the factory makes the application objects out of the tests'
// reach. The main test then destroys the GL objects between two calls to the entry and compares
// launches, notifications and pixels; the other has the launch refused.
int gLaunches = 0;

// Shows one sprite of "red.png" filling the lower-left quarter of the screen.
struct QuarterApp : eng::Application {
    bool onLaunch() override {
        ++gLaunches;
        eng::Director* d = eng::Director::instance();
        d->setOpenGLView(eng::GLView::instance());
        eng::GLView::instance()->setDesignResolutionSize(800, 480, eng::ResolutionPolicy::ExactFit);
        eng::Scene* scene = eng::Scene::create();
        eng::Sprite* s = eng::Sprite::create("red.png");
        // Without the image the launch is refused, so the test stops at its first assertion.
        if (!s)
            return false;
        s->setAnchorPoint(eng::Point(0, 0));
        // The image is 4 x 4, so scales of 100 and 60 make it 400 x 240, half the design size each
        // way. The anchor at its corner makes it grow up and right from the origin.
        s->setScaleX(400.0f / 4);
        s->setScaleY(240.0f / 4);
        scene->addChild(s);
        d->runWithScene(scene);
        return true;
    }
    void onBackground() override {}
    void onForeground() override {}
};

class SurfaceEntry : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform())
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        eng::testing::restartEngine();
        const std::vector<uint8_t> red(4 * 4 * 4, 0);
        std::vector<uint8_t> px(red);
        // Four bytes a pixel: setting the first and last to 255 over zeros gives opaque red.
        for (size_t i = 0; i < px.size(); i += 4)
            px[i] = px[i + 3] = 255;
        ASSERT_TRUE(eng::writePng(dir_.file("red.png"), 4, 4, px.data()));
        eng::FileUtils::instance()->setSearchPaths({dir_.path()});
        gLaunches = 0;
    }
    void TearDown() override { eng::testing::restartEngine(); }
    uint32_t pixel(int x, int y) { return eng::Renderer::instance()->pixelAt(x, y); }

    qm_test::TempDir dir_;
};

TEST_F(SurfaceEntry, SecondCallReloadsTexturesAndPostsForegroundWithoutRelaunching) {
    const auto factory = [] { return std::make_unique<QuarterApp>(); };
    ASSERT_TRUE(eng::surfaceCreated(800, 480, factory));
    EXPECT_EQ(gLaunches, 1);
    EXPECT_EQ(eng::GLView::instance()->frameSize(), eng::Size(800, 480));
    eng::Director::instance()->tick();
    // Rows count down from the top here: y = 400 lies below the middle at 240, inside the sprite,
    // while (600, 100) is in the empty upper right. The value holds red in its highest byte and
    // alpha in its lowest.
    EXPECT_EQ(pixel(100, 400), 0xff0000ffu);  // the sprite, lower left
    EXPECT_EQ(pixel(600, 100), 0x000000ffu);

    int foregrounds = 0;
    // Added after the first call, so only what the second one posts is counted.
    eng::NotificationCenter::instance()->addObserver(
        this, [&](eng::Ref*) { ++foregrounds; }, eng::kEventComeToForeground);

    // What losing the context does to the engine's GL objects: their names stop meaning
    // anything. Deleting them behind the engine's back has the same effect here.
    eng::Texture2D* texture = eng::TextureCache::instance()->textureForKey("red.png");
    ASSERT_NE(texture, nullptr);
    const GLuint oldName = texture->name();
    glDeleteTextures(1, &oldName);
    glDeleteProgram(eng::ShaderCache::instance()->positionTextureColor()->name());
    eng::Director::instance()->tick();
    // Shows that the loss took effect; otherwise red after the second call would prove nothing.
    EXPECT_NE(pixel(100, 400), 0xff0000ffu) << "the lost objects should no longer draw";

    ASSERT_TRUE(eng::surfaceCreated(800, 480, factory));
    EXPECT_EQ(gLaunches, 1);
    EXPECT_EQ(foregrounds, 1);
    eng::Director::instance()->tick();
    EXPECT_EQ(pixel(100, 400), 0xff0000ffu);
    EXPECT_EQ(pixel(600, 100), 0x000000ffu);
}

TEST_F(SurfaceEntry, RefusedLaunchIsReported) {
    struct Refuses : QuarterApp {
        bool onLaunch() override { return false; }
    };
    // The refusal comes from onLaunch returning false, before any scene is made.
    EXPECT_FALSE(eng::surfaceCreated(800, 480, [] { return std::make_unique<Refuses>(); }));
}

}  // namespace
