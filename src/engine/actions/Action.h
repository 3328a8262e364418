#pragma once

#include "engine/base/Ref.h"

namespace eng {

class Node;

// Something that changes a node over time. The action manager calls startWithTarget() once,
// then step(dt) every tick until isDone(), then stop(). An action runs on one node at a time.
class Action : public Ref {
public:
    // Binds the action to its node and resets its progress.
    virtual void startWithTarget(Node* target);
    // Called once when the action ends or is stopped; unbinds it.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in 0..1 (1 = the exact end state).
    virtual void update(float t) = 0;
    // Whether the action has finished.
    virtual bool isDone() const = 0;

    // The node it runs on (null when not running).
    Node* target() const { return target_; }
    // Tag for finding the action on its node.
    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

protected:
    Action() = default;
    Node* target_ = nullptr;

private:
    int tag_ = -1;
};

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }

protected:
    explicit FiniteTimeAction(float duration);
    float duration_ = 0.0f;
};

// An action spread over its duration: step() turns elapsed time into progress for update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    // Seconds run so far.
    double elapsed() const { return elapsed_; }

protected:
    // A negative duration is taken as 0 (with a warning).
    explicit ActionInterval(float duration);
    double elapsed_ = 0.0;
};

// An action that happens at once (its first step applies it).
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return done_; }
    // Applies the action (once per start).
    void update(float t) override;

protected:
    ActionInstant() : FiniteTimeAction(0.0f) {}
    // What the action does.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace eng
