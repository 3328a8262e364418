// Actions: exact end states, timing in ticks, composition, and actions that end their node.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/base/Log.h"
#include "support/CoreFixture.h"

using namespace eng;
using coretest::CoreTest;

namespace {

using CoreActions = CoreTest;

// A node with opacity, as sprites have.
class Tinted : public Node, public ColorAndOpacity {
public:
    // The new node goes straight to the autorelease pool, so callers hold a borrowed pointer that
    // outlives a drain only if something else, such as a parent, has retained the node.
    static Tinted* create() { return autoreleased(new Tinted); }
};

// An action is stored as a factory because each case runs on a freshly restarted engine, so it has
// to be built inside the loop, after startScene().
struct EndCase {
    const char* name;
    std::function<Action*()> make;
    // This is the duration times 60, so 0.2 s gives 12; a composite counts its whole run, so three
    // repeats of 0.1 s give 18.
    int ticks;  // ticks until done at 60 per second
    std::function<void(const Tinted*)> check;
};

TEST_F(CoreActions, EachActionEndsExactlyAtItsTargetOnTheLastTick) {
    const std::vector<EndCase> cases = {
        {"scale to 3.4", [] { return ScaleTo::create(0.2f, 3.4f); }, 12,
         [](const Tinted* n) {
             // Exact equality is deliberate: interpolating from 0.8 could land a rounding bit
             // beside 3.4f, and the last tick has to leave the target itself.
             EXPECT_EQ(n->scale(), 3.4f);
             EXPECT_EQ(n->scaleY(), 3.4f);
         }},
        {"move to",
         [] {
             // The check repeats this float expression, so both sides round alike.
             return MoveTo::create(0.2f, {400 - 3.4f * 123, 240 - 3.4f * 77});
         },
         12,
         [](const Tinted* n) {
             EXPECT_EQ(n->position(), Point(400 - 3.4f * 123, 240 - 3.4f * 77));
         }},
        {"move by",
         [] {
             // The offset counts from the start position (10, 20), so the node ends at (-390,
             // 27.25).
             return MoveBy::create(0.5f, {-400, 7.25f});
         },
         30, [](const Tinted* n) { EXPECT_EQ(n->position(), Point(10 - 400, 20 + 7.25f)); }},
        {"rotate to the short way", [] { return RotateTo::create(0.3f, 350); }, 18,
         [](const Tinted* n) { EXPECT_EQ(n->rotation(), 350.0f); }},
        {"rotate by", [] { return RotateBy::create(1.0f, 720); }, 60,
         [](const Tinted* n) { EXPECT_EQ(n->rotation(), 30.0f + 720.0f); }},
        {"fade out", [] { return FadeOut::create(0.4f); }, 24,
         [](const Tinted* n) { EXPECT_EQ(n->opacity(), 0); }},
        {"blink restores visibility", [] { return Blink::create(0.5f, 3); }, 30,
         [](const Tinted* n) { EXPECT_TRUE(n->isVisible()); }},
        {"ease sine in",
         [] {
             // The easing wrapper takes its length from the inner move, 0.25 s or 15 ticks, and
             // still has to end exactly on the target despite the sine curve.
             return EaseSineIn::create(MoveTo::create(0.25f, {5, 5}));
         },
         15, [](const Tinted* n) { EXPECT_EQ(n->position(), Point(5, 5)); }},
        {"spawn",
         [] { return Spawn::create(ScaleTo::create(0.1f, 2.0f), FadeTo::create(0.2f, 9)); }, 12,
         [](const Tinted* n) {
             // A spawn lasts as long as its longest child. The scale is done at tick 6 and has to
             // hold its value until the fade ends at tick 12.
             EXPECT_EQ(n->scale(), 2.0f);
             EXPECT_EQ(n->opacity(), 9);
         }},
        {"repeat", [] { return Repeat::create(RotateBy::create(0.1f, 10), 3); }, 18,
         [](const Tinted* n) { EXPECT_FLOAT_EQ(n->rotation(), 60.0f); }},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene* scene = startScene();
        Tinted* node = Tinted::create();
        // Non-default start values tell relative actions from absolute ones: rotating by 720 from
        // 30 has to read 750, unwrapped, while rotating to 350 reads 350 although the short way
        // runs down through zero.
        node->setPosition(10, 20);
        node->setScale(0.8f);
        node->setRotation(30);
        scene->addChild(node);
        node->runAction(c.make());
        // Stopping one tick short brackets the end from both sides: a 12-tick action has to be
        // alive after 11 steps and gone after the 12th.
        driver.step(c.ticks - 1);
        EXPECT_EQ(node->numberOfRunningActions(), 1u) << "still running one tick early";
        driver.step();
        EXPECT_EQ(node->numberOfRunningActions(), 0u);
        // The node belongs to the engine about to be restarted, so its state is read first.
        c.check(node);
        eng::testing::restartEngine();
    }
}

TEST_F(CoreActions, SequenceOfMoveDelayAndCallRunsInOrderAtTheRightTicks) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    int calledAtTick = -1;
    Node* calledWith = nullptr;
    // The callback captures this variable by reference and the loop below counts with it, so the
    // callback records the step during which it ran.
    int tick = 0;
    node->runAction(Sequence::create(MoveBy::create(0.1f, {60, 0}), DelayTime::create(0.2f),
                                     CallFuncN::create([&](Node* n) {
                                         calledAtTick = tick;
                                         calledWith = n;
                                     }),
                                     nullptr));
    float xAfter3 = 0;
    // Two ticks beyond the expected 18 are run so that a late or repeated call would show up as a
    // different calledAtTick.
    for (tick = 1; tick <= 20; ++tick) {
        driver.step();
        // Tick 3 is half of the 6-tick move, so x should be half of 60.
        if (tick == 3)
            xAfter3 = node->position().x;
    }
    EXPECT_NEAR(xAfter3, 30.0f, 1e-3f);
    EXPECT_EQ(node->position(), Point(60, 0));
    EXPECT_EQ(calledAtTick, 18);  // 6 ticks moving, 12 waiting
    EXPECT_EQ(calledWith, node);
}

