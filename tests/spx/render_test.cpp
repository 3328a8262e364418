// Tiles drawn headless through the director and the renderer, checked at chosen pixels: where a
// one-tile frame lands for the sprite's transforms 0 and 2 and an element's own mirror, and that
// quads batched before the sprite are drawn before its tiles.
#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"
#include "helpers/SpxAssets.h"
#include "support/HeadlessGL.h"

using namespace spx_test;

namespace {

constexpr uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kBlack = 0x000000ff;

class TileDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform()) {
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        }
        eng::Director* d = eng::Director::instance();
        qm_test::drawIntoTheSharedSurface();

        // A 20 x 10 picture: left half red, right half green; the frame is that one tile with
        // its top-left corner 5 right of and 30 above the origin.
        std::vector<qm_test::Rgba8> px(200);
        for (int i = 0; i < 200; ++i) {
            px[i] = i % 20 < 10 ? qm_test::kRed : qm_test::kGreen;
        }
        assets_.writePng("tile.png", 20, 10, px);
        File f = smallFile();
        f.tileSets[0].tiles = {{0, 0, 20, 10}};
        f.frames.resize(1);
        f.frames[0].elements = {{1, 0, 0, 0, 0, 5, -30}};
        f.actions = {{"still", false, {}, {{0, 0}}}};
        file_ = f;

        scene_ = eng::Scene::create();
        d->runWithScene(scene_);
    }
    void TearDown() override { eng::testing::restartEngine(); }
    SPX_Sprite* place(int elementTransform, int spriteTransform) {
        file_.frames[0].elements[0].transform = elementTransform;
        assets_.put("tile.sprite", file_);
        SPX_Manager::sharedSpriteManager()->DeleteAll();
        SPX_Sprite* s = SPX_Manager::AddcreateSprite("tile.sprite");
        if (s == nullptr) {
            return nullptr;
        }
        s->setAnchorPoint(eng::Point(0, 0));
        s->setPosition(400, 240);
        s->SetTransform(spriteTransform);
        scene_->addChild(s);
        return s;
    }
    uint32_t at(float x, float y) {
        return eng::Renderer::instance()->pixelAt(static_cast<int>(x), static_cast<int>(480 - y));
    }

    SpxAssets assets_;
    File file_;
    eng::Scene* scene_ = nullptr;
    eng::TestDriver driver_;
};

struct Probe {
    float x, y;
    uint32_t expected;
};

TEST_F(TileDrawing, OneTileLandsWhereItsPlacementSays) {
    struct Case {
        const char* what;
        int elementTransform, spriteTransform;
        std::vector<Probe> probes;
    };
    // Untransformed, the tile covers x 405..425 and y 260..270 (y up).
    const Case cases[] = {
        {"as drawn",
         0,
         0,
         {{408, 265, kRed},
          {422, 265, kGreen},
          {407, 261, kRed},
          {423, 269, kGreen},
          {402, 265, kBlack},
          {428, 265, kBlack},
          {415, 257, kBlack},
          {415, 273, kBlack}}},
        {"sprite mirrored about its origin",
         0,
         2,
         {{392, 265, kRed}, {378, 265, kGreen}, {408, 265, kBlack}, {415, 265, kBlack}}},
        {"sprite transform 5 draws unrotated", 0, 5, {{408, 265, kRed}, {422, 265, kGreen}}},
        {"element mirrored in place", 2, 0, {{408, 265, kGreen}, {422, 265, kRed}}},
    };
    for (const Case& c : cases) {
        SPX_Sprite* s = place(c.elementTransform, c.spriteTransform);
        ASSERT_NE(s, nullptr) << c.what;
        driver_.step(1);
        for (const Probe& p : c.probes) {
            EXPECT_EQ(at(p.x, p.y), p.expected)
                << c.what << " at (" << p.x << ", " << p.y << "): 0x" << std::hex << at(p.x, p.y);
        }
        s->removeFromParent();
    }
}

TEST_F(TileDrawing, QuadsBatchedEarlierAreDrawnFirst) {
    assets_.writeSolidPng("blue.png", 4, 4, qm_test::kBlue);
    eng::Sprite* under = eng::Sprite::create("blue.png");
    ASSERT_NE(under, nullptr);
    under->setScale(20);  // 80 x 80 around (415, 265)
    under->setPosition(415, 265);
    scene_->addChild(under);
    ASSERT_NE(place(0, 0), nullptr);
    driver_.step(1);
    EXPECT_EQ(at(408, 265), kRed);
    EXPECT_EQ(at(422, 265), kGreen);
    EXPECT_EQ(at(400, 265), kBlue);
    EXPECT_EQ(at(415, 290), kBlue);
}

TEST_F(TileDrawing, NothingToDrawIsNotAnError) {
    // A grid-mode tile set and a bitmap without a picture both draw nothing.
    file_.tileSets.push_back({1, 0, {0, 0, 2, 2}, {}, -1});
    file_.frames[0].elements.push_back({1, 0, 1, 0, 0, 5, -30});
    assets_.put("grid.sprite", file_);
    SPX_Sprite* grid = SPX_Manager::AddcreateSprite("grid.sprite", "tile.png");
    ASSERT_NE(grid, nullptr);
    grid->setAnchorPoint(eng::Point(0, 0));
    grid->setPosition(100, 100);
    scene_->addChild(grid);
    assets_.put("bare.sprite", file_);
    SPX_Sprite* bare = SPX_Manager::AddcreateSprite("bare.sprite", "missing.png");
    ASSERT_NE(bare, nullptr);
    bare->setAnchorPoint(eng::Point(0, 0));
    bare->setPosition(400, 240);
    scene_->addChild(bare);
    driver_.step(1);
    EXPECT_EQ(at(108, 125), kRed);  // the list tile of the grid file still draws
    EXPECT_EQ(at(408, 265), kBlack);
}

}  // namespace
