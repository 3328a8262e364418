// Playback of a sprite: choosing actions, stepping on the millisecond clock (also through the
// scheduler on the virtual clock), playing once, transforms and collision rectangles.
#include <gtest/gtest.h>

#include <climits>

#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestDriver.h"
#include "helpers/SpxAssets.h"

using namespace spx_test;

namespace {

class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        assets_.put("s.sprite", smallFile());
        data_ = assets_.load("s.sprite");
        ASSERT_EQ(data_->name, "s.sprite");
        sprite_ = make(data_);
        ASSERT_NE(sprite_.get(), nullptr);
    }
    static eng::RefPtr<SPX_Sprite> make(SPX_Data* data) {
        return eng::createAutoreleasedWith<SPX_Sprite>(&SPX_Sprite::InitSprite, data);
    }
    // Steps taken for a sequence of update times.
    std::vector<int> positions(std::initializer_list<unsigned> times) {
        std::vector<int> out;
        for (unsigned t : times) {
            sprite_->Update(t);
            out.push_back(sprite_->GetSequenceIndex());
        }
        return out;
    }

    SpxAssets assets_;
    eng::RefPtr<SPX_Data> data_;
    eng::RefPtr<SPX_Sprite> sprite_;
};

TEST_F(Playback, InitialisationNeedsAPictureAndAPlayableFirstAction) {
    EXPECT_EQ(data_->referenceCount(), 2u);  // this test and the sprite
    EXPECT_EQ(sprite_->GetActionCount(), 3);
    EXPECT_EQ(sprite_->GetSequenceFrameIndex(), 0);
    EXPECT_EQ(sprite_->contentSize(), eng::Size(10, 20));
    EXPECT_STREQ(sprite_->GetActionName(2), "die");
    EXPECT_EQ(sprite_->GetActionName(3), nullptr);
    EXPECT_EQ(sprite_->GetActionName(-1), nullptr);

    EXPECT_FALSE(make(nullptr));
    const struct {
        const char* what;
        void (*change)(File&);
    } refused[] = {
        {"no bitmap",
         [](File& f) {
             f.bitmaps.clear();
             f.tileSets.clear();
             for (Frame& fr : f.frames) {
                 fr.elements.clear();
             }
         }},
        {"no action", [](File& f) { f.actions.clear(); }},
        {"first action without steps", [](File& f) { f.actions[0].steps.clear(); }},
    };
    for (const auto& c : refused) {
        File f = smallFile();
        c.change(f);
        assets_.put("bad.sprite", f);
        eng::RefPtr<SPX_Data> bad = assets_.load("bad.sprite");
        ASSERT_EQ(bad->name, "bad.sprite") << c.what;
        EXPECT_FALSE(make(bad)) << c.what;
        EXPECT_EQ(bad->referenceCount(), 1u) << c.what;
    }
}

TEST_F(Playback, ChoosingActions) {
    sprite_->SetAction(2, true);
    EXPECT_EQ(sprite_->actionIndex, 2);
    EXPECT_EQ(sprite_->contentSize(), eng::Size(30, 20));  // frame 2
    sprite_->SetAction(5);
    sprite_->SetAction(-1, true);
    EXPECT_EQ(sprite_->actionIndex, 2);
    EXPECT_EQ(sprite_->contentSize(), eng::Size(30, 20));

    // Choosing the current action keeps its place, timing and play-once mode.
    sprite_->SetDelay(10);
    sprite_->Update(1000);
    sprite_->Update(1010);
    EXPECT_EQ(sprite_->GetSequenceIndex(), 1);
    sprite_->setOnlyPlay();
    sprite_->SetAction(2);
    sprite_->SetAction("die");
    EXPECT_EQ(sprite_->GetSequenceIndex(), 1);
    EXPECT_TRUE(sprite_->onlyPlay);
    EXPECT_FALSE(sprite_->restartTiming);
    EXPECT_EQ(sprite_->contentSize(), eng::Size(10, 20));  // frame 0 is showing now
    sprite_->SetAction(2, true);
    EXPECT_EQ(sprite_->GetSequenceIndex(), 0);
    EXPECT_FALSE(sprite_->onlyPlay);
    EXPECT_TRUE(sprite_->restartTiming);

    sprite_->SetAction("fire");
    EXPECT_EQ(sprite_->actionIndex, 1);
    EXPECT_EQ(sprite_->contentSize(), eng::Size(20, 20));
    sprite_->SetAction("none");
    EXPECT_EQ(sprite_->actionIndex, 1);
}

