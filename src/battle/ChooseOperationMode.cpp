/*
 * Puts two buttons over a darkened battle and turns a press on one of them into the saved control
 * mode. Each button's handler passes its mode to choose(), which stores it, takes the chooser down
 * and only then resumes the director. While the chooser is drawn, visit() looks for the button
 * being held and moves one shared highlight onto it. init() takes its pictures from shopAndSoOn
 * and frameCache_UI, so both must be loaded before a chooser is made.
 */
#include "battle/ChooseOperationMode.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/GameVariables.h"
#include "game/Sound.h"
#include "ui/MenuItemScale.h"
#include "ui/MenuOverlay.h"

namespace {

// These numbers go into the saved operationMode, so a different value would change what an already
// stored choice means.
constexpr int kModeTilt = 1;
constexpr int kModeJoystick = 2;
constexpr int kButtonsZ = 10;
// Level with the buttons and one below the tag, so the highlight never covers the tag.
constexpr int kHighlightZ = 10;
constexpr int kTagZ = 11;
constexpr int kTouchPriority = -128;

const eng::Point kTiltAt{400.0f, 200.0f};
const eng::Point kJoystickAt{400.0f, 270.0f};
// The "recommended" tag sits just right of the joystick button.
const eng::Point kTagOffset{100.0f, -1.0f};
constexpr float kTagScale = 0.5f;

}  // namespace

ChooseOperationMode* ChooseOperationMode::create() {
    return eng::createAutoreleased<ChooseOperationMode>();
}

eng::Scene* ChooseOperationMode::scene() {
    return overlaySceneOf<ChooseOperationMode>();
}

bool ChooseOperationMode::init() {
    if (!Layer::init()) {
        return false;
    }
    const eng::Size win = eng::Director::instance()->winSize();
    addChild(eng::LayerColor::create({0, 0, 0, 100}, win.width, win.height));

    if (eng::Sprite* panel =
            eng::Sprite::createWithSpriteFrame(shopAndSoOn->spriteFrameByName("pause_bg.png"))) {
        panel->setPosition(kScreenCentre);
        addChild(panel);
    }

    gravityItem_ = MenuItemScale::createWithNormal2(
        frameCache_UI, "operation_zhongli.png", "operation_zhongli.png", this,
        eng::menuHandler(&ChooseOperationMode::gravity));
    joystickItem_ = MenuItemScale::createWithNormal2(
        frameCache_UI, "operation_yaogan.png", "operation_yaogan.png", this,
        eng::menuHandler(&ChooseOperationMode::yaogan));
    // A missing panel or tag costs only its picture, but without both buttons the player could not
    // choose, so the chooser is not built.
    if (gravityItem_ == nullptr || joystickItem_ == nullptr) {
        return false;
    }
    gravityItem_->setPosition(kTiltAt);
    joystickItem_->setPosition(kJoystickAt);

    if (eng::Sprite* tag =
            eng::Sprite::createWithSpriteFrame(frameCache_UI->spriteFrameByName("tuijian.png"))) {
        // Taken from the button after it is placed: 400 + 100 and 270 - 1 give (500, 269).
        tag->setPosition(joystickItem_->position() + kTagOffset);
        tag->setScale(kTagScale);
        addChild(tag, kTagZ);
    }

    eng::Menu* menu = eng::Menu::create(gravityItem_, joystickItem_);
    // With the menu at the origin, a button's position reads the same in this layer, which visit()
    // relies on to place the highlight.
    menu->setPosition(0.0f, 0.0f);
    addChild(menu, kButtonsZ);

    // Registered on entering the scene, ahead of everything but the chooser's own menu.
    claimTouchesAt(this, kTouchPriority);
    return true;
}

bool ChooseOperationMode::onTouchBegan(eng::Touch* /*touch*/) {
    return true;
}

void ChooseOperationMode::visit(const eng::Mat4& parentToWorld) {
    eng::MenuItemSprite* pressed = nullptr;
    if (joystickItem_ != nullptr && joystickItem_->isSelected()) {
        pressed = joystickItem_;
    } else if (gravityItem_ != nullptr && gravityItem_->isSelected()) {
        pressed = gravityItem_;
    }
    if (pressed != nullptr && picked_ == nullptr) {
        picked_ = eng::Sprite::createWithSpriteFrame(
            frameCache_UI->spriteFrameByName("operation_picked.png"));
        if (picked_ != nullptr) {
            addChild(picked_, kHighlightZ);
        }
    }
    if (picked_ != nullptr) {
        // One highlight is kept and hidden between presses. It is moved before Layer::visit(), so
        // it is right in the frame being drawn.
        picked_->setVisible(pressed != nullptr);
        if (pressed != nullptr) {
            picked_->setPosition(pressed->position());
        }
    }
    Layer::visit(parentToWorld);
}

void ChooseOperationMode::yaogan(eng::Ref* /*sender*/) {
    choose(kModeJoystick);
}

void ChooseOperationMode::gravity(eng::Ref* /*sender*/) {
    choose(kModeTilt);
}

void ChooseOperationMode::choose(int mode) {
    // Leaving the parent may drop the last reference while this call still runs.
    const eng::RefPtr<ChooseOperationMode> keepAlive(this);
    creatSound(Cue::Button);
    operationMode = mode;
    storeVariable(operationMode);
    eng::UserDefault::instance()->flush();
    exitScene();
    eng::Director::instance()->resume();
}

// The three pointers own nothing, so they are cleared before the children go; visit() tests them
// for null.
void ChooseOperationMode::exitScene() {
    setTouchEnabled(false);
    gravityItem_ = nullptr;
    joystickItem_ = nullptr;
    picked_ = nullptr;
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
