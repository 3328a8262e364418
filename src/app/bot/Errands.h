// What the bot does on the battle preparation screen before it goes to battle: the same
// errands a careful player runs, decided from the player's purse and kit.
#pragma once

#include <array>

#include "game/GameState.h"

namespace bot {

// The part of the game state the errands depend on.
struct Kit {
    int money = 0;
    int rounds = 0;
    int armedWeapon = 1;
    float armedCondition = 1.0f;
    std::array<int, kWeaponCount> weaponStates{};  // ownership of weapons 1-6 (0 not owned)
};

enum class Errand { RepairWeapon, BuyAmmunition, BuyWeapon, ArmWeapon, GoToBattle };

struct Plan {
    Errand errand = Errand::GoToBattle;
    int weapon = 0;  // for BuyWeapon and ArmWeapon
};

// A worn rifle is repaired below this condition; below 0.4 it starts to miss the aim point.
inline constexpr float kRepairBelow = 0.75f;
// Rounds the bot wants to carry into a battle.
inline constexpr int kRoundsWanted = 90;
// Money kept back when buying a rifle. Every shot costs 4 in ammunition and (weapon + 1) in
// repairs, and a level pays 300 to 500: a faster rifle bought on a thin purse leaves too little
// for the rounds of the long last levels (60 soldiers on level 18), so only a player with the
// ammunition and repairs of several levels in hand takes one.
inline constexpr int kReserve = 3000;

// The next errand, in the order: repair, ammunition, a better rifle (arming one already owned,
// else buying the best affordable), then the battle.
Plan nextErrand(const Kit& kit);

}  // namespace bot
