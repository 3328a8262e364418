#pragma once

#include <climits>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/runtime/Scheduler.h"

namespace eng {

class Action;
class Touch;

// Tag of a node or action that has none.
inline constexpr int kTagInvalid = -1;

// A node of the scene graph: a transform, children kept in drawing order, and the hooks for
// scheduled callbacks and actions. Plain nodes anchor at (0, 0) and have no content size.
class Node : public Ref {
public:
    // A new plain node, autoreleased.
    static Node* create();
    ~Node() override;
    // Initialises the node after construction; subclasses extend it (false = failed).
    virtual bool init() { return true; }

    // --- transform -------------------------------------------------------------------------
    // Position in the parent's space (of the anchor point, or of the lower-left corner when the
    // anchor is ignored for positioning).
    virtual void setPosition(const Point& position);
    void setPosition(float x, float y) { setPosition(Point(x, y)); }
    const Point& position() const { return position_; }
    // Anchor point in 0..1 of the content size: the point placed at the position and the
    // centre of rotation and scaling.
    virtual void setAnchorPoint(const Point& anchor);
    const Point& anchorPoint() const { return anchorPoint_; }
    // The anchor point in points.
    Point anchorPointInPoints() const;
    // Size of the node's content in its own space.
    virtual void setContentSize(const Size& size);
    const Size& contentSize() const { return contentSize_; }
    // Uniform scale (sets both axes); scale() reads the x scale.
    virtual void setScale(float scale);
    virtual void setScaleX(float scale);
    virtual void setScaleY(float scale);
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // Rotation in degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float rotation() const { return rotation_; }
    // When true the position is the lower-left corner (scenes and layers); rotation and
    // scaling still happen about the anchor point.
    void ignoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // --- visibility, tag, order ------------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }
    // Drawing order among siblings (children below zero draw before their parent).
    void setZOrder(int z);
    int zOrder() const { return zOrder_; }

    // --- hierarchy -------------------------------------------------------------------------
    // Adds a child (retained) at z-order 0 / the given z-order / with a tag. A null child, a
    // child that already has a parent, or the node itself is refused with a warning.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int zOrder);
    virtual void addChild(Node* child, int zOrder, int tag);
    // Removes a child; with cleanup its actions and schedules stop. Not a child: a warning.
    virtual void removeChild(Node* child, bool cleanup = true);
    // Removes the first child with the tag (a warning when there is none).
    void removeChildByTag(int tag, bool cleanup = true);
    // Removes every child.
    virtual void removeAllChildrenWithCleanup(bool cleanup = true);
    // Removes the node from its parent (nothing when it has none).
    void removeFromParentAndCleanup(bool cleanup = true);
    void removeFromParent() { removeFromParentAndCleanup(true); }
    // Moves a child to a new z-order; it becomes the last arrival at that z-order.
    virtual void reorderChild(Node* child, int zOrder);
    // The first child with the tag, or null.
    Node* getChildByTag(int tag) const;
    // The children in drawing order (z-order, then arrival).
    const std::vector<Node*>& children() const { return children_; }
    std::size_t childrenCount() const { return children_.size(); }
    Node* parent() const { return parent_; }

    // --- life cycle ------------------------------------------------------------------------
    // The node (and its children) became part of the running scene: resumes its schedules
    // and actions.
    virtual void onEnter();
    // Called after a scene transition that brought the node in has finished.
    virtual void onEnterTransitionDidFinish();
    // Called when a scene transition that takes the node out starts.
    virtual void onExitTransitionDidStart();
    // The node (and its children) left the running scene: pauses its schedules and actions.
    virtual void onExit();
    // Stops every action and unschedules every callback, recursively.
    virtual void cleanup();
    // Whether the node is in the running scene.
    bool isRunning() const { return running_; }

    // --- space conversion ------------------------------------------------------------------
    // Node space to parent space: translate by position, rotate and scale about the anchor.
    Mat4 nodeToParentTransform() const;
    Mat4 parentToNodeTransform() const { return nodeToParentTransform().inverse(); }
    // Node space to world (design) space, through every ancestor.
    Mat4 nodeToWorldTransform() const;
    Mat4 worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    // A world point in this node's space (origin at the lower-left of its content).
    Point convertToNodeSpace(const Point& worldPoint) const;
    // A point of this node's space in world space.
    Point convertToWorldSpace(const Point& nodePoint) const;
    // As convertToNodeSpace, relative to the anchor point.
    Point convertToNodeSpaceAR(const Point& worldPoint) const;
    // As convertToWorldSpace, for a point relative to the anchor point.
    Point convertToWorldSpaceAR(const Point& nodePoint) const;
    // The touch's location in this node's space.
    Point convertTouchToNodeSpace(const Touch* touch) const;
    // The touch's location in this node's space, relative to the anchor point.
    Point convertTouchToNodeSpaceAR(const Touch* touch) const;
    // The content rectangle in the parent's space (axis-aligned bounds).
    Rect boundingBox() const;

