// Hit effects on the game's generated atlases, driven on the virtual clock: each type's picture,
// what its layer sees, how long it lives, and that nothing is left alive after it ended.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/TX.h"
#include "engine/audio/AudioCallLog.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Ref.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/testing/TestDriver.h"
#include "game/GameState.h"
#include "game/Random.h"
#include "support/Expect.h"
#include "support/GameAtlases.h"

namespace {

// Each test starts with freshly loaded atlases, a recording audio engine and an empty scene that
// serves as the effects' layer. Time passes only through driver_->step, one tick being 1/60 s, so
// lifetimes can be checked to within a few ticks. Tests that end by comparing Ref::liveCount()
// with baseline_ must have let every effect leave the layer first.
class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string missing = qm_test::restartWithGameAtlases(); !missing.empty()) {
            QM_MISSING("QM_EXPECT_CONTENT", missing);
        }
        // A fatal failure here ends SetUp and keeps the test body from running on missing
        // pictures; TearDown still runs.
        ASSERT_FALSE(HasFailure()) << "the game's atlases did not load";
        auto recording = eng::AudioEngine::recording();
        // The log pointer is taken before the move because recording is empty afterwards. audio_
        // owns nothing: the log belongs to the engine handed to setInstance.
        audio_ = recording->callLog();
        eng::AudioEngine::setInstance(std::move(recording));
        MOUNT_SOUND = true;

        driver_ = std::make_unique<eng::TestDriver>();
        layer_ = eng::Scene::create();
        eng::Director::instance()->runWithScene(layer_);
        driver_->step(1);
        // Counted only after the scene has run for one tick, so that the scene and whatever
        // starting it creates belong to the baseline rather than to an effect.
        baseline_ = eng::Ref::liveCount();
    }
    void TearDown() override {
        driver_.reset();
        qm_test::restartWithoutGameAtlases();
    }

    // Whether the effect is still a child of the layer (only valid while it may be alive: the
    // layer holds the only reference).
    bool onLayer(const TX* effect) const {
        // Only addresses are compared and the effect is never dereferenced, so a test can ask
        // about one that may have just removed itself.
        for (const eng::Node* child : layer_->children()) {
            if (child == effect) {
                return true;
            }
        }
        return false;
    }
    static eng::SpriteFrame* frame(const std::string& name) {
        return eng::SpriteFrameCache::instance()->spriteFrameByName(name);
    }

    std::unique_ptr<eng::TestDriver> driver_;
    eng::Scene* layer_ = nullptr;
    eng::AudioCallLog* audio_ = nullptr;
    long baseline_ = 0;
};

TEST_F(EffectsTest, EachTypeShowsItsPictureAndLivesItsTime) {
    constexpr int kStays = -1;
    // The two tick counts bracket the computed end. The banner's 1.27 s are 76.2 ticks, so it must
    // be there at 75 and gone at 78; the medal's 2.77 s are 166.2 ticks, between 165 and 168.
    const struct {
        int type;
        // Its meaning depends on the type: for blood 1.1 is the sprite's scale, while for the
        // medal 3.0 selects medal_3.png and the scale starts at 5 regardless.
        float value;
        const char* picture;  // shown first
        float scale;          // right after creation
        eng::Point anchor;
        int aliveAfter;  // ticks (1/60 s) after which it is still on its layer
        int goneAfter;   // ticks after which it has left (kStays: it does not)
    } cases[] = {
        // Blood: 5 frames of 0.07 s = 0.35 s = 21 ticks; a miss: 3 x 0.08 s = 0.24 s.
        {kTxBlood, 1.1f, "b_1.png", 1.1f, {0.5f, 0.5f}, 20, 22},
        {kTxMiss, 0.8f, "a_1.png", 0.8f, {0.5f, 0.5f}, 14, 16},
        // Banner: 0.07 + 0.7 + 0.5 s = 1.27 s; medal: 0.07 + 2 + 0.7 s; warning: 1 + 0.5 s.
        {kTxHeadShot, 1.0f, "headhit.png", 3.0f, {0.5f, 0.5f}, 75, 78},
        {kTxMedal, 3.0f, "medal_3.png", 5.0f, {0.5f, 0.5f}, 165, 168},
        {kTxNoAmmo, 1.0f, "no_zd.png", 1.0f, {0.5f, 0.5f}, 88, 92},
        {kTxRoundIcon, 0.6f, "bullet_1.png", 0.6f, {0.0f, 0.0f}, 300, kStays},
        {kTxNoMoney, 1.0f, "no_money.png", 1.0f, {0.5f, 0.5f}, 200, kStays},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        const eng::Point at(321.0f, 123.0f);
        TX* effect = TX::TX_creatTx(c.type, at, c.value);
        ASSERT_NE(effect, nullptr);
        layer_->addChild(effect);
        ASSERT_NE(effect->sprite(), nullptr);
        // The node stays at the layer's origin and only its sprite takes the given point, so
        // sprite positions read directly as layer coordinates.
        EXPECT_EQ(effect->position(), eng::Point(0, 0));
        EXPECT_EQ(effect->sprite()->position(), at);
        EXPECT_TRUE(effect->sprite()->isFrameDisplayed(frame(c.picture)));
        EXPECT_FLOAT_EQ(effect->sprite()->scale(), c.scale);
        EXPECT_EQ(effect->sprite()->anchorPoint(), c.anchor);

        driver_->step(c.aliveAfter);
        ASSERT_TRUE(onLayer(effect));
        if (c.goneAfter == kStays) {
            // These types never leave by themselves; without this removal they would stay in the
            // live count and fail this case and the ones after it.
            layer_->removeChild(effect);
        } else {
            // Only the difference is stepped, as aliveAfter ticks have already passed: for blood
            // 22 - 20 = 2.
            driver_->step(c.goneAfter - c.aliveAfter);
            EXPECT_FALSE(onLayer(effect));
        }
        driver_->step(1);
        EXPECT_EQ(eng::Ref::liveCount(), baseline_);
    }
}

