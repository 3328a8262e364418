/*
 * Turns presses on two picture buttons into calls on the scope layer found through registry(). A
 * button is registered with the touch dispatcher from entering the scene until leaving it. A press
 * off the picture is declined by returning false. A claimed one holds the breath or fires, after
 * moving level 1's lesson on where that is still due.
 */
#include "battle/KillingLight.h"

#include "battle/FireLayer.h"
#include "battle/ScreenLayer.h"
#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/runtime/TouchDispatcher.h"
#include "game/GameState.h"
#include "game/Global.h"

namespace {

constexpr int kButtonPriority = 0;

template <class Button>
Button* buttonWithFrame(eng::SpriteFrame* frame) {
    if (frame == nullptr) {
        return nullptr;
    }
    return eng::createAutoreleasedWith<Button>(
        [](Button* button, eng::SpriteFrame* f) { return button->initWithSpriteFrame(f); }, frame);
}

}  // namespace

void TouchSprite::onEnter() {
    Sprite::onEnter();
    eng::Director::instance()->touchDispatcher()->addTargetedDelegate(this, kButtonPriority, true);
}

void TouchSprite::onExit() {
    eng::Director::instance()->touchDispatcher()->removeDelegate(this);
    Sprite::onExit();
}

// The origin is minus the anchor because the touch is converted relative to the anchor: an 80 x 80
// picture anchored at its middle gives (-40, -40, 80, 80).
eng::Rect TouchSprite::rect() const {
    const eng::Point anchor = anchorPointInPoints();
    const eng::Size size = textureRect().size;
    return eng::Rect{{-anchor.x, -anchor.y}, size};
}

bool TouchSprite::containsTouchLocation(const eng::Touch* touch) const {
    return rect().containsPoint(convertTouchToNodeSpaceAR(touch));
}

KillingLight* KillingLight::KillingLightWithBatchNode(eng::SpriteFrame* frame) {
    return buttonWithFrame<KillingLight>(frame);
}

bool KillingLight::onTouchBegan(eng::Touch* touch) {
    if (!containsTouchLocation(touch)) {
        return false;
    }
    FireLayer* scope = registry()->m_pFireLayer;
    const ScreenLayer* field = registry()->m_pScreenLayer;
    if (scope == nullptr) {
        return true;
    }
    if (field != nullptr && !field->tutorialDone()) {
        scope->firstStepDone();
    }
    scope->bt_HuxiDonw();
    return true;
}

void KillingLight::onTouchEnded(eng::Touch* /*touch*/) {
    if (FireLayer* scope = registry()->m_pFireLayer) {
        scope->bt_HuxiUp();
    }
}

// A cancelled touch counts as a release; otherwise the breath would stay held with no finger on
// the button.
void KillingLight::onTouchCancelled(eng::Touch* touch) {
    onTouchEnded(touch);
}

KillingLightS* KillingLightS::KillingLightWithBatchNode(eng::SpriteFrame* frame) {
    return buttonWithFrame<KillingLightS>(frame);
}

bool KillingLightS::onTouchBegan(eng::Touch* touch) {
    if (!containsTouchLocation(touch)) {
        return false;
    }
    FireLayer* scope = registry()->m_pFireLayer;
    if (scope == nullptr) {
        return true;
    }
    // Keeps the button alive should the shot end the battle under it.
    const eng::RefPtr<KillingLightS> keepAlive(this);
    scope->removeLeftHint();
    if (scope->rightHint() != nullptr) {
        scope->removeRightHint();
        // A count of 0 lets the battlefield count towards the first wave once the tutorial is
        // marked done, even if its soldier is still in the array.
        if (ScreenLayer* field = registry()->m_pScreenLayer) {
            field->setTouchEnabled(true);
            field->setAliveCount(0);
        }
    }
    if (!isPause) {
        scope->bt_FireDown();
    }
    return true;
}
