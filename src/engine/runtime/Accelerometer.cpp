#include "engine/runtime/Accelerometer.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace eng {

Accelerometer::~Accelerometer() {
    removeAllDelegates();
}

void Accelerometer::addDelegate(AccelerometerDelegate* delegate) {
    if (!delegate || isRegistered(delegate))
        return;
    Ref* ref = dynamic_cast<Ref*>(delegate);
    if (ref)
        ref->retain();
    entries_.push_back({delegate, ref, false});
}

void Accelerometer::removeDelegate(AccelerometerDelegate* delegate) {
    for (Entry& e : entries_) {
        if (e.delegate == delegate)
            e.removed = true;
    }
    if (dispatching_ == 0)
        compact();
}

void Accelerometer::removeAllDelegates() {
    for (Entry& e : entries_)
        e.removed = true;
    if (dispatching_ == 0)
        compact();
}

bool Accelerometer::isRegistered(const AccelerometerDelegate* delegate) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](const Entry& e) { return e.delegate == delegate && !e.removed; });
}

bool Accelerometer::hasDelegates() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
}

void Accelerometer::compact() {
    std::vector<Ref*> releases;
    std::erase_if(entries_, [&](const Entry& e) {
        if (e.removed && e.ref)
            releases.push_back(e.ref);
        return e.removed;
    });
    for (Ref* r : releases)
        r->release();
}

void Accelerometer::dispatch(const Acceleration& acceleration) {
    last_ = acceleration;
    ++dispatching_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].removed)
            entries_[i].delegate->onAcceleration(acceleration);
    }
    if (--dispatching_ == 0)
        compact();
}

}  // namespace eng
