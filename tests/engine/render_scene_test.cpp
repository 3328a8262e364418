// A small scene of engine nodes drawn headless through the director and the renderer, checked
// at chosen pixels: sprite placement by anchor, flipping, opacity, colour layers, labels.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"
#include "support/HeadlessGL.h"

namespace {

constexpr uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlack = 0x000000ff;

// 4 x 4 pixels: left half red, right half green; nearest filtering so edges stay sharp.
eng::Texture2D* halves() {
    std::vector<uint8_t> px(4 * 4 * 4);
    for (int i = 0; i < 16; ++i) {
        const bool left = i % 4 < 2;
        px[i * 4 + 0] = left ? 255 : 0;
        px[i * 4 + 1] = left ? 0 : 255;
        px[i * 4 + 3] = 255;
    }
    eng::Texture2D* t = eng::Texture2D::create(eng::Image(4, 4, std::move(px), false));
    t->setAliasTexParameters();
    return t;
}

class RenderScene : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform())
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        eng::testing::restartEngine();
        eng::Director* d = eng::Director::instance();
        qm_test::drawIntoTheSharedSurface();
        texture_ = halves();  // after the restart, which drains the autorelease pool
        scene_ = eng::Scene::create();
        d->runWithScene(scene_);
    }
    void TearDown() override { eng::testing::restartEngine(); }
    eng::Sprite* sprite(float x, float y) {
        eng::Sprite* s = eng::Sprite::createWithTexture(texture_);
        s->setScale(25);  // 100 x 100 points
        s->setPosition(x, y);
        scene_->addChild(s);
        return s;
    }
    // The frame's pixel at design point (x, y).
    uint32_t at(float x, float y) {
        return eng::Renderer::instance()->pixelAt(static_cast<int>(x), static_cast<int>(480 - y));
    }

    eng::Scene* scene_ = nullptr;
    eng::Texture2D* texture_ = nullptr;
    eng::TestDriver driver_;
};

TEST_F(RenderScene, SpritesLayersAndLabelsLandWhereTheirPropertiesSay) {
    sprite(200, 240);                                // centred: covers 150..250 x 190..290
    sprite(0, 0)->setAnchorPoint(eng::Point(0, 0));  // covers 0..100 x 0..100
    sprite(500, 240)->setFlipX(true);
    sprite(350, 400)->setOpacity(128);
    eng::Sprite* tinted = sprite(650, 400);
    tinted->setColor(eng::Color3B{255, 255, 0});  // multiplies: red stays red, green stays green
    tinted->setFlipY(true);
    eng::LayerColor* layer = eng::LayerColor::create(eng::Color4B{0, 0, 255, 255}, 100, 50);
    layer->setPosition(650, 50);
    scene_->addChild(layer);
    eng::Label* label = eng::Label::create("WWW", 40);
    label->setPosition(400, 100);
    scene_->addChild(label);
    driver_.step(2);

    struct Probe {
        float x, y;
        uint32_t expected;
        const char* what;
    };
    const Probe probes[] = {
        {175, 240, kRed, "centred sprite, left half"},
        {225, 240, kGreen, "centred sprite, right half"},
        {145, 240, kBlack, "left of the centred sprite"},
        {200, 295, kBlack, "above the centred sprite"},
        {25, 50, kRed, "anchor (0, 0) sprite starts at the origin"},
        {95, 95, kGreen, "anchor (0, 0) sprite ends at 100"},
        {475, 240, kGreen, "flipped sprite, left half"},
        {525, 240, kRed, "flipped sprite, right half"},
        {325, 400, 0x800000ff, "half-opaque sprite over black"},
        {625, 400, kRed, "tinted flipped-y sprite keeps left red"},
        {700, 75, 0x0000ffff, "colour layer from its lower-left corner"},
        {640, 75, kBlack, "left of the colour layer"},
    };
    for (const Probe& p : probes) {
        const uint32_t got = at(p.x, p.y);
        const int dr = int(got >> 24) - int(p.expected >> 24);
        EXPECT_TRUE(dr >= -1 && dr <= 1 && (got & 0x00ffffff) == (p.expected & 0x00ffffff))
            << p.what << ": got 0x" << std::hex << got;
    }

    // The label draws something light inside its box and nothing outside it.
    const eng::Rect box = label->boundingBox();
    int lit = 0;
    for (float y = box.minY(); y < box.maxY(); y += 1) {
        for (float x = box.minX(); x < box.maxX(); x += 1)
            lit += (at(x, y) >> 24) > 128;
    }
    EXPECT_GT(lit, 50);
    EXPECT_EQ(at(box.minX() - 5, box.midY()), kBlack);
}

}  // namespace
