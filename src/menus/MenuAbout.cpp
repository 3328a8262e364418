/*
 * Puts the about picture and two lines of text over a dimmed screen, then waits for a touch in the
 * close area. The picture and the labels are optional: one that can't be made is left out and the
 * overlay still opens.
 */
#include "menus/MenuAbout.h"

#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/runtime/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "game/DesignSpace.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "ui/MenuOverlay.h"

namespace {

constexpr float kFontSize = 21.0f;
// The two lines, as stored (UTF-8): "game name" and "version".
struct Line {
    const char* text;
    eng::Point at;
};
const Line kLines[] = {
    {"游戏名：Quellmarks", {242.0f, 210.0f}},
    {"版本号：1.0", {242.0f, 170.0f}},
};
// Covers x 728 to 801 and y 430 to 475.
const eng::Rect kCloseArea{{728.0f, 430.0f}, {73.0f, 45.0f}};

}  // namespace

MenuAbout* MenuAbout::create() {
    return eng::createAutoreleased<MenuAbout>();
}

eng::Scene* MenuAbout::scene() {
    return overlaySceneOf<MenuAbout>();
}

bool MenuAbout::init() {
    if (!Layer::init()) {
        return false;
    }
    creatSound(Cue::Button);
    addChild(overlayDim());
    if (eng::Sprite* picture =
            eng::Sprite::createWithSpriteFrame(Jpgs->spriteFrameByName("about.jpg"))) {
        picture->setPosition(kScreenCentre);
        addChild(picture);
    }
    for (const Line& line : kLines) {
        if (eng::Label* label = eng::Label::create(line.text, kFontSize)) {
            // Anchored at the lower left corner, both lines start at x 242 whatever their length,
            // 40 units apart.
            label->setAnchorPoint({0.0f, 0.0f});
            label->setPosition(line.at);
            addChild(label);
        }
    }
    // Claiming touches comes last, so a layer whose base init failed never takes any.
    claimTouchesAt(this, kOverlayTouchPriority);
    return true;
}

bool MenuAbout::onTouchBegan(eng::Touch* touch) {
    if (kCloseArea.containsPoint(touch->location())) {
        closeMenuOverlay(this);
    }
    return true;
}
