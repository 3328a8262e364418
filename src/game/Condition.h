// Item condition (wear): what one shot or one enemy hit takes, what a repair costs, and the
// values derived from condition outside battle (the player's life, the condition bars).
#pragma once

namespace armoury {

constexpr float kWearPerUse = 0.01f;
constexpr int kBaseLife = 30;
// An item at or below this condition counts as broken for the life bonus.
constexpr double kBrokenBelow = 1e-7;
// Full length of a condition bar; a new item shows 97.
constexpr int kConditionBarLength = 97;

// A stored condition brought into [0, 1]; NaN counts as broken (0).
float clampCondition(float condition);

// One use off a condition, stopping at exactly 0.
float wornCondition(float condition);
// One shot fired by the player wears the armed weapon.
void wearArmedWeapon();
// One completed ordinary enemy shot wears the armed equipment, if any.
void wearArmedEquipment();

// The player's full life with this equipment (-1 or any index outside 1-6: none).
int battleLife(int equipment, float condition);
// roleHp from the armed equipment and its condition.
void updateRoleHp();

// truncate(condition * 97) for a condition clamped to [0, 1]: always 0..97.
int conditionBarTarget(float condition);
// up1 from the armed weapon, up2 from the armed equipment (0 with none).
void updateConditionBars();

// Repair prices in whole money: the fractional cost rounded up, so a repair never pays out.
int weaponRepairCost(int weapon, float condition);
int equipmentRepairCost(float condition);

enum class RepairResult { NothingToRepair, NotEnoughMoney, Repaired };
// Repairs the armed weapon to 1.0 when it is worn and the money covers the cost, and refreshes
// the condition bars. Storing the result is the caller's.
RepairResult repairArmedWeapon();
// Repairs the armed equipment likewise, then recomputes roleHp.
RepairResult repairArmedEquipment();

// The armed weapon may be taken into battle only while its condition is above 0.
bool armedWeaponUsable();

}  // namespace armoury
