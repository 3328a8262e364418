// The frame stats of scenes drawn headless: draw calls and quads of known scenes as the --stats
// line reports them, one line per second of game ticks, where the timings come from, live
// objects and texture memory, and the F3 overlay drawn over the scene.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/StatsOverlay.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/GLView.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteBatchNode.h"
#include "engine/testing/EngineReset.h"
#include "engine/testing/TestDriver.h"
#include "support/AssetFolder.h"
#include "support/HeadlessGL.h"
#include "support/StatsLines.h"

namespace {

using qm_test::statsFields;
using qm_test::statsLines;

class FrameStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!qm_test::HeadlessGL::platform())
            GTEST_SKIP() << "no offscreen GL: " << qm_test::HeadlessGL::error();
        qm_test::drawIntoTheSharedSurface();
        eng::Director::instance()->frameStats().setLogging(true);
        scene_ = eng::Scene::create();
        eng::Director::instance()->runWithScene(scene_);
    }
    void TearDown() override { eng::testing::restartEngine(); }

    // A sprite of its own 4 x 4 picture file, `name`, placed at (x, y).
    eng::Sprite* sprite(const std::string& name, float x, float y, eng::Node* parent = nullptr) {
        // A file per name means a texture per name, which keeps these sprites from sharing a draw
        // call.
        assets_.writeSolidPng(name, 4, 4, qm_test::kRed);
        eng::Sprite* s = eng::Sprite::create(name);
        s->setPosition(x, y);
        (parent ? parent : scene_)->addChild(s);
        return s;
    }

    // Runs `ticks` ticks and returns the stats lines they printed.
    std::vector<std::string> run(int ticks) {
        testing::internal::CaptureStdout();
        driver_.step(ticks);
        return statsLines(testing::internal::GetCapturedStdout());
    }

    qm_test::AssetFolder assets_;  // first: it resets the director
    eng::Scene* scene_ = nullptr;
    eng::TestDriver driver_;
};