    // --- actions ---------------------------------------------------------------------------
    // Starts an action on this node (paused while the node is not running); returns it.
    Action* runAction(Action* action);
    // Stops every action of this node.
    void stopAllActions();
    // Stops one action.
    void stopAction(Action* action);
    // Stops the first action with the tag.
    void stopActionByTag(int tag);
    // The first running action with the tag, or null.
    Action* getActionByTag(int tag) const;
    // Number of actions running on this node.
    std::size_t numberOfRunningActions() const;

    // --- scheduling ------------------------------------------------------------------------
    // Calls update(dt) every tick, at priority 0 / the given priority (lower first).
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    // Stops the per-tick update.
    void unscheduleUpdate();
    // The per-tick update; nothing by default.
    virtual void update(float dt);

    // Calls a member function every `interval` seconds (0 = every tick), `repeat` more times
    // after the first (kRepeatForever = until unscheduled), starting after `delay`.
    template <class T>
    void schedule(void (T::*callback)(float), float interval = 0.0f,
                  unsigned repeat = kRepeatForever, float delay = 0.0f) {
        const auto fn = static_cast<void (Node::*)(float)>(callback);
        scheduleCallback([this, fn](float dt) { (this->*fn)(dt); }, selectorKey(fn), interval,
                         repeat, delay);
    }
    // Calls the member function once after `delay` seconds.
    template <class T>
    void scheduleOnce(void (T::*callback)(float), float delay) {
        schedule(callback, 0.0f, 0, delay);
    }
    // Stops a member-function timer.
    template <class T>
    void unschedule(void (T::*callback)(float)) {
        unscheduleCallback(selectorKey(static_cast<void (Node::*)(float)>(callback)));
    }
    // Whether a member-function timer is scheduled.
    template <class T>
    bool isScheduled(void (T::*callback)(float)) const {
        return isCallbackScheduled(selectorKey(static_cast<void (Node::*)(float)>(callback)));
    }
    // Timers with a function object under a name of the caller's choosing.
    void scheduleCallback(std::function<void(float)> callback, const std::string& key,
                          float interval = 0.0f, unsigned repeat = kRepeatForever,
                          float delay = 0.0f);
    void unscheduleCallback(const std::string& key);
    bool isCallbackScheduled(const std::string& key) const;
    // Stops every timer and the per-tick update of this node.
    void unscheduleAllSelectors();
    // Pauses / resumes this node's schedules and actions (not its children's).
    void pauseSchedulerAndActions();
    void resumeSchedulerAndActions();

    // --- drawing ---------------------------------------------------------------------------
    // Computes worldTransform() = parentToWorld * nodeToParentTransform(), visits the children
    // below z-order 0, draws the node, then visits the other children. Invisible nodes are
    // skipped with their children.
    virtual void visit(const Mat4& parentToWorld);
    // Draws the node itself; nothing for plain nodes.
    virtual void draw();
    // Node-to-world transform of the current visit.
    const Mat4& worldTransform() const { return worldTransform_; }

protected:
    Node();
    friend class CreateAccess;

    // The key under which a member-function timer is stored.
    static std::string selectorKey(void (Node::*fn)(float)) {
        std::string key(sizeof fn + 1, '\0');
        key[0] = '#';  // keeps member keys apart from readable names
        std::memcpy(key.data() + 1, &fn, sizeof fn);
        return key;
    }

private:
    void insertChild(Node* child, int zOrder);
    void detachChild(Node* child, bool cleanup);

    Point position_;
    Point anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;
    bool visible_ = true;
    bool running_ = false;
    int tag_ = kTagInvalid;
    int zOrder_ = 0;
    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    Mat4 worldTransform_;
    // sin and cos of the last rotation used (the transform is rebuilt every frame).
    mutable float cachedRotation_ = 0.0f;
    mutable float cachedSin_ = 0.0f;
    mutable float cachedCos_ = 1.0f;
};

}  // namespace eng
