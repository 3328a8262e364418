/*
 * Clamps the level, then hands the remaining choices to bringChoicesIntoRange().
 */
#include "battle/BattleStart.h"

#include <algorithm>

#include "game/GameState.h"

void bringBattleStateIntoRange() {
    currentMap = std::clamp(currentMap, 1, kLevelCount);
    bringChoicesIntoRange();
}
