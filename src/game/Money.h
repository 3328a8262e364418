// Money and ammunition arithmetic: whole numbers only, never below 0, additions that stop at
// the largest int instead of wrapping.
#pragma once

namespace armoury {

// The ammunition pack sold on the preparation screen and during battle.
constexpr int kAmmoPackRounds = 50;
constexpr int kAmmoPackPrice = 200;

// value + amount kept within [0, INT_MAX]; a negative value counts as 0.
int addSaturating(int value, int amount);
void addMoney(int amount);
void addRounds(int amount);

// Takes cost from GameMoney when there is enough; false (and nothing changes) otherwise.
bool spendMoney(int cost);

// 50 rounds for 200 money; refused (false, nothing changes) with less than 200.
bool buyAmmunitionPack();

}  // namespace armoury