TEST_F(EffectsTest, FrameAnimationsRunThroughTheirPictures) {
    // ticksToLast falls in the middle of the last picture's time. Blood changes every 4.2 ticks,
    // so its fifth frame spans ticks 16.8 to 21 and 19 is inside; the miss changes every 4.8, its
    // third spans 9.6 to 14.4 and 12 is inside.
    const struct {
        int type;
        const char* last;
        int ticksToLast;
    } cases[] = {{kTxBlood, "b_6.png", 19}, {kTxMiss, "a_4.png", 12}};
    for (const auto& c : cases) {
        TX* effect = TX::TX_creatTx(c.type, eng::Point(100, 100), 1.0f);
        layer_->addChild(effect);
        driver_->step(c.ticksToLast);
        ASSERT_TRUE(onLayer(effect));
        EXPECT_TRUE(effect->sprite()->isFrameDisplayed(frame(c.last))) << c.last;
        driver_->step(10);
        EXPECT_FALSE(onLayer(effect));
    }
}

TEST_F(EffectsTest, FadingEffectsAreFadedInAtFullSizeMidway) {
    // Both moments lie in the hold between fading in and out: the banner holds from tick 4.2 to
    // 46.2, the medal from 4.2 to 124.2. By then the starting scales of 3 and 5 must have shrunk
    // to 1.
    const struct {
        int type;
        float value;
        int ticks;
    } cases[] = {{kTxHeadShot, 1.0f, 30}, {kTxMedal, 2.0f, 60}};
    for (const auto& c : cases) {
        TX* effect = TX::TX_creatTx(c.type, eng::Point(400, 300), c.value);
        layer_->addChild(effect);
        driver_->step(c.ticks);
        EXPECT_EQ(effect->sprite()->opacity(), 255);
        EXPECT_FLOAT_EQ(effect->sprite()->scale(), 1.0f);
        layer_->removeChild(effect);
    }
}

