/*
 * Keeps a tree of nodes and carries life-cycle events, transforms and drawing down through it.
 * children_ stays sorted by z-order and holds a reference to each child, while parent_ is a plain
 * back pointer; both change together. Entering the running scene resumes a node's timers and
 * actions and leaving pauses them, whereas cleanup() removes them. Drawing starts at visit(),
 * which stores the world matrix before draw() can read it. The life-cycle walks use a retained
 * snapshot because callbacks may change the tree.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Scheduler.h"
#include "engine/runtime/Touch.h"

namespace eng {

namespace {

Scheduler* scheduler() {
    return Director::instance()->scheduler();
}
ActionManager* actions() {
    return Director::instance()->actionManager();
}

// A snapshot of the children, retained, so that callbacks may change the list while we walk it.
class ChildSnapshot {
public:
    explicit ChildSnapshot(const std::vector<Node*>& children) : nodes_(children) {
        for (Node* n : nodes_)
            n->retain();
    }
    ~ChildSnapshot() {
        for (Node* n : nodes_)
            n->release();
    }
    // A copy would hold the same pointers without retaining them, and both destructors would then
    // release them.
    ChildSnapshot(const ChildSnapshot&) = delete;
    ChildSnapshot& operator=(const ChildSnapshot&) = delete;
    const std::vector<Node*>& nodes() const { return nodes_; }

private:
    std::vector<Node*> nodes_;
};

}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A node only dies when nothing holds it: the scheduler and the action manager hold
    // references, so there is nothing left there; this is a safety net for odd call orders.
    Director* director = Director::instance();
    if (director->scheduler())
        director->scheduler()->unscheduleAllForTarget(this);
    for (Node* child : children_) {
        // A child that others still hold outlives this node, so its back pointer must be cleared
        // before the reference is given up.
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::setPosition(const Point& position) {
    position_ = position;
}

void Node::setAnchorPoint(const Point& anchor) {
    anchorPoint_ = anchor;
}

Point Node::anchorPointInPoints() const {
    // The anchor is a fraction of the size: (0.5, 0.5) of 100 x 40 is (50, 20). It is worked out
    // on each call, so it follows size changes.
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
}

void Node::setScale(float scale) {
    scaleX_ = scaleY_ = scale;
}

void Node::setScaleX(float scale) {
    scaleX_ = scale;
}

void Node::setScaleY(float scale) {
    scaleY_ = scale;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
}

void Node::ignoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
}

void Node::setVisible(bool visible) {
    visible_ = visible;
}

void Node::setZOrder(int z) {
    // A node in a tree must move within the parent's sorted list; without a parent the value just
    // waits for addChild(child) to use it.
    if (parent_) {
        parent_->reorderChild(this, z);
    } else {
        zOrder_ = z;
    }
}

// --- hierarchy ------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Null is passed on with a default z-order so that the three-argument version gives the
    // warning.
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : 0);
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        warnMisuse("addChild: null child ignored");
        return;
    }
    if (child == this) {
        warnMisuse("addChild: a node cannot be its own child");
        return;
    }
    if (child->parent_) {
        warnMisuse("addChild: the node already has a parent; remove it first");
        return;
    }
    // Walks up to the root. A loop in the parent chain would keep nodeToWorldTransform() from ever
    // ending.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            warnMisuse("addChild: a node cannot be added below itself");
            return;
        }
    }
    child->retain();
    child->tag_ = tag;
    child->parent_ = this;
    insertChild(child, zOrder);
    // The parent has already entered, so a late child gets both enter callbacks here, once it is
    // fully linked.
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int zOrder) {
    // After every sibling of the same or lower z-order: ties keep the order of arrival.
    child->zOrder_ = zOrder;
    // With z-orders 0, 0, 1 a new 0 goes to index 2, behind its equals and before the 1. The
    // search needs the list to be sorted already.
    auto pos = std::upper_bound(children_.begin(), children_.end(), zOrder,
                                [](int z, const Node* n) { return z < n->zOrder_; });
    children_.insert(pos, child);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (!child)
        return;
    if (child->parent_ != this) {
        warnMisuse("removeChild: the node is not a child of this node");
        return;
    }
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    // Keep the child alive through its exit callbacks even if they drop other references.
    child->retain();
    // The order matters: the exit callbacks and cleanup run while the child is still linked, so
    // they can reach its parent.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup)
        child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    // The callbacks may already have removed the child; testing again keeps the parent's reference
    // from being released twice.
    if (it != children_.end() && child->parent_ == this) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();  // the parent's reference
    }
    child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
    Node* child = getChildByTag(tag);
    if (!child) {
        warnMisuse("removeChildByTag: no child with tag " + std::to_string(tag));
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        // An earlier child's callbacks may have taken this one out, or moved it to another parent.
        if (child->parent_ == this)
            detachChild(child, cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent's reference may be the last one, so the node may be gone when this returns unless
    // the caller holds it.
    if (parent_)
        parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) {
        warnMisuse("reorderChild: the node is not a child of this node");
        return;
    }
    auto it = std::find(children_.begin(), children_.end(), child);
    // Taking it out and inserting it again moves the child behind siblings of equal z-order, even
    // if its own value is unchanged. Its references and running state are not touched.
    children_.erase(it);
    insertChild(child, zOrder);
}

Node* Node::getChildByTag(int tag) const {
    // With duplicate tags the first in drawing order wins.
    for (Node* child : children_) {
        if (child->tag_ == tag)
            return child;
    }
    return nullptr;
}

// --- life cycle -----------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added from one of their callbacks is entered by
    // addChild() itself.
    running_ = true;
    resumeSchedulerAndActions();
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        // Skips a child that a callback removed, or removed and added again, which has entered by
        // then.
        if (child->parent_ == this && !child->running_)
            child->onEnter();
    }
}

void Node::onEnterTransitionDidFinish() {
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this)
            child->onEnterTransitionDidFinish();
    }
}

void Node::onExitTransitionDidStart() {
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this)
            child->onExitTransitionDidStart();
    }
}

void Node::onExit() {
    // Timers and actions are only paused, so they carry on if the node enters again.
    pauseSchedulerAndActions();
    running_ = false;
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this && child->running_)
            child->onExit();
    }
}

void Node::cleanup() {
    // Covers the whole subtree, whether or not it is running, so a node removed with cleanup comes
    // back without its old actions and timers.
    stopAllActions();
    unscheduleAllSelectors();
    ChildSnapshot snapshot(children_);
    for (Node* child : snapshot.nodes()) {
        if (child->parent_ == this)
            child->cleanup();
    }
}

// --- space conversion -----------------------------------------------------------------------

Mat4 Node::nodeToParentTransform() const {
    const Point ap = anchorPointInPoints();
    // The anchor sits at the position, or the lower-left corner does when the anchor is ignored;
    // rotation and scale always turn about the anchor. Written out rather than multiplied:
    // translate(origin) * rotate * scale * translate(-anchor).
    const Point origin = ignoreAnchorPointForPosition_ ? position_ + ap : position_;
    float c = 1.0f;
    float s = 0.0f;
    if (rotation_ != 0.0f) {
        // Sine and cosine are computed again only when the angle differs from the cached one; an
        // unrotated node skips the cache altogether.
        if (rotation_ != cachedRotation_) {
            const double rad = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
            cachedCos_ = static_cast<float>(std::cos(rad));
            cachedSin_ = static_cast<float>(std::sin(rad));
            cachedRotation_ = rotation_;
        }
        c = cachedCos_;
        s = cachedSin_;
    }
    Mat4 t;
    // Clockwise with y up: x' = x cos + y sin, y' = -x sin + y cos.
    t.m[0] = c * scaleX_;
    // At 90 degrees c is 0 and s is 1, so the node's x axis points to (0, -1), straight down: a
    // clockwise turn.
    t.m[1] = -s * scaleX_;
    t.m[4] = s * scaleY_;
    t.m[5] = c * scaleY_;
    // Chosen so that the anchor maps exactly onto origin. A 100 x 40 node with a centred anchor at
    // (200, 100) and scale 2 gets 200 - 2 * 50 = 100 and 100 - 2 * 20 = 60, and so spans (100, 60)
    // to (300, 140).
    t.m[12] = origin.x - (t.m[0] * ap.x + t.m[4] * ap.y);
    t.m[13] = origin.y - (t.m[1] * ap.x + t.m[5] * ap.y);
    return t;
}

Mat4 Node::nodeToWorldTransform() const {
    Mat4 t = nodeToParentTransform();
    // Each ancestor multiplies from the left. This does not use worldTransform_, so the result is
    // current even if the node moved since the last visit or is hidden.
    for (const Node* p = parent_; p; p = p->parent_)
        t = p->nodeToParentTransform() * t;
    return t;
}

Point Node::convertToNodeSpace(const Point& worldPoint) const {
    return worldToNodeTransform().transformPoint(worldPoint);
}

Point Node::convertToWorldSpace(const Point& nodePoint) const {
    return nodeToWorldTransform().transformPoint(nodePoint);
}

Point Node::convertToNodeSpaceAR(const Point& worldPoint) const {
    // Measured from the anchor instead of the corner: in a 100 x 40 node with a centred anchor,
    // corner-based (50, 20) becomes (0, 0).
    return convertToNodeSpace(worldPoint) - anchorPointInPoints();
}

Point Node::convertToWorldSpaceAR(const Point& nodePoint) const {
    return convertToWorldSpace(nodePoint + anchorPointInPoints());
}

Point Node::convertTouchToNodeSpace(const Touch* touch) const {
    return convertToNodeSpace(touch->location());
}

Point Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    return convertToNodeSpaceAR(touch->location());
}

Rect Node::boundingBox() const {
    // Applies the node's own transform alone, so the box is in the parent's space and leaves out
    // the children.
    return nodeToParentTransform().transformRect(
        {0.0f, 0.0f, contentSize_.width, contentSize_.height});
}

// --- actions --------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (!action) {
        warnMisuse("runAction: null action ignored");
        return nullptr;
    }
    // An action given to a node outside the running scene starts paused, and onEnter() resumes it.
    // The timers below follow the same rule.
    actions()->addAction(action, this, !running_);
    return action;
}

void Node::stopAllActions() {
    actions()->removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (action)
        actions()->removeAction(action);
}

void Node::stopActionByTag(int tag) {
    actions()->removeActionByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return actions()->getActionByTag(tag, this);
}

std::size_t Node::numberOfRunningActions() const {
    return actions()->numberOfRunningActionsInTarget(this);
}

// --- scheduling -----------------------------------------------------------------------------

void Node::scheduleUpdate() {
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda holds a bare pointer to the node, so the entry must not outlive it; the
    // destructor clears what is left.
    scheduler()->scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !running_);
}

void Node::unscheduleUpdate() {
    scheduler()->unscheduleUpdate(this);
}

void Node::update(float dt) {
    (void)dt;
}

void Node::scheduleCallback(std::function<void(float)> callback, const std::string& key,
                            float interval, unsigned repeat, float delay) {
    scheduler()->schedule(std::move(callback), this, key, interval, repeat, delay, !running_);
}

void Node::unscheduleCallback(const std::string& key) {
    scheduler()->unschedule(key, this);
}

bool Node::isCallbackScheduled(const std::string& key) const {
    return scheduler()->isScheduled(key, this);
}

void Node::unscheduleAllSelectors() {
    scheduler()->unscheduleAllForTarget(this);
}

void Node::pauseSchedulerAndActions() {
    scheduler()->pauseTarget(this);
    actions()->pauseTarget(this);
}

void Node::resumeSchedulerAndActions() {
    scheduler()->resumeTarget(this);
    actions()->resumeTarget(this);
}

// --- drawing --------------------------------------------------------------------------------

namespace {

// Whether the matrix only acts in the x-y plane (what the scene graph produces).
bool isAffine2D(const Mat4& a) {
    // These are the entries that childTransform() leaves out of its sums, so each must have its
    // identity value for the short form to equal the full product.
    return a.m[2] == 0.0f && a.m[3] == 0.0f && a.m[6] == 0.0f && a.m[7] == 0.0f && a.m[8] == 0.0f &&
           a.m[9] == 0.0f && a.m[10] == 1.0f && a.m[11] == 0.0f && a.m[14] == 0.0f &&
           a.m[15] == 1.0f;
}

// a * b for a 2-D affine `b` (a node's own transform); the general product otherwise.
Mat4 childTransform(const Mat4& a, const Mat4& b) {
    if (!isAffine2D(a))
        return a * b;
    // The short form writes six entries and relies on a default Mat4 being the identity for the
    // others.
    Mat4 r;
    r.m[0] = a.m[0] * b.m[0] + a.m[4] * b.m[1];
    r.m[1] = a.m[1] * b.m[0] + a.m[5] * b.m[1];
    r.m[4] = a.m[0] * b.m[4] + a.m[4] * b.m[5];
    r.m[5] = a.m[1] * b.m[4] + a.m[5] * b.m[5];
    // The child's offset is turned and scaled by the parent matrix, then the parent's own offset
    // is added.
    r.m[12] = a.m[0] * b.m[12] + a.m[4] * b.m[13] + a.m[12];
    r.m[13] = a.m[1] * b.m[12] + a.m[5] * b.m[13] + a.m[13];
    return r;
}

}  // namespace

void Node::visit(const Mat4& parentToWorld) {
    // Hides the whole subtree, and leaves the stored world matrices as they were at the last
    // visit.
    if (!visible_)
        return;
    worldTransform_ = childTransform(parentToWorld, nodeToParentTransform());
    std::size_t i = 0;
    // The sorted list lets one index serve both loops: with z-orders -1, 0 and 2, the first child
    // is drawn behind this node and the others in front. No snapshot is taken here, so drawing
    // code must leave the child lists alone.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i) {
        children_[i]->visit(worldTransform_);
    }
    draw();
    for (; i < children_.size(); ++i)
        children_[i]->visit(worldTransform_);
}

// A plain node draws nothing itself and serves to group and transform its children; LayerColor,
// for one, overrides this.
void Node::draw() {}

}  // namespace eng
