/*
 * Keeps the newest reading and hands it to the registered receivers, with the registration rules
 * left to DelegateList: a null or repeated add is ignored.
 */
#include "engine/runtime/Accelerometer.h"

namespace eng {

Accelerometer::~Accelerometer() = default;

void Accelerometer::addDelegate(AccelerometerDelegate* delegate) {
    delegates_.add(delegate);
}

void Accelerometer::removeDelegate(AccelerometerDelegate* delegate) {
    delegates_.remove(delegate);
}

void Accelerometer::removeAllDelegates() {
    delegates_.removeAll();
}

bool Accelerometer::isRegistered(const AccelerometerDelegate* delegate) const {
    return delegates_.contains(delegate);
}

bool Accelerometer::hasDelegates() const {
    return !delegates_.empty();
}

void Accelerometer::dispatch(const Acceleration& acceleration) {
    // Stored before the round, so a receiver that calls lastReading() gets the reading being
    // delivered.
    last_ = acceleration;
    delegates_.forEach([&](AccelerometerDelegate* d) { d->onAcceleration(acceleration); });
}

}  // namespace eng
