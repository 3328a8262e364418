/*
 * Turns one finger's touch into a pair of points, centre and current, whose difference is the
 * pull. Touch handlers set the pulled point at once, while updatePos, scheduled by Active, lets
 * the knob picture catch up on later frames. A fixed joystick keeps its centre; one that follows
 * the finger takes each new touch as its centre.
 */
#include "battle/HRocker.h"

#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Sprite.h"

HRocker* HRocker::create() {
    return eng::createAutoreleased<HRocker>();
}

HRocker* HRocker::HRockerWithCenter(const eng::Point& aPoint, float aRadius, eng::Sprite* aJsSprite,
                                    eng::Sprite* aJsBg, bool isFollowRole) {
    return eng::createAutoreleasedWith<HRocker>(&HRocker::initWithCenter, aPoint, aRadius,
                                                aJsSprite, aJsBg, isFollowRole);
}

bool HRocker::initWithCenter(const eng::Point& aPoint, float aRadius, eng::Sprite* aJsSprite,
                             eng::Sprite* aJsBg, bool isFollowRole) {
    if (!Layer::init()) {
        return false;
    }
    // Priority 0, not swallowing: the battlefield under it still sees the touch.
    setTouchMode(eng::TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    isFollowRole_ = isFollowRole;
    radius_ = aRadius;
    active_ = false;
    // A following joystick has no place of its own yet; onTouchBegan supplies the centre.
    centerPoint_ = isFollowRole ? eng::Point(0.0f, 0.0f) : aPoint;
    currentPoint_ = centerPoint_;
    jsSprite_ = aJsSprite;
    if (aJsBg != nullptr) {
        aJsBg->setPosition(centerPoint_);
        addChild(aJsBg, 0, kBaseTag);
    }
    if (jsSprite_ != nullptr) {
        jsSprite_->setPosition(centerPoint_);
        addChild(jsSprite_);
    }
    if (isFollowRole_) {
        setVisible(false);
    }
    Active();
    return true;
}

void HRocker::Active() {
    // Makes repeated calls harmless: the update is scheduled once per activation.
    if (active_) {
        return;
    }
    active_ = true;
    schedule(&HRocker::updatePos);
    setTouchEnabled(true);
}

void HRocker::Inactive() {
    if (!active_) {
        return;
    }
    active_ = false;
    unschedule(&HRocker::updatePos);
    setTouchEnabled(false);
}

void HRocker::updatePos(float /*dt*/) {
    if (jsSprite_ == nullptr) {
        return;
    }
    const eng::Point old = jsSprite_->position();
    // The step depends on calls, not on dt: 60 units away becomes 30, then 15, then 7.5.
    jsSprite_->setPosition(old + (currentPoint_ - old) * 0.5f);
}

bool HRocker::onTouchBegan(eng::Touch* touch) {
    if (!active_ || eng::Director::instance()->isPaused()) {
        return false;
    }
    setVisible(true);
    const eng::Point p = touch->location();
    // A fixed joystick refuses touches that start outside its circle.
    if (!isFollowRole_ && p.distance(centerPoint_) > radius_) {
        return false;
    }
    currentPoint_ = p;
    if (isFollowRole_) {
        centerPoint_ = p;
        if (jsSprite_ != nullptr) {
            jsSprite_->setPosition(p);
        }
        if (eng::Node* base = getChildByTag(kBaseTag)) {
            base->setPosition(p);
        }
    }
    return true;
}

void HRocker::onTouchMoved(eng::Touch* touch) {
    const eng::Point p = touch->location();
    const float distance = p.distance(centerPoint_);
    if (distance > radius_) {
        // Keeps the direction and cuts the length to the radius: with radius 60, a pull of (120,
        // 0) is scaled by 0.5 to (60, 0).
        currentPoint_ = centerPoint_ + (p - centerPoint_) * (radius_ / distance);
    } else {
        currentPoint_ = p;
    }
}

void HRocker::onTouchEnded(eng::Touch* /*touch*/) {
    // Readers see no pull immediately, while the knob glides back.
    currentPoint_ = centerPoint_;
    if (isFollowRole_) {
        setVisible(false);
    }
}

void HRocker::onTouchCancelled(eng::Touch* touch) {
    onTouchEnded(touch);
}
