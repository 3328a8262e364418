// The lose screen, added to the battle scene when the player refuses the revive: the map of the
// next level to play behind two sliding panels; back to the battle preparation, or retry.
#pragma once

#include "menus/ResultScreen.h"

class GameOver : public ResultScreen {
public:
    static GameOver* create();

    bool init() override;
    // End of the right panel's slide-in: taps are taken from now on.
    void lose_right_ActionOver();

protected:
    friend class eng::CreateAccess;
    GameOver() = default;

    bool slideInOver() const override;
    // Retry: a new battle on the same level.
    void onNextArea() override;
};
