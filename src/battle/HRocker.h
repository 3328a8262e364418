// The on-screen joystick of the zoomed-in view: a base ring and a knob that eases towards where
// the finger pulls it, limited to a circle around the centre. The battlefield reads centre and
// current every frame to steer.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng {
class CreateAccess;
class Sprite;
class Touch;
}  // namespace eng

class HRocker : public eng::Layer {
public:
    // The base picture is the child with this tag.
    static constexpr int kBaseTag = 88;

    static HRocker* create();
    // A new joystick, autoreleased, set up by initWithCenter.
    static HRocker* HRockerWithCenter(const eng::Point& aPoint, float aRadius,
                                      eng::Sprite* aJsSprite, eng::Sprite* aJsBg,
                                      bool isFollowRole);

    // Places the base and the knob at the centre (hidden when it follows the finger) and
    // activates the joystick. Always true.
    bool initWithCenter(const eng::Point& aPoint, float aRadius, eng::Sprite* aJsSprite,
                        eng::Sprite* aJsBg, bool isFollowRole);

    // Starts moving the knob and taking touches; like any layer's, the touch receiver is
    // registered only while the joystick is in the running scene.
    void Active();
    // Stops both.
    void Inactive();
    // Eases the knob half of the remaining way to the pulled point.
    void updatePos(float dt);

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchMoved(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

    const eng::Point& centre() const { return centerPoint_; }
    const eng::Point& current() const { return currentPoint_; }
    float radius() const { return radius_; }
    bool isActive() const { return active_; }
    bool followsFinger() const { return isFollowRole_; }
    eng::Sprite* knobSprite() const { return jsSprite_; }

protected:
    friend class eng::CreateAccess;
    HRocker() = default;

private:
    eng::Point centerPoint_;
    eng::Point currentPoint_;
    float radius_ = 0.0f;
    eng::Sprite* jsSprite_ = nullptr;  // a child of this layer
    bool active_ = false;
    bool isFollowRole_ = false;
};