TEST_F(FrameStatsTest, DrawsAndQuadsCountTheSceneOfTheLastFrame) {
    struct Case {
        const char* what;
        int spritesOfTheirOwn;  // each with a picture of its own
        int batched;            // sprites of one picture in a batch node
        bool colourLayer;
        bool overlay;  // the F3 overlay is drawn but not counted
        int draws, quads;
    };
    // Each sprite with its own picture costs one draw, a batch node one for all its children, a
    // colour layer one. In the mixed case that is 3 + 1 + 1 = 5 draws and 3 + 4 + 1 = 8 quads;
    // showing the overlay must leave both numbers alone.
    const Case cases[] = {
        {"empty scene", 0, 0, false, false, 0, 0},
        {"five pictures", 5, 0, false, false, 5, 5},
        {"one batch", 0, 7, false, false, 1, 7},
        {"pictures, a batch and a colour layer", 3, 4, true, false, 5, 8},
        {"same, with the overlay shown", 3, 4, true, true, 5, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from an empty scene, or the sprites of the case before would be
        // counted too.
        scene_->removeAllChildrenWithCleanup();
        eng::Director::instance()->setDisplayStats(c.overlay);
        if (c.colourLayer) {
            scene_->addChild(eng::LayerColor::create(eng::Color4B{0, 0, 255, 255}, 50, 50));
        }
        for (int i = 0; i < c.spritesOfTheirOwn; ++i)
            sprite("own" + std::to_string(i) + ".png", 20.0f + 40.0f * static_cast<float>(i), 300);
        // With no batched sprites the node is left out altogether, so the empty case has nothing
        // to draw.
        if (c.batched > 0) {
            assets_.writeSolidPng("batch.png", 4, 4, qm_test::kGreen);
            eng::SpriteBatchNode* batch = eng::SpriteBatchNode::create("batch.png");
            scene_->addChild(batch);
            for (int i = 0; i < c.batched; ++i) {
                eng::Sprite* s = eng::Sprite::create("batch.png");
                s->setPosition(20.0f + 40.0f * static_cast<float>(i), 100);
                batch->addChild(s);
            }
        }
        // Sixty ticks close exactly one window, leaving no time over to shift the line of the next
        // case.
        const std::vector<std::string> lines = run(60);
        ASSERT_EQ(lines.size(), 1u);
        const auto f = statsFields(lines[0]);
        EXPECT_EQ(f.at("draws"), c.draws) << lines[0];
        EXPECT_EQ(f.at("quads"), c.quads) << lines[0];
    }
}

TEST_F(FrameStatsTest, OneLinePerSecondOfTicksWithEveryFieldInOrder) {
    sprite("a.png", 100, 100);
    const std::vector<std::string> lines = run(150);
    // Lines come at ticks 60 and 120; the last 30 ticks, half a second, stay in the open window
    // and count towards the slower run below.
    ASSERT_EQ(lines.size(), 2u) << "150 ticks at 60 per second";
    const std::vector<std::string>& names = qm_test::statsFieldNames();
    for (size_t i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(lines[i]);
        const auto fields = qm_test::statsFieldList(lines[i]);
        ASSERT_EQ(fields.size(), names.size());
        for (size_t k = 0; k < names.size(); ++k) {
            EXPECT_EQ(fields[k].first, names[k]);
            EXPECT_FALSE(fields[k].second.empty()) << names[k];
            // std::stod throws when the text does not start with a number, so this catches words
            // or blanks in a field.
            EXPECT_NO_THROW(std::stod(fields[k].second)) << names[k];
        }
        const auto f = statsFields(lines[i]);
        // The tick field is a running total, not the ticks in the window, so the two lines read 60
        // and 120. This needs a director that was reset before the test.
        EXPECT_EQ(f.at("tick"), 60.0 * static_cast<double>(i + 1));
        EXPECT_GT(f.at("fps"), 0.0);
    }

    // The window is a second of game time, not a number of ticks: 30 ticks of 1/60 s are
    // left over, so 15 of 1/30 s close it, then every 30.
    eng::Director::instance()->setAnimationInterval(1.0 / 30.0);
    const std::vector<std::string> slower = run(60);
    ASSERT_EQ(slower.size(), 2u);
    // The half second left over needs 15 ticks of 1/30 s, giving tick 165; a full window of 30
    // more gives 195. The last 15 of the 60 ticks print nothing.
    EXPECT_EQ(statsFields(slower[0]).at("tick"), 150 + 15);
    EXPECT_EQ(statsFields(slower[1]).at("tick"), 150 + 45);

    eng::Director::instance()->frameStats().setLogging(false);
    // At 1/30 s these 120 ticks span four seconds, so with logging on there would be lines to see.
    EXPECT_TRUE(run(120).empty()) << "nothing printed without --stats";
}

// Sleeps in its update and in its drawing, so each span has a known lower bound; one chosen
// frame's drawing can sleep longer (a hitch).
// A hitch far longer than anything a loaded machine adds to a 5 ms frame, so the windows after
// it cannot reach it by chance.
constexpr int kHitchMs = 250;

class SlowNode : public eng::Node {
public:
    static SlowNode* create() {
        auto* node = new SlowNode;
        node->init();
        return eng::autoreleased(node);
    }
    void update(float) override { std::this_thread::sleep_for(std::chrono::milliseconds(1)); }
    void draw() override {
        std::this_thread::sleep_for(
            std::chrono::milliseconds(drawn_++ == hitchFrame ? kHitchMs : 4));
    }
    int hitchFrame = -1;

private:
    int drawn_ = 0;
};

TEST_F(FrameStatsTest, TimingsComeFromTheirOwnSpans) {
    SlowNode* slow = SlowNode::create();
    slow->scheduleUpdate();
    scene_->addChild(slow);
    eng::SdlPlatform* platform = qm_test::HeadlessGL::platform();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 60; ++i) {
        driver_.step(1);
        platform->presentFrame();
    }
    const std::vector<std::string> lines = statsLines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 1u);
    const auto f = statsFields(lines[0]);
    EXPECT_GE(f.at("update_ms"), 1.0) << lines[0];
    EXPECT_GE(f.at("visit_ms"), 4.0) << lines[0];
    EXPECT_LT(f.at("update_ms"), f.at("visit_ms")) << "drawing is not part of the update";
    EXPECT_GT(f.at("present_ms"), 0.0) << lines[0];
    EXPECT_LE(f.at("fps"), 1000.0 / 5.0) << "each frame sleeps 5 ms";
    EXPECT_GE(f.at("frame_p99_ms"), 5.0) << lines[0];
    EXPECT_LT(f.at("frame_max_ms"), kHitchMs) << "no frame here sleeps that long";
}

TEST_F(FrameStatsTest, OneSlowFrameIsTheSlowestOfItsSecondAndNotOfTheNext) {
    SlowNode* slow = SlowNode::create();
    slow->scheduleUpdate();
    slow->hitchFrame = 30;
    scene_->addChild(slow);
    eng::SdlPlatform* platform = qm_test::HeadlessGL::platform();
    testing::internal::CaptureStdout();
    for (int i = 0; i < 360; ++i) {
        driver_.step(1);
        platform->presentFrame();
    }
    const std::vector<std::string> lines = statsLines(testing::internal::GetCapturedStdout());
    ASSERT_EQ(lines.size(), 6u);
    const auto hitch = statsFields(lines[0]);
    EXPECT_GE(hitch.at("frame_max_ms"), kHitchMs) << lines[0];
    EXPECT_GE(hitch.at("frame_max_ms"), hitch.at("frame_p99_ms")) << lines[0];
    // The hitch belongs to its own second: the later windows report only their 5 ms frames.
    for (size_t i = 1; i < lines.size(); ++i) {
        const auto f = statsFields(lines[i]);
        EXPECT_LT(f.at("frame_max_ms"), kHitchMs) << lines[i];
        EXPECT_GE(f.at("frame_max_ms"), 5.0) << lines[i];
    }
}

