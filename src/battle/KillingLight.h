// The touch buttons of the zoomed-in view: picture sprites that take single touches themselves.
// KillingLight is the breath button, KillingLightS the fire button; both turn presses into calls
// of the scope layer and move the level-1 tutorial on.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/runtime/TouchDelegate.h"
#include "engine/scene/Sprite.h"

namespace eng {
class CreateAccess;
class SpriteFrame;
class Touch;
}  // namespace eng

// What both buttons share: registration while in the scene, and the touch area.
class TouchSprite : public eng::Sprite, public eng::TouchDelegate {
public:
    // Registers as a swallowing targeted receiver at priority 0.
    void onEnter() override;
    void onExit() override;

    // (-anchor.x, -anchor.y, width, height) in node coordinates relative to the anchor point.
    virtual eng::Rect rect() const;
    // Whether the touch lies on the picture.
    virtual bool containsTouchLocation(const eng::Touch* touch) const;

protected:
    TouchSprite() = default;
};

class KillingLight : public TouchSprite {
public:
    // A new breath button showing `frame`, autoreleased; null without a picture.
    static KillingLight* KillingLightWithBatchNode(eng::SpriteFrame* frame);

    bool onTouchBegan(eng::Touch* touch) override;
    void onTouchEnded(eng::Touch* touch) override;
    void onTouchCancelled(eng::Touch* touch) override;

protected:
    friend class eng::CreateAccess;
    KillingLight() = default;
};

class KillingLightS : public TouchSprite {
public:
    // A new fire button showing `frame`, autoreleased; null without a picture.
    static KillingLightS* KillingLightWithBatchNode(eng::SpriteFrame* frame);

    // Fires once per touch; holding does not repeat.
    bool onTouchBegan(eng::Touch* touch) override;

protected:
    friend class eng::CreateAccess;
    KillingLightS() = default;
};
