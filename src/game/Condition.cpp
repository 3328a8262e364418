/*
 * Wears, prices and repairs the armed items in place, in the global condition arrays, and derives
 * the player's life and the bar lengths from them. Both repairs go through one helper that takes
 * the money before it restores the condition and refreshes the bars. Weapon paths require a valid
 * armed weapon, while equipment paths accept that none is armed.
 */
#include "game/Condition.h"

#include <cassert>
#include <cmath>

#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/Money.h"

namespace armoury {

namespace {

// Returns a reference into gun_mosun, so wear and repair write the stored condition directly.
float& armedWeaponCondition() {
    assert(isWeaponIndex(Armed_weapon));
    return gun_mosun[Armed_weapon - 1];
}

int wholeCostRoundedUp(float cost) {
    return static_cast<int>(std::ceil(cost));
}

// The caller works out the cost while the condition is still worn; a failed payment returns before
// the condition changes.
RepairResult repair(float& condition, int cost) {
    if (!(clampCondition(condition) < 1.0f)) {
        return RepairResult::NothingToRepair;
    }
    if (!spendMoney(cost)) {
        return RepairResult::NotEnoughMoney;
    }
    condition = 1.0f;
    updateConditionBars();
    return RepairResult::Repaired;
}

}  // namespace

float clampCondition(float condition) {
    return std::isnan(condition) ? 0.0f : std::fmin(std::fmax(condition, 0.0f), 1.0f);
}

float wornCondition(float condition) {
    const float worn = condition - kWearPerUse;
    // NaN fails the comparison too, so it also becomes 0.
    return worn > 0.0f ? worn : 0.0f;
}

void wearArmedWeapon() {
    float& condition = armedWeaponCondition();
    condition = wornCondition(condition);
}

void wearArmedEquipment() {
    if (isEquipmentIndex(Armed_equipment)) {
        float& condition = equipment_mosun[Armed_equipment - 1];
        condition = wornCondition(condition);
    }
}

int battleLife(int equipment, float condition) {
    // Written as a negated "greater than" so that NaN gives the base life as well.
    if (!isEquipmentIndex(equipment) || !(static_cast<double>(condition) > kBrokenBelow)) {
        return kBaseLife;
    }
    // EP1 above the broken limit gives 30 + 60 = 90.
    return kBaseLife + equipmentInfo(equipment).lifeBonus;
}

void updateRoleHp() {
    roleHp = isEquipmentIndex(Armed_equipment)
                 ? battleLife(Armed_equipment, equipment_mosun[Armed_equipment - 1])
                 : kBaseLife;
}

int conditionBarTarget(float condition) {
    // A condition of 0.5 gives 48.5, cut to 48.
    return static_cast<int>(static_cast<double>(clampCondition(condition)) * kConditionBarLength);
}

void updateConditionBars() {
    up1 = conditionBarTarget(armedWeaponCondition());
    up2 = isEquipmentIndex(Armed_equipment)
              ? conditionBarTarget(equipment_mosun[Armed_equipment - 1])
              : 0;
}

int weaponRepairCost(int weapon, float condition) {
    const float perWeapon = static_cast<float>(weapon + 1);
    // Weapon 2 at 0.75 costs 3 * 0.25 * 100 = 75.
    return wholeCostRoundedUp(perWeapon * (1.0f - clampCondition(condition)) * 100.0f);
}

int equipmentRepairCost(float condition) {
    // One hit on new equipment costs about 0.8 to repair, charged as 1.
    return wholeCostRoundedUp((1.0f - clampCondition(condition)) * 80.0f);
}

RepairResult repairArmedWeapon() {
    float& condition = armedWeaponCondition();
    return repair(condition, weaponRepairCost(Armed_weapon, condition));
}

RepairResult repairArmedEquipment() {
    // With -1 armed, the subscript below would fall outside the array.
    if (!isEquipmentIndex(Armed_equipment)) {
        return RepairResult::NothingToRepair;
    }
    float& condition = equipment_mosun[Armed_equipment - 1];
    const RepairResult result = repair(condition, equipmentRepairCost(condition));
    if (result == RepairResult::Repaired) {
        // roleHp is a stored result, so it stays at the base life after a broken item is repaired
        // unless it is worked out again.
        updateRoleHp();
    }
    return result;
}

bool armedWeaponUsable() {
    return armedWeaponCondition() > 0.0f;
}

}  // namespace armoury
