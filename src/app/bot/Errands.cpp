#include "app/bot/Errands.h"

#include "game/Catalogue.h"
#include "game/Condition.h"
#include "game/Money.h"

namespace bot {

namespace {

// How much the bot likes a rifle: it aims at heads, which kill with any rifle, so the shorter
// the reload the better; 0 for rifles slower than the one owned from the start, which it never
// takes.
int preference(int weapon) {
    if (!armoury::isWeaponIndex(weapon))
        return 0;
    const int start = armoury::weaponInfo(armoury::kStartWeapon).reloadTicks;
    const int reload = armoury::weaponInfo(weapon).reloadTicks;
    return reload <= start ? start - reload + 1 : 0;
}

}  // namespace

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
    for (int w = 1; w <= kWeaponCount; ++w) {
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
