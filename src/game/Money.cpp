/*
 * Changes the GameMoney and gun_zd balances: additions share one clamping helper, and spending
 * checks the balance before subtracting.
 */
#include "game/Money.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/GameState.h"

namespace armoury {

int addSaturating(int value, int amount) {
    // Summed in 64 bits because int would overflow: INT_MAX + 5 is clamped back to INT_MAX.
    const std::int64_t sum = std::int64_t{std::max(value, 0)} + amount;
    return static_cast<int>(std::clamp<std::int64_t>(sum, 0, INT_MAX));
}

void addMoney(int amount) {
    GameMoney = addSaturating(GameMoney, amount);
}

void addRounds(int amount) {
    gun_zd = addSaturating(gun_zd, amount);
}

bool spendMoney(int cost) {
    // A negative cost would otherwise raise the balance.
    if (cost < 0 || GameMoney < cost) {
        return false;
    }
    GameMoney -= cost;
    return true;
}

bool buyAmmunitionPack() {
    if (!spendMoney(kAmmoPackPrice)) {
        return false;
    }
    addRounds(kAmmoPackRounds);
    return true;
}

}  // namespace armoury
