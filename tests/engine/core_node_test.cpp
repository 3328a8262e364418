// Scene graph: drawing order, misuse, transforms and space conversion, life cycle.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/CoreFixture.h"

using namespace eng;
using coretest::CoreTest;
using coretest::LoggingNode;

namespace {

using CoreNode = CoreTest;

TEST_F(CoreNode, ChildrenDrawByZOrderThenArrivalAroundTheirParent) {
    Scene* scene = startScene();
    LoggingNode* parent = LoggingNode::create(&log, "P");
    scene->addChild(parent);
    parent->addChild(LoggingNode::create(&log, "a1"), 1);
    parent->addChild(LoggingNode::create(&log, "m"), -1);
    parent->addChild(LoggingNode::create(&log, "a2"), 1);
    parent->addChild(LoggingNode::create(&log, "z"), 0);
    LoggingNode* moved = LoggingNode::create(&log, "b");
    parent->addChild(moved, 5);
    // b arrived at z 5 and changes to 1 after a1 and a2 are there, so it draws behind them in
    // order, not by when it was first added.
    moved->setZOrder(1);  // becomes the last arrival at z 1
    LoggingNode* hidden = LoggingNode::create(&log, "h");
    hidden->addChild(LoggingNode::create(&log, "hc"));
    // Hiding a node hides its subtree, so neither "h" nor "hc" may be logged.
    hidden->setVisible(false);
    parent->addChild(hidden, 2);

    log.clear();
    // Draws directly without a tick, so the log holds draw entries alone.
    Director::instance()->drawScene();
    // Negative z comes before the parent's own drawing, zero and above after it.
    EXPECT_EQ(log, (std::vector<std::string>{"m.draw", "P.draw", "z.draw", "a1.draw", "a2.draw",
                                             "b.draw"}));
}

TEST_F(CoreNode, MisuseIsRefusedWithAWarningAndLeavesTheTreeAlone) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* child = Node::create();
    a->addChild(child);
    const int warnings = misuseWarningCount();

    b->addChild(child);     // already has a parent
    b->removeChild(child);  // not b's child
    // a has no parent, so the check for an existing parent would let this through. It is refused
    // because a is an ancestor of child.
    child->addChild(a);     // would make a cycle
    a->addChild(a);         // itself
    a->addChild(nullptr);
    a->removeChildByTag(42);  // no such tag

    // One warning for each of the six calls, so a refusal that warned twice or kept silent would
    // show.
    EXPECT_EQ(misuseWarningCount(), warnings + 6);
    EXPECT_EQ(child->parent(), a);
    EXPECT_EQ(a->childrenCount(), 1u);
    EXPECT_EQ(b->childrenCount(), 0u);
    EXPECT_EQ(child->childrenCount(), 0u);
}

TEST_F(CoreNode, TransformTurnsAndScalesAboutTheAnchor) {
    Node* parent = Node::create();
    parent->setPosition(100, 50);
    Node* node = Node::create();
    node->setContentSize({40, 20});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10, 10);
    node->setScale(2.0f);
    node->setRotation(90);  // clockwise
    parent->addChild(node);

    // The anchor sits at the position; the top-right corner is 20 x 10 from it, doubled,
    // then turned clockwise.
    const Point corner = node->convertToWorldSpace({40, 20});
    // The anchor is at (110, 60) in the world. The offset (20, 10) doubles to (40, 20), and a
    // clockwise quarter turn makes that (20, -40).
    EXPECT_NEAR(corner.x, 110 + 20, 1e-3f);
    EXPECT_NEAR(corner.y, 60 - 40, 1e-3f);
    const Point back = node->convertToNodeSpace(corner);
    EXPECT_NEAR(back.x, 40, 1e-3f);
    EXPECT_NEAR(back.y, 20, 1e-3f);
    // Measured from the anchor and not from the corner, so the anchor's own world position comes
    // back as zero.
    const Point ar = node->convertToNodeSpaceAR({110, 60});
    EXPECT_NEAR(ar.x, 0, 1e-3f);
    EXPECT_NEAR(ar.y, 0, 1e-3f);

    const Rect box = node->boundingBox();  // 80 x 40 turned upright: 40 wide, 80 tall
    // The box is in the parent's space, so the parent's (100, 50) plays no part: centre 10 less
    // half of 40 is -10.
    EXPECT_NEAR(box.minX(), -10, 1e-3f);
    EXPECT_NEAR(box.size.width, 40, 1e-3f);
    EXPECT_NEAR(box.size.height, 80, 1e-3f);
}

TEST_F(CoreNode, LayersArePlacedByTheirCornerButScaleAboutTheirAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->contentSize(), Size(800, 480));
    layer->setPosition(30, 40);
    // An ordinary node would be shifted by its anchor; a layer's corner lies exactly at its
    // position.
    EXPECT_EQ(layer->convertToWorldSpace({0, 0}), Point(30, 40));

    layer->setScale(2.0f);  // about the centre (400, 240)
    const Point p = layer->convertToWorldSpace({400, 240});
    // The centre does not move when the layer is scaled: 30 + 400 and 40 + 240, as before.
    EXPECT_NEAR(p.x, 430, 1e-3f);
    EXPECT_NEAR(p.y, 280, 1e-3f);

    layer->setContentSize({0, 0});  // the battlefield's trick: scale about the origin
    const Point q = layer->convertToWorldSpace({10, 10});
    // With no size the anchor falls on the corner, so scaling starts there: 30 + 2 x 10 and 40 + 2
    // x 10.
    EXPECT_NEAR(q.x, 50, 1e-3f);
    EXPECT_NEAR(q.y, 60, 1e-3f);
}

TEST_F(CoreNode, EnterAndExitReachTheSubtreeAndGateItsSchedules) {
    Scene* scene = startScene();
    LoggingNode* parent = LoggingNode::create(&log, "P");
    parent->retain();  // outlives the pool drains while it is out of the scene
    LoggingNode* child = LoggingNode::create(&log, "C");
    parent->addChild(child);
    // Scheduled before the node is in a scene. The schedule exists but stays paused until the node
    // enters.
    child->scheduleUpdate();
    driver.step();
    EXPECT_TRUE(log.empty()) << "a node outside the running scene does not update";

    scene->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    driver.step();
    EXPECT_EQ(logWithout(".draw"), (std::vector<std::string>{"P.enter", "C.enter", "C.update"}));

    log.clear();
    parent->removeFromParentAndCleanup(false);  // kept, schedules only paused
    driver.step(2);
    // Two ticks pass with no "C.update" and no cleanup entry: the schedule is held back, not
    // dropped.
    EXPECT_EQ(logWithout(".draw"), (std::vector<std::string>{"P.exit", "C.exit"}));

    log.clear();
    scene->addChild(parent);
    driver.step();
    // The child updates again without a second scheduleUpdate(), which shows that its schedule
    // survived the removal.
    EXPECT_EQ(logWithout(".draw"), (std::vector<std::string>{"P.enter", "C.enter", "C.update"}));

    log.clear();
    parent->removeFromParentAndCleanup(true);
    driver.step();
    // The whole subtree exits before any of it is cleaned up, the parent first both times.
    EXPECT_EQ(logWithout(".draw"),
              (std::vector<std::string>{"P.exit", "C.exit", "P.cleanup", "C.cleanup"}));
    // Balances the retain() above. It comes last because the parent is what keeps the child alive.
    parent->release();
}

}  // namespace
