/*
 * Asks whether to quit and acts on one of two buttons. The back key runs onKeyBack, onBackKey and
 * onCancle in turn, so it shares the cancel button's path and its closed_ guard. Cancel clears
 * isExit, which MenuPad set when it opened the question; confirm saves before it ends the
 * director.
 */
#include "menus/MenuExit.h"

#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "ui/MenuItemScale.h"
#include "ui/MenuOverlay.h"

namespace {

const eng::Point kQuestionAt{186.0f, 110.0f};  // in the panel's own coordinates
// In the menu's space; the menu stays at its default place, the screen centre.
const eng::Point kCancelAt{-100.0f, -60.0f};
const eng::Point kConfirmAt{90.0f, -60.0f};

}  // namespace

MenuExit* MenuExit::create() {
    return eng::createAutoreleased<MenuExit>();
}

eng::Scene* MenuExit::scene() {
    return overlaySceneOf<MenuExit>();
}

bool MenuExit::init() {
    if (!Layer::init()) {
        return false;
    }
    addChild(overlayDim());
    if (eng::Sprite* panel =
            eng::Sprite::createWithSpriteFrame(shopAndSoOn->spriteFrameByName("pause_bg.png"))) {
        panel->setPosition(kScreenCentre);
        if (eng::Sprite* question =
                eng::Sprite::createWithSpriteFrame(shopAndSoOn->spriteFrameByName("isexit.png"))) {
            // The question is a child of the panel, so it moves with it and is missing when the
            // panel is.
            question->setPosition(kQuestionAt);
            panel->addChild(question);
        }
        addChild(panel);
    }
    eng::MenuItemSprite* cancel = MenuItemScale::create(
        shopAndSoOn, "p_cancle.png", "p_cancle.png", this, eng::menuHandler(&MenuExit::onCancle));
    eng::MenuItemSprite* confirm = MenuItemScale::create(shopAndSoOn, "besure.png", "besure.png",
                                                         this, eng::menuHandler(&MenuExit::onSure));
    // The panel may be missing, but a question without both answers could not be used, so init
    // fails.
    if (cancel == nullptr || confirm == nullptr) {
        return false;
    }
    cancel->setPosition(kCancelAt);
    confirm->setPosition(kConfirmAt);
    addChild(eng::Menu::create(cancel, confirm));

    claimTouchesAt(this, kOverlayTouchPriority);
    // Needed for the back key to reach onKeyBack while the question is open.
    setKeypadEnabled(true);
    return true;
}

void MenuExit::onCancle(eng::Ref* /*sender*/) {
    // The button and the back key can both arrive before the layer is gone; only the first one
    // closes it.
    if (closed_) {
        return;
    }
    closed_ = true;
    // While isExit is true, MenuPad::onBackKey ignores the key, so leaving it set would keep the
    // question from being asked again.
    isExit = false;
    closeMenuOverlay(this);
}

void MenuExit::onSure(eng::Ref* /*sender*/) {
    creatSound(Cue::Button);
    // The save has to come before end, which starts the shutdown.
    saveData();
    eng::Director::instance()->end();
}

void MenuExit::onBackKey() {
    // The sender is only a placeholder here, as onCancle does not use it.
    onCancle(this);
}

void MenuExit::onKeyBack() {
    onBackKey();
}

bool MenuExit::onTouchBegan(eng::Touch* /*touch*/) {
    return true;
}
