/*
 * Turns a progress value from 0 to 1 into node state. The simple actions read their start value
 * from the node in startWithTarget(), and update() computes from start, end and t, so rounding
 * does not build up over ticks. Sequence, Spawn, Repeat and EaseSineIn drive their children
 * through startWithTarget(), update() and stop(), while RepeatForever steps its child. A child may
 * run a callback that stops the whole tree, so composites with work left after a child's update
 * test target_ again.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/Create.h"
#include "engine/base/Log.h"
#include "engine/scene/ColorAndOpacity.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {

// Slack for rounding, so that a boundary reached at 0.9999999 counts now and not a tick later. It
// is in seconds in Sequence, in child progress in Spawn and in rounds in Repeat.
constexpr double kTimeEpsilon = 1e-6;

float lerp(float a, float b, float t) {
    // The end value is returned as it is, because a + (b - a) can miss b by a rounding error.
    return t >= 1.0f ? b : a + (b - a) * t;
}

// The slack can start a sequence child a moment early, which makes its local progress slightly
// negative; the clamp turns that into 0.
float clamp01(double t) {
    return static_cast<float>(std::clamp(t, 0.0, 1.0));
}

// Holds a reference to each child, since the create() functions return autoreleased objects.
std::vector<RefPtr<FiniteTimeAction>> holdAll(std::initializer_list<FiniteTimeAction*> list) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    for (FiniteTimeAction* a : list) {
        if (a)
            out.emplace_back(a);  // lists may be closed with nullptr
    }
    return out;
}

}  // namespace

// --- move -----------------------------------------------------------------------------------

MoveTo* MoveTo::create(float duration, const Point& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    if (target_)
        target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t));
}

MoveBy* MoveBy::create(float duration, const Point& delta) {
    return createAutoreleased<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Worked out anew at every start, so repeats add up: an offset of 10 run three times from x =
    // 0 ends at 30.
    end_ = start_ + delta_;
}

// --- scale ----------------------------------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) {
    return createAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (!target_)
        return;
    target_->setScaleX(lerp(startX_, endX_, t));
    target_->setScaleY(lerp(startY_, endY_, t));
}

ScaleBy* ScaleBy::create(float duration, float scale) {
    return createAutoreleased<ScaleBy>(duration, scale, scale);
}

ScaleBy* ScaleBy::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The factors are kept apart from the end scale because each start overwrites the latter. From
    // scale 2, a factor of 3 gives 6, and a second run gives 18.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// --- rotate ---------------------------------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) {
    return createAutoreleased<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Turn the short way: start in [0, 360), delta in [-180, 180].
    start_ = std::fmod(target->rotation(), 360.0f);
    // fmod keeps the sign of its input, so -90 stays -90 and becomes 270 here.
    if (start_ < 0.0f)
        start_ += 360.0f;
    // From 350 to 10 the difference is -340, which the correction below turns into +20: the node
    // turns through 360 instead of going back. The difference lies between -360 and 360, so one
    // correction is enough.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180.0f)
        delta_ -= 360.0f;
    if (delta_ < -180.0f)
        delta_ += 360.0f;
}

void RotateTo::update(float t) {
    if (!target_)
        return;
    if (t >= 1.0f) {
        target_->setRotation(end_);  // the angle asked for, not an equivalent one
    } else {
        target_->setRotation(start_ + delta_ * t);
    }
}

RotateBy* RotateBy::create(float duration, float degrees) {
    return createAutoreleased<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    // The angle is not reduced, so 720 degrees makes two full turns.
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

// --- fade -----------------------------------------------------------------------------------

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createAutoreleased<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Looked up at each start, as the action may run on a different node next time.
    colored_ = dynamic_cast<ColorAndOpacity*>(target);
    if (!colored_) {
        warnMisuse("fade on a node that has no opacity; nothing changes");
        return;
    }
    start_ = colored_->opacity();
}

void FadeTo::update(float t) {
    // stop() does not clear colored_, so target_ has to be tested as well.
    if (!target_ || !colored_)
        return;
    if (t >= 1.0f) {
        colored_->setOpacity(end_);
        return;
    }
    // Worked out in float because the difference may be negative: from 200 to 100 at t = 0.5 gives
    // 150.
    const float value = static_cast<float>(start_) + (static_cast<float>(end_) - start_) * t;
    colored_->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

// The fade begins at the node's current opacity, not at 0, so a node that is already opaque shows
// no change.
FadeIn* FadeIn::create(float duration) {
    return createAutoreleased<FadeIn>(duration);
}

FadeOut* FadeOut::create(float duration) {
    return createAutoreleased<FadeOut>(duration);
}

// --- blink ----------------------------------------------------------------------------------

Blink* Blink::create(float duration, unsigned blinks) {
    return createAutoreleased<Blink>(duration, blinks);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // With zero blinks the division below would have no finite result.
    if (!target_ || blinks_ == 0)
        return;
    if (t >= 1.0f) {
        target_->setVisible(originalVisible_);
        return;
    }
    // Each blink is one period: hidden for the first half, shown for the second.
    const float slice = 1.0f / static_cast<float>(blinks_);
    // With 2 blinks a slice is 0.5: t = 0.1 is hidden, t = 0.3 is shown, and t = 0.6 has phase 0.1
    // and is hidden again.
    const float phase = std::fmod(t, slice);
    target_->setVisible(phase > slice / 2.0f);
}

void Blink::stop() {
    // Restores visibility when the blinking is cut short; it must come before the base stop(),
    // which clears target_.
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

DelayTime* DelayTime::create(float duration) {
    return createAutoreleased<DelayTime>(duration);
}

// --- sequence -------------------------------------------------------------------------------

namespace {
float totalDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float d = 0.0f;
    for (const auto& a : actions)
        d += a->duration();
    return d;
}
float longestDuration(const std::vector<RefPtr<FiniteTimeAction>>& actions) {
    float d = 0.0f;
    for (const auto& a : actions)
        d = std::max(d, a->duration());
    return d;
}
}  // namespace

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Sequence>(holdAll(actions));
}

Sequence::Sequence(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    // Start times are running sums: children of 1, 0 and 2 seconds start at 0, 1 and 1.
    double t = 0.0;
    for (const auto& a : actions_) {
        starts_.push_back(t);
        t += a->duration();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    // No child is started yet; the first update() does that.
    started_ = false;
}

// A child is started only when its turn comes, so it reads the node as the previous child left it.
void Sequence::startChild(std::size_t index) {
    current_ = index;
    started_ = true;
    actions_[index]->startWithTarget(target_);
}

// One call may pass several children. With durations 1, 0 and 2, a tick that reaches 1.1 s
// finishes the first, runs the second in full and gives the third (1.1 - 1) / 2 = 0.05.
void Sequence::update(float t) {
    if (actions_.empty() || !target_)
        return;
    if (!started_)
        startChild(0);
    const double now = t >= 1.0f ? static_cast<double>(duration_) : t * duration_;
    for (;;) {
        FiniteTimeAction* action = actions_[current_].get();
        const double begin = starts_[current_];
        const double length = action->duration();
        // At the end each child counts as reached whatever the rounded sums say, so none is left
        // out.
        const bool reached = t >= 1.0f || now + kTimeEpsilon >= begin + length;
        const bool last = current_ + 1 == actions_.size();
        if (reached && !last) {
            // Finish this one exactly, then hand the rest of the time to the next.
            action->update(1.0f);
            if (!target_)
                return;  // a callback stopped the sequence
            action->stop();
            startChild(current_ + 1);
            continue;
        }
        // The last child is not stopped here; stop() does it. The length test avoids a division by
        // zero.
        const double local = reached || length <= 0.0 ? 1.0 : (now - begin) / length;
        action->update(clamp01(local));
        return;
    }
}

void Sequence::stop() {
    // Only the current child can still be bound: earlier ones were stopped when they handed over,
    // and later ones have not started.
    if (started_ && current_ < actions_.size() && actions_[current_]->target()) {
        actions_[current_]->stop();
    }
    started_ = false;
    ActionInterval::stop();
}

// --- spawn ----------------------------------------------------------------------------------

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return createAutoreleased<Spawn>(holdAll(actions));
}

Spawn::Spawn(std::vector<RefPtr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(actions)), actions_(std::move(actions)) {}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    finished_.assign(actions_.size(), false);
    // All children start before the first update, so they read the same initial state. Two MoveBy
    // children do not add up: each writes its own start plus offset, and while both run the later
    // in the list wins.
    for (const auto& a : actions_)
        a->startWithTarget(target);
}

void Spawn::update(float t) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (!target_)
            return;  // a callback stopped the spawn
        if (finished_[i])
            continue;
        FiniteTimeAction* a = actions_[i].get();
        const double d = a->duration();
        // Rescales the common time to the child's own length: in a 2 s spawn, t = 0.25 is 0.5 s,
        // which is progress 0.5 for a 1 s child.
        const double local = t >= 1.0f || d <= 0.0 ? 1.0 : t * duration_ / d;
        const float clamped = local + kTimeEpsilon >= 1.0 ? 1.0f : clamp01(local);
        a->update(clamped);
        // A finished child is left out of later ticks, so it gets its final update once and no
        // longer writes to the node.
        if (clamped >= 1.0f)
            finished_[i] = true;
    }
}

void Spawn::stop() {
    for (const auto& a : actions_) {
        if (a->target())
            a->stop();
    }
    ActionInterval::stop();
}

// --- repeat ---------------------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    // Tested before construction, because the constructor reads the action's duration.
    if (!action) {
        warnMisuse("Repeat of a null action");
        return nullptr;
    }
    return createAutoreleased<Repeat>(action, times);
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->duration() * static_cast<float>(times)),
      inner_(action),
      times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}

void Repeat::update(float t) {
    if (times_ == 0 || !target_)
        return;
    // Progress in rounds: 3 times at t = 0.5 is 1.5, so one round is completed and the next is set
    // to 0.5.
    const double rounds = t >= 1.0f ? static_cast<double>(times_) : static_cast<double>(t) * times_;
    while (completed_ < times_ && (t >= 1.0f || rounds + kTimeEpsilon >= completed_ + 1.0)) {
        inner_->update(1.0f);
        if (!target_)
            return;
        ++completed_;
        // The last round is not restarted; the child stays bound in its end state until stop().
        if (completed_ < times_) {
            inner_->stop();
            inner_->startWithTarget(target_);
        }
    }
    if (completed_ < times_)
        inner_->update(clamp01(rounds - completed_));
}

void Repeat::stop() {
    if (inner_->target())
        inner_->stop();
    ActionInterval::stop();
}

RepeatForever* RepeatForever::create(ActionInterval* action) {
    if (!action) {
        warnMisuse("RepeatForever of a null action");
        return nullptr;
    }
    return createAutoreleased<RepeatForever>(action);
}

// The duration is 0 because there is no end. Progress is made in step() alone, and update() does
// nothing, so a parent that drives its children by update() does not advance it.
RepeatForever::RepeatForever(ActionInterval* action) : ActionInterval(0.0f), inner_(action) {}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    if (!target_ || !inner_->isDone())
        return;
    // Read before the restart resets the elapsed time. With 1.15 s run of a 1 s action, 0.15 s
    // goes into the next round.
    const double over = inner_->elapsed() - inner_->duration();
    inner_->stop();
    inner_->startWithTarget(target_);
    // A zero-length action runs once per tick rather than forever within one tick.
    if (over > 0.0 && inner_->duration() > 0.0f)
        inner_->step(static_cast<float>(over));
}

void RepeatForever::stop() {
    if (inner_->target())
        inner_->stop();
    ActionInterval::stop();
}

// --- easing ---------------------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    if (!action) {
        warnMisuse("EaseSineIn of a null action");
        return nullptr;
    }
    return createAutoreleased<EaseSineIn>(action);
}

// Takes the child's duration, as easing changes the pace and not the length.
EaseSineIn::EaseSineIn(ActionInterval* action)
    : ActionInterval(action->duration()), inner_(action) {}

void EaseSineIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseSineIn::update(float t) {
    // The computed cosine of a quarter turn is not exactly 0, so the end is passed on as an exact
    // 1.
    if (t >= 1.0f) {
        inner_->update(1.0f);
        return;
    }
    // Halfway through, the child is only at 1 - cos(45 degrees), about 0.29.
    inner_->update(static_cast<float>(1.0 - std::cos(t * std::numbers::pi / 2.0)));
}

void EaseSineIn::stop() {
    // The child was started by this action and not by the manager, so it has to be stopped here.
    if (inner_->target())
        inner_->stop();
    ActionInterval::stop();
}

}  // namespace eng