TEST_F(EffectsTest, CartridgeCaseRisesPeaksAndLeavesBelowTheScreen) {
    seedRandom(99);
    [[maybe_unused]] const long firstDraw = nextRandom();
    const long secondDraw = nextRandom();
    // Reseeding replays the sequence, so if the effect draws exactly once, the next draw at the
    // end equals secondDraw. No draw would give firstDraw, two would give the third number.
    seedRandom(99);  // the case's cue takes firstDraw

    const eng::Point start(600.0f, 200.0f);
    TX* effect = TX::TX_creatTx(kTxCartridge, start, 1.0f);
    layer_->addChild(effect);
    EXPECT_TRUE(effect->sprite()->isFrameDisplayed(frame("bullet_0.png")));
    EXPECT_FLOAT_EQ(effect->vy(), 15.0f);

    float lastY = start.y;
    float peakY = start.y;
    int peakFrame = 0;
    int frames = 0;
    float lastVy = effect->vy();
    // At the top of each pass, frames ticks have run. Position and speed are saved before stepping
    // because the effect may be gone afterwards; the limit of 200 keeps a case that never falls
    // from hanging the test.
    while (onLayer(effect) && frames < 200) {
        lastY = effect->sprite()->position().y;
        lastVy = effect->vy();
        if (lastY > peakY) {
            peakY = lastY;
            peakFrame = frames;
        }
        EXPECT_FLOAT_EQ(effect->sprite()->position().x,
                        start.x - 3.0f * static_cast<float>(frames));
        EXPECT_FLOAT_EQ(effect->sprite()->rotation(), -16.0f * static_cast<float>(frames));
        driver_->step(1);
        ++frames;
    }
    ASSERT_LT(frames, 200) << "the case never left";
    // With 0.8 taken off the speed before each move, frame 18 still rises by 15 - 14.4 = 0.6 and
    // frame 19 sinks by 0.2. The peak is then 133.2 above the start.
    EXPECT_GE(peakFrame, 18);
    EXPECT_LE(peakFrame, 20);
    EXPECT_GT(peakY, start.y + 100.0f);
    // It left on the first frame that took it below y -50, not before.
    EXPECT_GE(lastY, -50.0f);
    // The final position can't be read from a removed effect, so it is worked out from the last
    // values seen.
    EXPECT_LT(lastY + lastVy - 0.8f, -50.0f);
    // Its cue drew one random number and made no sound.
    EXPECT_EQ(nextRandom(), secondDraw);
    EXPECT_TRUE(audio_->playedEffects().empty());
    driver_->step(1);
    EXPECT_EQ(eng::Ref::liveCount(), baseline_);
}

TEST_F(EffectsTest, RepeatedEffectsDoNotPileUpOnTheLayer) {
    for (int round = 0; round < 3; ++round) {
        for (int type : {kTxBlood, kTxMiss, kTxHeadShot, kTxNoAmmo, kTxMedal, kTxCartridge}) {
            layer_->addChild(TX::TX_creatTx(type, eng::Point(400, 240), 1.0f));
        }
        driver_->step(10);
    }
    EXPECT_GT(layer_->childrenCount(), 0u);
    // 180 ticks outlast the longest of these lives, the medal's 166.2. The types that stay until
    // removed are left out of the list above for this reason.
    driver_->step(60 * 3);
    EXPECT_EQ(layer_->childrenCount(), 0u);
    EXPECT_EQ(eng::Ref::liveCount(), baseline_);
}

TEST_F(EffectsTest, TypeWithoutAnEffectIsAnEmptyNode) {
    for (int type : {3, 5, 6, 8, 9, 13, -1}) {
        TX* effect = TX::TX_creatTx(type, eng::Point(10, 10), 1.0f);
        ASSERT_NE(effect, nullptr) << type;
        EXPECT_EQ(effect->sprite(), nullptr);
        EXPECT_EQ(effect->childrenCount(), 0u);
        EXPECT_EQ(effect->numberOfRunningActions(), 0u);
    }
    // None of these nodes was given a parent, so one tick must be enough to release them all.
    driver_->step(1);
    EXPECT_EQ(eng::Ref::liveCount(), baseline_);
}

// A plain TEST without the fixture: txPlacement is asked by type number alone, and no effect is
// created. kTxNoMoney has a picture yet gets TxLayer::None, the same answer as type 3, which has
// no effect at all.
TEST(EffectPlacement, EachTypeNamesItsLayerDepthAndTag) {
    const struct {
        int type;
        TxLayer layer;
        int z;
        int tag;
    } cases[] = {
        {kTxBlood, TxLayer::Battlefield, 0, eng::kTagInvalid},
        {kTxMiss, TxLayer::Battlefield, 0, eng::kTagInvalid},
        {kTxCartridge, TxLayer::Scope, 0, eng::kTagInvalid},
        {kTxRoundIcon, TxLayer::Scope, 20, 50},
        {kTxNoAmmo, TxLayer::Scope, 600, eng::kTagInvalid},
        {kTxHeadShot, TxLayer::Hud, 0, eng::kTagInvalid},
        {kTxMedal, TxLayer::Hud, 0, eng::kTagInvalid},
        {kTxNoMoney, TxLayer::None, 0, eng::kTagInvalid},
        {3, TxLayer::None, 0, eng::kTagInvalid},
    };
    for (const auto& c : cases) {
        const TxPlacement p = txPlacement(c.type);
        EXPECT_EQ(p.layer, c.layer) << c.type;
        EXPECT_EQ(p.zOrder, c.z) << c.type;
        EXPECT_EQ(p.tag, c.tag) << c.type;
    }
}

}  // namespace
