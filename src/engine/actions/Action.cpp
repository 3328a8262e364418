#include "engine/actions/Action.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {
// Ticks are float fractions of a second; an action whose elapsed time is within this of its
// duration has ended (twelve ticks of 1/60 s make a 0.2 s action whatever the rounding).
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
}

void Action::stop() {
    target_ = nullptr;
}

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(duration) {}

ActionInterval::ActionInterval(float duration) : FiniteTimeAction(duration) {
    if (duration < 0.0f) {
        warnMisuse("action with a negative duration; it runs as an instant one");
        duration_ = 0.0f;
    }
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0.0;
}

void ActionInterval::step(float dt) {
    // The first step counts too: an action started between two ticks has been waiting for the
    // whole of the next one.
    elapsed_ += dt;
    const double t = duration_ > 0.0f ? elapsed_ / duration_ : 1.0;
    update(isDone() ? 1.0f : static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeEpsilon >= duration_;
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float dt) {
    (void)dt;
    update(1.0f);
}

void ActionInstant::update(float t) {
    (void)t;
    if (done_)
        return;
    done_ = true;
    execute();
}

}  // namespace eng
