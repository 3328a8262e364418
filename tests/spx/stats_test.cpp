// The frame stats count the animation runtime's tiles. Tiles join the engine's quad batch, so the
// tiles of consecutive animations of one picture are one draw call; a sprite of another picture
// drawn between two animations ends the batch, so each side of it is a draw of its own. The
// --stats line shows the figures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"
#include "helpers/SpxAssets.h"
#include "support/HeadlessGL.h"
#include "support/StatsLines.h"

using namespace spx_test;

namespace {

class TileStats : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform()) {
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        }
        qm_test::drawIntoTheSharedSurface();
        eng::Director::instance()->frameStats().setLogging(true);
        assets_.writeSolidPng("tiles.png", 16, 4, qm_test::kRed);
    }
    void TearDown() override { eng::testing::restartEngine(); }

    // An animation whose only frame is `tiles` tiles side by side, placed at (x, y).
    SPX_Sprite* animation(const std::string& name, int tiles, float x, float y) {
        File f = smallFile();
        f.tileSets[0].tiles.clear();
        f.frames.resize(1);
        f.frames[0].elements.clear();
        for (int i = 0; i < tiles; ++i) {
            f.tileSets[0].tiles.push_back({4 * i, 0, 4 * i + 4, 4});
            f.frames[0].elements.push_back({1, 0, 0, i, 0, 6 * i, -4});
        }
        f.actions = {{"still", false, {}, {{0, 0}}}};
        assets_.put(name + ".sprite", f);
        SPX_Sprite* s = SPX_Manager::AddcreateSprite((name + ".sprite").c_str(), "tiles.png");
        if (s != nullptr) {
            s->setPosition(x, y);
        }
        return s;
    }

    SpxAssets assets_;
    eng::TestDriver driver_;
};

TEST_F(TileStats, TilesOfOnePictureShareADrawCallUntilAnotherPictureIsDrawn) {
    struct Case {
        const char* what;
        int spritesOfTheirOwn;  // engine sprites, each with a picture of its own
        int batched;            // engine sprites of one picture in a batch node
        std::vector<int> tilesPerAnimation;
        bool spriteBetweenAnimations;  // a sprite of a third picture after each but the last
        int draws, quads;
    };
    const Case cases[] = {
        // Batches: one per picture of its own, one for the batch node, one for the tiles.
        {"one animation of three tiles", 0, 0, {3}, false, 1, 3},
        {"two pictures, a batch of four, a one-tile animation", 2, 4, {1}, false, 4, 7},
        {"two pictures, a batch of four, animations of two and five tiles",
         2,
         4,
         {2, 5},
         false,
         4,
         13},
        {"five soldiers of fifteen tiles side by side", 0, 0, {15, 15, 15, 15, 15}, false, 1, 75},
        // Five tile batches and the four sprites between them.
        {"five soldiers with a sprite between each two", 0, 0, {15, 15, 15, 15, 15}, true, 9, 79},
    };
    int caseNumber = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++caseNumber;
        eng::Scene* scene = eng::Scene::create();
        eng::Director::instance()->replaceScene(scene);
        for (int i = 0; i < c.spritesOfTheirOwn; ++i) {
            const std::string name = "own" + std::to_string(i) + ".png";
            assets_.writeSolidPng(name, 4, 4, qm_test::kGreen);
            eng::Sprite* s = eng::Sprite::create(name);
            ASSERT_NE(s, nullptr);
            s->setPosition(20.0f + 40.0f * static_cast<float>(i), 300);
            scene->addChild(s);
        }
        if (c.batched > 0) {
            assets_.writeSolidPng("batch.png", 4, 4, qm_test::kBlue);
            eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("batch.png");
            ASSERT_NE(batch, nullptr);
            scene->addChild(batch);
            for (int i = 0; i < c.batched; ++i) {
                eng::Sprite* s = eng::Sprite::create("batch.png");
                s->setPosition(20.0f + 40.0f * static_cast<float>(i), 100);
                batch->addChild(s);
            }
        }
        for (size_t i = 0; i < c.tilesPerAnimation.size(); ++i) {
            // A name of its own: the runtime caches loaded files by name.
            const std::string name = "anim" + std::to_string(caseNumber) + "_" + std::to_string(i);
            SPX_Sprite* s =
                animation(name, c.tilesPerAnimation[i], 400.0f + 100 * static_cast<float>(i), 240);
            ASSERT_NE(s, nullptr);
            scene->addChild(s);
            if (c.spriteBetweenAnimations && i + 1 < c.tilesPerAnimation.size()) {
                assets_.writeSolidPng("between.png", 4, 4, qm_test::kGreen);
                eng::Sprite* between = eng::Sprite::create("between.png");
                ASSERT_NE(between, nullptr);
                between->setPosition(400.0f + 100 * static_cast<float>(i), 300);
                scene->addChild(between);
            }
        }
        testing::internal::CaptureStdout();
        driver_.step(60);
        const std::vector<std::string> lines =
            qm_test::statsLines(testing::internal::GetCapturedStdout());
        ASSERT_EQ(lines.size(), 1u);
        const auto f = qm_test::statsFields(lines[0]);
        EXPECT_EQ(f.at("draws"), c.draws) << lines[0];
        EXPECT_EQ(f.at("quads"), c.quads) << lines[0];
    }
}

}  // namespace
