#include "menus/GameSuccess.h"

#include <algorithm>
#include <iterator>

#include "engine/base/Create.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/runtime/Director.h"
#include "engine/scene/Sprite.h"
#include "game/GameState.h"
#include "game/Money.h"
#include "game/Sound.h"
#include "ui/Scenes.h"

namespace {

constexpr int kRewardPerDifficulty = 100;
const eng::Point kGradeAt{165.0f, 180.0f};
const eng::Point kRewardAt{130.0f, 25.0f};
constexpr float kRewardGlyphStep = 11.0f;
constexpr const char* kRewardDigits = "moneynum.png";
constexpr int kRewardDigitCells = 10;

// Grade 1 A, 2 B, 3 C (getABC): its picture and the reward before the difficulty bonus.
struct Grade {
    const char* frame;
    int baseReward;
};
constexpr Grade kGrades[] = {
    {"win_a.png", 300},
    {"win_b.png", 200},
    {"win_c.png", 100},
};
constexpr int kGradeCount = static_cast<int>(std::size(kGrades));

// The grade the battlefield left; anything out of the table pays as a C.
const Grade& gradeOf(int abcValue) {
    return kGrades[(abcValue >= 1 && abcValue <= kGradeCount ? abcValue : kGradeCount) - 1];
}

}  // namespace

GameSuccess* GameSuccess::create() {
    return eng::createAutoreleased<GameSuccess>();
}

bool GameSuccess::init() {
    if (!Layer::init()) {
        return false;
    }
    ActionOver = false;
    creatSound(Cue::Win);

    // Progress: the grade of the level just won, and the next level unlocked when it was the
    // newest one (the last level stays the newest).
    if (currentMap >= 1 && currentMap <= kLevelCount) {
        abc[currentMap - 1] = getABC;
    }
    if (currentMap == GameLevel_Index) {
        ++GameLevel_Index;
    }
    GameLevel_Index = std::min(GameLevel_Index, kLevelCount);

    const Grade& grade = gradeOf(getABC);
    moneyNum = kRewardPerDifficulty * GameDifficulty + grade.baseReward;
    // Paid and saved together with the grade and the unlocked level, so a game killed on this
    // screen keeps the whole win.
    armoury::addMoney(moneyNum);
    saveData();

    if (!addBackground(GameLevel_Index) || !addLeftPanel("win_left.png")) {
        return false;
    }
    grade_ = eng::Sprite::createWithSpriteFrame(frameCache_UI->spriteFrameByName(grade.frame));
    if (grade_ == nullptr) {
        return false;
    }
    grade_->setPosition(kGradeAt);
    leftPanel()->addChild(grade_);

    rewardDigits_.drawNumber(leftPanel(), moneyNum, 0.0f, kRewardDigits, kRewardDigitCells,
                             kRewardAt, kRewardGlyphStep);

    slideLeftIn();
    if (!addRightPanel("win_right.png", [this] { win_right_ActionOver(); })) {
        return false;
    }
    takeTouches();
    // The next level's battle, which a tap here starts.
    prefetchPictures({battlefieldPicture(std::min(currentMap + 1, kLevelCount))});
    return true;
}

void GameSuccess::win_right_ActionOver() {
    ActionOver = true;
}

bool GameSuccess::slideInOver() const {
    return ActionOver;
}

void GameSuccess::onNextArea() {
    currentMap = std::min(currentMap + 1, kLevelCount);
    eng::Director::instance()->replaceScene(battleScene());
}
