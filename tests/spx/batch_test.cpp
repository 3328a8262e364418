// Tiles go through the engine's quad batching. The picture must be what one GL draw per tile
// gave: a scene of soldiers (two actions, every element transform, mirrored, scaled, rotated,
// two blend functions, engine sprites below, between and above) is compared with the frame the
// per-tile drawing produced, kept in tests/fixtures/spx/soldiers.png. QM_WRITE_GOLDEN=1 writes
// that file instead of comparing (only ever from a build whose drawing is known to be right).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Image.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"
#include "helpers/SpxAssets.h"
#include "support/HeadlessGL.h"

using namespace spx_test;

namespace {

std::string goldenPath() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "fixtures" / "spx" /
            "soldiers.png")
        .string();
}

class TileBatching : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform()) {
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        }
        qm_test::drawIntoTheSharedSurface();
        scene_ = eng::Scene::create();
        eng::Director::instance()->runWithScene(scene_);
    }
    void TearDown() override { eng::testing::restartEngine(); }

    // A 64 x 32 picture with no two neighbouring texels alike and some translucent ones, so a
    // texel off by one or a blend applied twice shows.
    void writePicture(const std::string& name) const {
        std::vector<qm_test::Rgba8> px(64 * 32);
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const auto a = static_cast<uint8_t>((x + y) % 5 == 0 ? 128 : 255);
                px[static_cast<size_t>(y) * 64 + static_cast<size_t>(x)] = {
                    static_cast<uint8_t>(x * 4), static_cast<uint8_t>(y * 8),
                    static_cast<uint8_t>(((x * 7) ^ (y * 13)) & 255), a};
            }
        }
        assets_.writePng(name, 64, 32, px);
    }

    // Two frames of uneven tiles: frame 0 uses every transform code, frame 1 a few overlapping.
    File soldierFile() const {
        File f = smallFile();
        f.tileSets[0].tiles = {{0, 0, 13, 9},   {13, 0, 30, 17},  {30, 0, 64, 11}, {0, 9, 9, 32},
                               {9, 17, 40, 32}, {40, 11, 64, 32}, {20, 5, 27, 26}, {1, 1, 63, 31}};
        f.frames.resize(2);
        f.frames[0].elements.clear();
        for (int t = 0; t < 8; ++t) {
            f.frames[0].elements.push_back({1, 0, 0, t, t, (t % 4) * 19 - 40, (t / 4) * 27 - 60});
        }
        f.frames[1].elements = {{1, 0, 0, 7, 0, -31, -33},
                                {1, 0, 0, 4, 3, -10, -40},
                                {1, 0, 0, 1, 6, 2, -20},
                                {1, 0, 0, 5, 5, -20, -5}};
        f.actions = {{"stand", false, {}, {{0, 0}}}, {"fire", false, {}, {{1, 0}}}};
        return f;
    }

    eng::Sprite* block(const std::string& name, qm_test::Rgba8 colour, float x, float y, int z) {
        assets_.writeSolidPng(name, 4, 4, colour);
        eng::Sprite* s = eng::Sprite::create(name);
        if (s != nullptr) {
            s->setScale(9);
            s->setPosition(x, y);
            scene_->addChild(s, z);
        }
        return s;
    }

    SpxAssets assets_;
    eng::Scene* scene_ = nullptr;
    eng::TestDriver driver_;
};

TEST_F(TileBatching, SoldiersLookAsTheyDidTilePerTile) {
    writePicture("soldier.png");
    assets_.put("soldier.sprite", soldierFile());
    struct Placement {
        const char* action;
        int transform;  // whole-sprite code: 2 mirrors
        float x, y, scaleX, scaleY, rotation;
        bool straightAlpha;
    };
    const Placement soldiers[] = {
        {"stand", 0, 110, 360, 1.0f, 1.0f, 0.0f, false},
        {"fire", 0, 250, 370, 1.0f, 1.0f, 0.0f, false},
        {"stand", 2, 400, 360, 1.0f, 1.0f, 0.0f, false},
        {"fire", 2, 560, 350, 1.3f, 1.3f, 0.0f, false},
        {"stand", 0, 130, 160, 0.4f, 0.4f, 0.0f, false},
        {"stand", 0, 270, 160, 0.75f, 1.6f, 30.0f, false},
        {"fire", 2, 420, 150, 1.7f, 0.6f, -45.0f, true},
        {"stand", 2, 620, 170, 1.1f, 1.1f, 200.0f, false},
    };
    // Sprites of other pictures below everything, between two soldiers and above one.
    ASSERT_NE(block("below.png", qm_test::kBlue, 250, 385, -1), nullptr);
    int n = 0;
    for (const Placement& p : soldiers) {
        SPX_Sprite* s = SPX_Manager::AddcreateSprite("soldier.sprite", "soldier.png");
        ASSERT_NE(s, nullptr);
        s->SetAction(p.action);
        s->SetTransform(p.transform);
        s->setPosition(p.x, p.y);
        s->setScaleX(p.scaleX);
        s->setScaleY(p.scaleY);
        s->setRotation(p.rotation);
        if (p.straightAlpha) {
            s->setBlendFunc(eng::kBlendAlphaNonPremultiplied);
        }
        scene_->addChild(s);
        if (++n == 3) {
            ASSERT_NE(block("between.png", qm_test::kGreen, 425, 420, 0), nullptr);
        }
    }
    ASSERT_NE(block("above.png", qm_test::kRed, 560, 370, 1), nullptr);
    driver_.step(2);

    eng::Renderer* renderer = eng::Renderer::instance();
    const std::vector<uint8_t> frame = renderer->readPixels();
    const int w = renderer->surfaceWidth(), h = renderer->surfaceHeight();
    if (std::getenv("QM_WRITE_GOLDEN") != nullptr) {
        ASSERT_TRUE(eng::writePng(goldenPath(), w, h, frame.data()));
        GTEST_SKIP() << "wrote " << goldenPath();
    }
    const std::optional<eng::Image> golden = eng::Image::loadFile(goldenPath());
    ASSERT_TRUE(golden.has_value()) << goldenPath();
    ASSERT_EQ(golden->width(), w);
    ASSERT_EQ(golden->height(), h);
    const std::vector<uint8_t>& want = golden->pixels();
    ASSERT_EQ(want.size(), frame.size());
    size_t differing = 0;
    int largest = 0;
    std::string where;
    for (size_t i = 0; i < frame.size(); i += 4) {
        int d = 0;
        for (size_t c = 0; c < 4; ++c) {
            d = std::max(d, std::abs(int{frame[i + c]} - int{want[i + c]}));
        }
        if (d == 0) {
            continue;
        }
        largest = std::max(largest, d);
        if (++differing <= 8) {
            where += " (" + std::to_string(i / 4 % static_cast<size_t>(w)) + ", " +
                     std::to_string(i / 4 / static_cast<size_t>(w)) + ") by " + std::to_string(d);
        }
    }
    EXPECT_EQ(differing, 0u) << "largest difference " << largest << "; first at" << where;
}

}  // namespace