TEST_F(Playback, SteppingWaitsForTheDelayAndNeverCatchesUp) {
    sprite_->SetDelay(80);
    // The first update only starts the clock; each step then needs 80 ms since the last.
    EXPECT_EQ(positions({5000, 5079, 5080, 5159, 5160, 9000, 9001}),
              (std::vector<int>{0, 0, 1, 1, 2, 0, 0}));
    EXPECT_TRUE(sprite_->IsPlayEnd());  // the wrap to 0
    sprite_->Update(9080);
    EXPECT_FALSE(sprite_->IsPlayEnd());

    // Own step delays add to the sprite's: "die" waits 80 then 110 ms.
    sprite_->SetAction(2);
    EXPECT_EQ(sprite_->GetSequenceFrameDelay(), 80u);
    EXPECT_EQ(positions({100, 180, 289, 290}), (std::vector<int>{0, 1, 1, 0}));
}

TEST_F(Playback, AClockThatWrapsStillAdvances) {
    sprite_->SetDelay(80);
    EXPECT_EQ(positions({UINT_MAX - 40, UINT_MAX, 38, 39, 118, 119}),
              (std::vector<int>{0, 0, 0, 1, 1, 2}));
}

TEST_F(Playback, LoopAndPlayOnce) {
    // Three steps looping: after three advances back at 0 with the end flagged; the fourth
    // advance clears it.
    sprite_->NextFrame();
    sprite_->NextFrame();
    EXPECT_FALSE(sprite_->IsPlayEnd());
    sprite_->NextFrame();
    EXPECT_EQ(sprite_->GetSequenceIndex(), 0);
    EXPECT_TRUE(sprite_->IsPlayEnd());
    sprite_->NextFrame();
    EXPECT_EQ(sprite_->GetSequenceIndex(), 1);
    EXPECT_FALSE(sprite_->IsPlayEnd());

    // Once: the last step holds and the end stays flagged.
    sprite_->setOnlyPlay();
    sprite_->NextFrame();
    sprite_->NextFrame();
    sprite_->NextFrame();
    EXPECT_EQ(sprite_->GetSequenceIndex(), 2);
    EXPECT_TRUE(sprite_->IsPlayEnd());

    // A one-step action reports the end after every elapsed delay, looping or once.
    sprite_->SetAction(1);  // "fire": one step of 50 ms
    EXPECT_EQ(positions({0, 49}), (std::vector<int>{0, 0}));
    EXPECT_FALSE(sprite_->IsPlayEnd());
    sprite_->Update(50);
    EXPECT_TRUE(sprite_->IsPlayEnd());
    sprite_->setOnlyPlay();
    for (unsigned t : {100u, 150u, 200u}) {
        sprite_->Update(t);
        EXPECT_TRUE(sprite_->IsPlayEnd());
        EXPECT_EQ(sprite_->GetSequenceIndex(), 0);
    }

    sprite_->SetAction(0);
    EXPECT_FALSE(sprite_->IsPlayEnd());
    sprite_->PrevFrame();
    EXPECT_EQ(sprite_->GetSequenceIndex(), 2);
    sprite_->PrevFrame();
    EXPECT_EQ(sprite_->GetSequenceIndex(), 1);
    sprite_->SetSequenceIndex(3);
    sprite_->SetSequenceIndex(-1);
    EXPECT_EQ(sprite_->GetSequenceIndex(), 1);
    sprite_->SetSequenceIndex(0);
    EXPECT_EQ(sprite_->GetSequenceIndex(), 0);
}

TEST_F(Playback, AnActionWithoutStepsStaysPut) {
    File f = smallFile();
    f.actions[1].steps.clear();
    assets_.put("gap.sprite", f);
    eng::RefPtr<SPX_Data> data = assets_.load("gap.sprite");
    eng::RefPtr<SPX_Sprite> s = make(data);
    ASSERT_TRUE(s);
    s->SetAction(1);
    EXPECT_EQ(s->actionIndex, 1);
    EXPECT_EQ(s->contentSize(), eng::Size(10, 20));  // nothing to measure: unchanged
    for (unsigned t : {0u, 1000u, 5000u}) {
        s->Update(t);
    }
    s->NextFrame();
    s->PrevFrame();
    EXPECT_EQ(s->GetSequenceIndex(), 0);
    EXPECT_FALSE(s->IsPlayEnd());
    EXPECT_EQ(s->GetSequenceFrameIndex(), -1);
    EXPECT_EQ(s->GetFrameCollideCount(), 0);
    EXPECT_EQ(s->GetFrameCollideFromIndex(0), eng::Rect());
}