TEST_F(CoreActions, EaseSineInStartsSlowly) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    node->runAction(EaseSineIn::create(MoveTo::create(1.0f, {100, 0})));
    driver.step(30);
    // At half time the curve gives 1 - cos(pi/4), about 0.293, so x is near 29.3 where a linear
    // move would be at 50.
    EXPECT_NEAR(node->position().x, 100.0f * (1.0f - std::cos(0.5f * 3.14159265f / 2)), 1e-2f);
}

TEST_F(CoreActions, RepeatForeverCarriesOverflowAndStopsOnlyWhenStopped) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    Action* spin = node->runAction(RepeatForever::create(RotateBy::create(0.25f, 90)));
    spin->setTag(7);
    // One quarter turn takes 15 ticks, so 607 ticks make 40 full rounds (3600 degrees) plus 7/15
    // of 90, or 42 degrees. Time lost between rounds would leave the angle short.
    driver.step(60 * 10 + 7);  // 40 whole turns and 7 ticks of the next quarter
    EXPECT_NEAR(node->rotation(), 3600.0f + 90.0f * 7 / 15, 1e-2f);
    EXPECT_EQ(node->getActionByTag(7), spin);
    node->stopActionByTag(7);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST_F(CoreActions, ACallbackMayRemoveItsOwnNodeMidSequence) {
    Scene* scene = startScene();
    Node* node = Node::create();
    scene->addChild(node);
    bool ranAfter = false;
    // The delay ends after 3 ticks. Both remaining actions are instant, so the sequence has to
    // notice the removal before it moves on to the callback.
    node->runAction(Sequence::create(DelayTime::create(0.05f), RemoveSelf::create(),
                                     CallFunc::create([&] { ranAfter = true; }), nullptr));
    // Draining first drops the pool's references, so a lower live count afterwards can only come
    // from the removal and not from a pending drain.
    AutoreleasePool::instance()->drain();
    const long alive = Ref::liveCount();
    driver.step(10);
    // From here on the checks go through the scene and the counters, never through node, which
    // should be freed by now.
    EXPECT_EQ(scene->childrenCount(), 0u);
    EXPECT_FALSE(ranAfter) << "cleanup stops the rest of the sequence";
    EXPECT_LT(Ref::liveCount(), alive) << "node and actions are freed";
}

TEST_F(CoreActions, MisusedActionsGetAClearResult) {
    Scene* scene = startScene();
    Tinted* a = Tinted::create();
    Node* plain = Node::create();
    scene->addChild(a);
    scene->addChild(plain);
    // Only the increase is compared, so warnings raised earlier don't matter.
    const int warnings = misuseWarningCount();
    // The negative duration is clamped to zero, yet the action still applies its full offset on
    // the first step.
    ActionInterval* negative = MoveBy::create(-1.0f, {10, 0});
    EXPECT_EQ(negative->duration(), 0.0f);
    a->runAction(negative);
    Action* shared = ScaleTo::create(1.0f, 2.0f);
    a->runAction(shared);
    plain->runAction(shared);                // already running on a
    plain->runAction(FadeIn::create(0.1f));  // nothing to fade
    EXPECT_EQ(misuseWarningCount(), warnings + 3);
    driver.step();
    EXPECT_EQ(a->position(), Point(10, 0)) << "a negative duration ends at once";
    // The one action left is the fade: the shared scale was refused, whereas fading a node without
    // opacity only warns and still runs.
    EXPECT_EQ(plain->numberOfRunningActions(), 1u);
    // The fade lasts 6 ticks and has already had one, so six more are enough to finish it.
    driver.step(6);
    EXPECT_EQ(plain->numberOfRunningActions(), 0u);
}

}  // namespace
