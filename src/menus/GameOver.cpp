/*
 * Builds the lose screen on the panel helpers of its base class. The left panel slides in first;
 * when the right one has arrived, its callback sets isActionOver, which slideInOver reports.
 */
#include "menus/GameOver.h"

#include "engine/base/Create.h"
#include "engine/runtime/Director.h"
#include "game/GameState.h"
#include "game/Sound.h"
#include "ui/Scenes.h"

GameOver* GameOver::create() {
    return eng::createAutoreleased<GameOver>();
}

bool GameOver::init() {
    if (!Layer::init()) {
        return false;
    }
    // Cleared before the slide starts, so a value left by an earlier result screen can't count as
    // finished.
    isActionOver = false;
    creatSound(Cue::Lose);
    if (!addBackground(GameLevel_Index) || !addLeftPanel("lose_left.png")) {
        return false;
    }
    slideLeftIn();
    if (!addRightPanel("lose_right.png", [this] { lose_right_ActionOver(); })) {
        return false;
    }
    takeTouches();
    return true;
}

void GameOver::lose_right_ActionOver() {
    isActionOver = true;
}

bool GameOver::slideInOver() const {
    return isActionOver;
}

void GameOver::onNextArea() {
    eng::Director::instance()->replaceScene(battleScene());
}
