#pragma once

#include "engine/runtime/Accelerometer.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/TouchDelegate.h"
#include "engine/scene/Node.h"

namespace eng {

// How a layer with touch enabled receives touches.
enum class TouchMode {
    AllAtOnce,  // standard receiver: every unclaimed touch of an event at once (onTouches...)
    OneByOne,   // targeted receiver with priority and swallowing (onTouch...)
};

// A full-screen node that can receive input: touches, the back key, accelerometer readings.
// It registers its receivers while it is in the running scene and input is enabled.
class Layer : public Node,
              public TouchDelegate,
              public KeypadDelegate,
              public AccelerometerDelegate {
public:
    // A new empty layer, autoreleased.
    static Layer* create();
    bool init() override;

    // Switches touch handling on or off (takes effect at once when running).
    virtual void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Standard (default) or targeted reception.
    void setTouchMode(TouchMode mode);
    TouchMode touchMode() const { return touchMode_; }
    // Priority of the targeted receiver (lower first; default 0).
    void setTouchPriority(int priority);
    int touchPriority() const { return touchPriority_; }
    // Whether the targeted receiver swallows the touches it claims (default true).
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }
    // Registers this layer's touch receiver; subclasses may register differently.
    virtual void registerWithTouchDispatcher();
    // Unregisters it.
    virtual void unregisterWithTouchDispatcher();

    // Switches back-key reception on or off.
    virtual void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    // Switches accelerometer reception on or off.
    virtual void setAccelerometerEnabled(bool enabled);
    bool isAccelerometerEnabled() const { return accelerometerEnabled_; }

    void onEnter() override;
    void onExit() override;

protected:
    Layer();
    friend class CreateAccess;

private:
    void reregisterTouch();

    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool accelerometerEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallowsTouches_ = true;
};

}  // namespace eng
