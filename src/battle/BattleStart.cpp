#include "battle/BattleStart.h"

#include <algorithm>

#include "app/GameState.h"
#include "armoury/Catalogue.h"

namespace {

int inRangeOr(int value, int lo, int hi, int fallback) {
    return value < lo || value > hi ? fallback : value;
}

}  // namespace

void bringBattleStateIntoRange() {
    currentMap = std::clamp(currentMap, 1, kLevelCount);
    Armed_weapon = inRangeOr(Armed_weapon, 1, kWeaponCount, armoury::kStartWeapon);
    Armed_equipment = inRangeOr(Armed_equipment, 1, kEquipmentCount, -1);
    GameDifficulty = inRangeOr(GameDifficulty, 0, 2, 0);
    operationMode = inRangeOr(operationMode, 0, 2, 0);
}
