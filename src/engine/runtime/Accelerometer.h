#pragma once

#include "engine/runtime/DelegateList.h"

namespace eng {

// One accelerometer reading: acceleration in g along the device axes, and when (seconds).
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

// A receiver of accelerometer readings.
class AccelerometerDelegate {
public:
    virtual ~AccelerometerDelegate() = default;
    // A new reading arrived.
    virtual void onAcceleration(const Acceleration& acceleration) { (void)acceleration; }
};

// Hands each reading of the platform to every registered receiver in order of registration.
// Changes made during a dispatch take effect after it.
class Accelerometer {
public:
    Accelerometer() = default;
    ~Accelerometer();
    Accelerometer(const Accelerometer&) = delete;
    Accelerometer& operator=(const Accelerometer&) = delete;

    // Registers a receiver (once).
    void addDelegate(AccelerometerDelegate* delegate);
    // Unregisters a receiver.
    void removeDelegate(AccelerometerDelegate* delegate);
    // Unregisters everybody.
    void removeAllDelegates();
    // Whether the receiver is registered.
    bool isRegistered(const AccelerometerDelegate* delegate) const;
    // Whether anybody listens (the platform reads the sensor only then).
    bool hasDelegates() const;
    // Hands one reading to every receiver.
    void dispatch(const Acceleration& acceleration);
    // The last reading dispatched.
    const Acceleration& lastReading() const { return last_; }

private:
    DelegateList<AccelerometerDelegate> delegates_;
    Acceleration last_;
};

}  // namespace eng
