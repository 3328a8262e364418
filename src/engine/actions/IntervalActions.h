#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {

class ColorAndOpacity;

// Moves the node to a position.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Point& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, const Point& end) : ActionInterval(duration), end_(end) {}
    friend class CreateAccess;
    Point start_;
    Point end_;
};

// Moves the node by an offset.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, const Point& delta);
    void startWithTarget(Node* target) override;

private:
    MoveBy(float duration, const Point& delta) : MoveTo(duration, {}), delta_(delta) {}
    friend class CreateAccess;
    Point delta_;
};

// Scales the node to a scale (both axes, or each).
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    friend class CreateAccess;
    float startX_ = 1.0f, startY_ = 1.0f;
    float endX_, endY_;
};

// Multiplies the node's scale.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    friend class CreateAccess;
    float byX_, byY_;
};

// Rotates the node to an angle in degrees, the short way round.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    friend class CreateAccess;
    float start_ = 0.0f;
    float delta_ = 0.0f;
    float end_;
};

// Rotates the node by an angle in degrees (clockwise positive).
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    friend class CreateAccess;
    float start_ = 0.0f;
    float delta_;
};

// Changes the opacity of a node that has one (others are left alone, with a warning).
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    friend class CreateAccess;
    ColorAndOpacity* colored_ = nullptr;
    std::uint8_t start_ = 255;
    std::uint8_t end_;
};

// Fades to fully opaque.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
    friend class CreateAccess;
};

// Fades to fully transparent.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
    friend class CreateAccess;
};

// Toggles visibility `blinks` times over the duration; the node's visibility is restored at the
// end.
class Blink : public ActionInterval {
public:
    static Blink* create(float duration, unsigned blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Blink(float duration, unsigned blinks) : ActionInterval(duration), blinks_(blinks) {}
    friend class CreateAccess;
    unsigned blinks_;
    bool originalVisible_ = true;
};

// Does nothing for a while (inside sequences).
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float t) override { (void)t; }

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    friend class CreateAccess;
};

// Runs actions one after the other. Null entries are skipped, so lists may end with nullptr.
class Sequence : public ActionInterval {
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Sequence* create(A... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Sequence(std::vector<RefPtr<FiniteTimeAction>> actions);
    friend class CreateAccess;
    void startChild(std::size_t index);
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
    std::size_t current_ = 0;
    bool started_ = false;
};

// Runs actions at the same time; lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    template <class... A>
    static Spawn* create(A... actions) {
        return create({static_cast<FiniteTimeAction*>(actions)...});
    }
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit Spawn(std::vector<RefPtr<FiniteTimeAction>> actions);
    friend class CreateAccess;
    std::vector<RefPtr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Repeat(FiniteTimeAction* action, unsigned times);
    friend class CreateAccess;
    RefPtr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

// Runs an action again and again until stopped; the time left over at the end of one round
// goes into the next.
class RepeatForever : public ActionInterval {
public:
    static RepeatForever* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override { (void)t; }
    bool isDone() const override { return false; }
    void stop() override;

private:
    explicit RepeatForever(ActionInterval* action);
    friend class CreateAccess;
    RefPtr<ActionInterval> inner_;
};

// Eases an action in: slow start, along a quarter sine wave.
class EaseSineIn : public ActionInterval {
public:
    static EaseSineIn* create(ActionInterval* action);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    explicit EaseSineIn(ActionInterval* action);
    friend class CreateAccess;
    RefPtr<ActionInterval> inner_;
};

}  // namespace eng
