#include "app/bot/Errands.h"

#include "armoury/Catalogue.h"
#include "armoury/Condition.h"
#include "armoury/Money.h"

namespace bot {

int preference(int weapon) {
    // By reload ticks: JTL 6, M16 24, AUG 36, M91 42; SY (66) and AWP (78) are slower than the
    // rifle owned from the start.
    constexpr int kRank[6] = {1, 0, 3, 2, 4, 0};
    return weapon >= 1 && weapon <= 6 ? kRank[weapon - 1] : 0;
}

Plan nextErrand(const Kit& kit) {
    if (kit.armedCondition < kRepairBelow &&
        kit.money >= armoury::weaponRepairCost(kit.armedWeapon, kit.armedCondition)) {
        return {Errand::RepairWeapon, kit.armedWeapon};
    }
    if (kit.rounds < kRoundsWanted && kit.money >= armoury::kAmmoPackPrice) {
        return {Errand::BuyAmmunition, 0};
    }
    // The best rifle it owns or can afford, if better than the armed one.
    int best = 0;
    for (int w = 1; w <= 6; ++w) {
        const bool owned = kit.weaponStates[w - 1] != 0;
        const bool affordable = kit.money - armoury::weaponInfo(w).price >= kReserve;
        if ((owned || affordable) && preference(w) > preference(kit.armedWeapon) &&
            (best == 0 || preference(w) > preference(best))) {
            best = w;
        }
    }
    if (best != 0) {
        return {kit.weaponStates[best - 1] != 0 ? Errand::ArmWeapon : Errand::BuyWeapon, best};
    }
    return {Errand::GoToBattle, 0};
}

}  // namespace bot