TEST_F(FrameStatsTest, ObjectsAndTextureMemoryAreWhatIsAliveAndCached) {
    sprite("wide.png", 100, 100);
    std::vector<std::string> lines = run(60);
    ASSERT_EQ(lines.size(), 1u);
    const auto before = statsFields(lines[0]);
    EXPECT_EQ(before.at("objects"), static_cast<double>(eng::Ref::liveCount()));
    EXPECT_EQ(before.at("texture_bytes"), 4 * 4 * 4) << "one 4 x 4 picture cached";

    for (int i = 0; i < 5; ++i)
        scene_->addChild(eng::Node::create());
    assets_.writeSolidPng("big.png", 32, 16, qm_test::kBlue);
    ASSERT_NE(eng::TextureCache::instance()->addImage("big.png"), nullptr);
    lines = run(60);
    ASSERT_EQ(lines.size(), 1u);
    const auto after = statsFields(lines[0]);
    EXPECT_EQ(after.at("objects") - before.at("objects"), 6) << "five nodes and a texture";
    EXPECT_EQ(after.at("texture_bytes"), 4 * 4 * 4 + 32 * 16 * 4);
}

constexpr uint32_t kWhite = 0xffffffff;
constexpr uint32_t kInk = 0xffeb78ff;  // the overlay's letters, drawn opaque

TEST_F(FrameStatsTest, F3ShowsTheOverlayInTheCornerOverTheSceneAndHidesItAgain) {
    scene_->addChild(eng::LayerColor::create(eng::Color4B{255, 255, 255, 255}));
    eng::Renderer& r = *eng::Renderer::instance();
    SDL_Event f3{};
    f3.type = SDL_KEYDOWN;
    f3.key.keysym.sym = SDLK_F3;
    eng::SdlPlatform* platform = qm_test::HeadlessGL::platform();

    driver_.step(1);
    EXPECT_FALSE(eng::Director::instance()->isDisplayStats());
    EXPECT_EQ(r.pixelAt(2, 477), kWhite) << "no overlay before F3";

    platform->handleEvent(f3);
    EXPECT_TRUE(eng::Director::instance()->isDisplayStats());
    driver_.step(1);
    const uint32_t panel = r.pixelAt(2, 477);  // inside the margin, bottom-left
    EXPECT_LT(panel >> 24, 0x80u) << std::hex << "darkened by the panel: 0x" << panel;
    EXPECT_EQ(r.pixelAt(700, 100), kWhite) << "the rest of the scene is untouched";

    platform->handleEvent(f3);
    EXPECT_FALSE(eng::Director::instance()->isDisplayStats());
    driver_.step(1);
    EXPECT_EQ(r.pixelAt(2, 477), kWhite);
}

TEST_F(FrameStatsTest, EveryCharacterOfTheOverlayIsDrawn) {
    // Figures that put every digit into the text.
    eng::FrameStatsFigures f;
    f.fps = 1234.5;
    f.updateMs = 6.78;
    f.visitMs = 9.01;
    f.presentMs = 0.23;
    f.drawCalls = 456;
    f.quads = 7890;
    f.liveObjects = 12;
    f.textureBytes = 3 * 1024 * 1024 + 512 * 1024;
    const std::vector<std::string> lines = eng::StatsOverlay::lines(f);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "FPS 1234.5");
    EXPECT_EQ(lines.back(), "TEXTURES 3.5 MB");

    eng::Renderer& r = *eng::Renderer::instance();
    r.beginFrame();
    eng::StatsOverlay::draw(lines);
    r.endFrame();
    const std::vector<uint8_t> px = r.readPixels();  // rows from the top, 800 x 480
    auto inked = [&](int x0, int top, int w, int h) {
        for (int y = top; y < top + h; ++y) {
            for (int x = x0; x < x0 + w; ++x) {
                const uint8_t* p = &px[(static_cast<size_t>(y) * 800 + x) * 4];
                const uint32_t c =
                    (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
                if (c == kInk)
                    return true;
            }
        }
        return false;
    };
    // Cells of 4 x 6 font pixels at 2 units each, 4 units in from the panel's edges; the
    // design space is the surface here, one unit per pixel.
    const int cellW = 8, cellH = 12, margin = 4;
    const int panelTop = 480 - static_cast<int>(lines.size()) * cellH - 2 * margin;
    for (size_t row = 0; row < lines.size(); ++row) {
        for (size_t col = 0; col < lines[row].size(); ++col) {
            const int x = margin + static_cast<int>(col) * cellW;
            const int y = panelTop + margin + static_cast<int>(row) * cellH;
            const bool blank = lines[row][col] == ' ';
            EXPECT_EQ(inked(x, y, 6, 10), !blank)
                << "'" << lines[row][col] << "' of \"" << lines[row] << "\"";
        }
    }
}

}  // namespace
