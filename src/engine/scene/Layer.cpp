/*
 * Ties a node's input settings to the time it is running. While the layer is not running the
 * setters only store their values; onEnter registers with the director's dispatchers for each
 * enabled input and onExit undoes it. On a running layer a changed setting acts at once, and touch
 * mode, priority and swallowing take effect by registering again.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Create.h"
#include "engine/runtime/Accelerometer.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/KeypadDispatcher.h"
#include "engine/runtime/TouchDispatcher.h"

namespace eng {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::Layer() {
    // The anchor sits at the middle but takes no part in positioning.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Layer::init() {
    // The director must have its window size before a layer is initialised.
    setContentSize(Director::instance()->winSize());
    return true;
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
    }
}

void Layer::setTouchMode(TouchMode mode) {
    if (touchMode_ == mode)
        return;
    touchMode_ = mode;
    reregisterTouch();
}

void Layer::setTouchPriority(int priority) {
    if (touchPriority_ == priority)
        return;
    touchPriority_ = priority;
    reregisterTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    if (swallowsTouches_ == swallows)
        return;
    swallowsTouches_ = swallows;
    reregisterTouch();
}

// Needed because the dispatcher keeps its own copy of the priority and swallow flag from
// registration. Touches the layer had claimed are forgotten, and it becomes the latest among equal
// priorities.
void Layer::reregisterTouch() {
    if (!touchEnabled_ || !isRunning())
        return;
    unregisterWithTouchDispatcher();
    registerWithTouchDispatcher();
}

void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* dispatcher = Director::instance()->touchDispatcher();
    if (touchMode_ == TouchMode::OneByOne) {
        dispatcher->addTargetedDelegate(this, touchPriority_, swallowsTouches_);
    } else {
        // Standard registration passes a fixed 0, so touchPriority_ and swallowsTouches_ matter
        // here only in one-by-one mode.
        dispatcher->addStandardDelegate(this, 0);
    }
}

void Layer::unregisterWithTouchDispatcher() {
    // Removal searches both touch lists, so it also works after touchMode_ has switched to the new
    // mode.
    Director::instance()->touchDispatcher()->removeDelegate(this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (keypadEnabled_ == enabled)
        return;
    keypadEnabled_ = enabled;
    if (!isRunning())
        return;
    KeypadDispatcher* keypad = Director::instance()->keypadDispatcher();
    if (enabled) {
        keypad->addDelegate(this);
    } else {
        keypad->removeDelegate(this);
    }
}

void Layer::setAccelerometerEnabled(bool enabled) {
    if (accelerometerEnabled_ == enabled)
        return;
    accelerometerEnabled_ = enabled;
    if (!isRunning())
        return;
    Accelerometer* accelerometer = Director::instance()->accelerometer();
    if (enabled) {
        accelerometer->addDelegate(this);
    } else {
        accelerometer->removeDelegate(this);
    }
}

void Layer::onEnter() {
    // Receivers first, then the children: a child that registers in its own onEnter (a menu)
    // is registered after this layer and so is asked first among equal priorities.
    Director* director = Director::instance();
    if (touchEnabled_)
        registerWithTouchDispatcher();
    if (keypadEnabled_)
        director->keypadDispatcher()->addDelegate(this);
    if (accelerometerEnabled_)
        director->accelerometer()->addDelegate(this);
    Node::onEnter();
}

void Layer::onExit() {
    Director* director = Director::instance();
    // Relies on the flags matching the registrations, which the setters ensure by updating both
    // while the layer runs.
    if (touchEnabled_)
        unregisterWithTouchDispatcher();
    if (keypadEnabled_)
        director->keypadDispatcher()->removeDelegate(this);
    if (accelerometerEnabled_)
        director->accelerometer()->removeDelegate(this);
    Node::onExit();
}

}  // namespace eng
