/*
 * Assembles the pictures of a battle result screen and turns a tap on one of two areas into
 * leaving it. A derived screen calls the add methods, starts the left slide and registers for
 * touches with takeTouches; the callback given to addRightPanel tells it when the right panel has
 * stopped. Touches count only once its slideInOver returns true, and the first hit sets leaving_,
 * which shuts out later ones.
 */
#include "menus/ResultScreen.h"

#include <utility>

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Sprite.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "ui/MenuOverlay.h"
#include "ui/Scenes.h"

namespace {

constexpr float kLeftSlideSeconds = 0.2f;
constexpr float kRightSlideSeconds = 0.5f;
constexpr float kRightBounceSeconds = 0.1f;
const eng::Point kLeftAnchor{0.0f, 0.5f};
const eng::Point kRightAnchor{1.0f, 0.5f};

}  // namespace

bool ResultScreen::addBackground(int level) {
    background_ = eng::Sprite::create(battlefieldPicture(level));
    if (background_ == nullptr) {
        return false;
    }
    background_->setPosition(kScreenCentre);
    addChild(background_);
    return true;
}

bool ResultScreen::addLeftPanel(const char* frame) {
    left_ = eng::Sprite::createWithSpriteFrame(frameCache_UI->spriteFrameByName(frame));
    if (left_ == nullptr) {
        return false;
    }
    left_->setAnchorPoint(kLeftAnchor);
    left_->setPosition(kLeftStart);
    addChild(left_);
    return true;
}

// Needs a successful addLeftPanel first, since left_ is used without a test.
void ResultScreen::slideLeftIn() {
    left_->runAction(eng::MoveTo::create(kLeftSlideSeconds, kLeftRest));
}

bool ResultScreen::addRightPanel(const char* frame, std::function<void()> done) {
    right_ = eng::Sprite::createWithSpriteFrame(frameCache_UI->spriteFrameByName(frame));
    if (right_ == nullptr) {
        return false;
    }
    right_->setAnchorPoint(kRightAnchor);
    right_->setPosition(kRightStart);
    addChild(right_);
    // The right edge goes from 1282 to 800 in 0.5 s, on to 820 and back to 800 in 0.1 s each, so
    // done runs about 0.7 s after the start.
    right_->runAction(
        eng::Sequence::create(eng::MoveTo::create(kRightSlideSeconds, kRightRest),
                              eng::MoveTo::create(kRightBounceSeconds, kRightOvershoot),
                              eng::MoveTo::create(kRightBounceSeconds, kRightRest),
                              eng::CallFunc::create(std::move(done))));
    return true;
}

void ResultScreen::takeTouches() {
    claimTouchesAt(this, 0);
}

bool ResultScreen::onTouchBegan(eng::Touch* touch) {
    // Touches that come too early or too late are still claimed, just without effect.
    if (!slideInOver() || leaving_) {
        return true;
    }
    const eng::Point at = touch->location();
    if (kBackArea.containsPoint(at)) {
        leaving_ = true;
        onBackArea();
    } else if (kNextArea.containsPoint(at)) {
        leaving_ = true;
        onNextArea();
    }
    return true;
}

void ResultScreen::onBackArea() {
    // With music switched off, whatever the audio engine is doing is left alone.
    if (MOUNT_MUSIC) {
        eng::AudioEngine* audio = eng::AudioEngine::instance();
        audio->stopBackgroundMusic();
        audio->playBackgroundMusic(kMenuMusic, true);
    }
    eng::Director::instance()->replaceScene(preparationScene());
}