TEST_F(Playback, TransformCodes) {
    sprite_->SetTransform(5);
    sprite_->SetTransform(9);
    sprite_->SetTransform(-1);
    EXPECT_EQ(sprite_->GetTransform(), 5);
    EXPECT_EQ(sprite_->MirrorHorizontal(), 0);
    EXPECT_EQ(sprite_->GetTransform(), 4);
    sprite_->MirrorHorizontal();
    EXPECT_EQ(sprite_->GetTransform(), 5);
    sprite_->MirrorVertical();
    EXPECT_EQ(sprite_->GetTransform(), 7);
    sprite_->Rotate90Clockwise();
    EXPECT_EQ(sprite_->GetTransform(), 1);
    sprite_->Rotate90Anticlockwise();
    EXPECT_EQ(sprite_->GetTransform(), 7);
}

TEST_F(Playback, CollisionRectanglesInParentSpace) {
    // Frame 1's box has corners (-11, -40, 10, 0): x = -11, y = 0, w = 21, h = 40.
    sprite_->SetSequenceIndex(1);
    sprite_->setPosition(100, 50);
    sprite_->setAnchorPoint(eng::Point(0.5f, 0.5f));  // not taken into account
    sprite_->setRotation(30);                         // nor is this
    struct Case {
        int transform;
        float sx, sy;
        eng::Rect expected;
    };
    const Case cases[] = {
        {0, 1, 1, {89, 50, 21, 40}},     // x 89..110, y 50..90 (y up)
        {0, 2, 0.5f, {78, 50, 42, 20}},  // scaled about the position
        {2, 1, 1, {90, 50, 21, 40}},     // mirrored: x = -x - w
        {2, 0.5f, 0.5f, {95, 50, 10.5f, 20}}, {1, 1, 1, {89, 50, 21, 40}},  // y = -y (y is 0 here)
        {4, 1, 1, {100, 61, 40, 21}},                                       // axes exchanged
        {6, 1, 1, {100, 60, 40, 21}},  // bits 2 and 4: x = -x - w, then exchanged
        {7, 1, 2, {100, 70, 40, 42}},  // scaled after the exchange
    };
    for (const Case& c : cases) {
        sprite_->SetTransform(c.transform);
        sprite_->setScaleX(c.sx);
        sprite_->setScaleY(c.sy);
        const eng::Rect got = sprite_->GetFrameCollideFromIndex(0);
        EXPECT_FLOAT_EQ(got.origin.x, c.expected.origin.x) << "transform " << c.transform;
        EXPECT_FLOAT_EQ(got.origin.y, c.expected.origin.y) << "transform " << c.transform;
        EXPECT_FLOAT_EQ(got.size.width, c.expected.size.width) << "transform " << c.transform;
        EXPECT_FLOAT_EQ(got.size.height, c.expected.size.height) << "transform " << c.transform;
    }
    EXPECT_EQ(sprite_->GetFrameCollideCount(), 1);
    EXPECT_EQ(sprite_->GetFrameCollideFromIndex(-1), eng::Rect());
    EXPECT_EQ(sprite_->GetFrameCollideFromIndex(1), eng::Rect());

    // A box away from the origin shows the y flip: corners (2, -30, 6, -10) at scale 1.
    File f = smallFile();
    f.frames[0].boxes = {{2, -30, 6, -10}};
    assets_.put("box.sprite", f);
    eng::RefPtr<SPX_Data> data = assets_.load("box.sprite");
    eng::RefPtr<SPX_Sprite> s = make(data);
    s->setPosition(100, 50);
    EXPECT_EQ(s->GetFrameCollideFromIndex(0), eng::Rect(102, 60, 4, 20));  // y 60..80
    s->SetTransform(1);
    EXPECT_EQ(s->GetFrameCollideFromIndex(0), eng::Rect(102, 40, 4, 20));
}

TEST_F(Playback, TheSceneDrivesItOnTheVirtualClock) {
    eng::TestDriver driver;  // virtual clock
    eng::Clock::instance()->setMilliseconds(1'000'000);
    eng::Scene* scene = eng::Scene::create();
    eng::Director::instance()->runWithScene(scene);
    driver.step(1);
    sprite_->SetDelay(80);
    scene->addChild(sprite_);
    EXPECT_TRUE(sprite_->isScheduled(&SPX_Sprite::updateSpx));
    // At 60 ticks per second each step shows for the first tick at least 80 ms on: 5 ticks.
    std::vector<int> seen;
    for (int tick = 0; tick < 16; ++tick) {
        driver.step(1);
        seen.push_back(sprite_->GetSequenceIndex());
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 0}));
    sprite_->removeFromParent();
    driver.step(10);
    EXPECT_EQ(sprite_->GetSequenceIndex(), 0);
    eng::Director::instance()->resetForTests();
}

}  // namespace
