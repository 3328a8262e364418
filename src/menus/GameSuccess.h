// The win screen, added to the battle scene when every enemy of the level is dead: pays the
// reward of the grade, records the grade, unlocks the next level and saves all of it at once;
// then back to the battle preparation, or on to the next level.
#pragma once

#include "menus/ResultScreen.h"
#include "ui/DigitStrip.h"

class GameSuccess : public ResultScreen {
public:
    static GameSuccess* create();

    bool init() override;
    // End of the right panel's slide-in: taps are taken from now on.
    void win_right_ActionOver();

    // The grade picture on the left panel.
    eng::Sprite* gradeSprite() const { return grade_; }
    // The reward's digit sprites, most significant first (children of the left panel).
    const eng::Array* rewardDigits() const { return rewardDigits_.glyphs(); }

protected:
    friend class eng::CreateAccess;
    GameSuccess() = default;

    bool slideInOver() const override;
    // The next level (the last level again after the last one).
    void onNextArea() override;

private:
    eng::Sprite* grade_ = nullptr;  // child of the left panel
    armoury::DigitStrip rewardDigits_;
};
