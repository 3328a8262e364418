/*
 * Writes ownership states through the pointers the catalogue entries hold. Both purchases check
 * the index, then share one helper that takes payment before it marks the item owned.
 */
#include "game/Ownership.h"

#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/Money.h"

namespace armoury {

namespace {

bool buy(int& state, int price, float& condition) {
    // The state is tested first, so an owned item is not charged again; spendMoney comes last
    // because its success already takes the money.
    if (state != kNotOwned || !spendMoney(price)) {
        return false;
    }
    state = kOwned;
    condition = 1.0f;
    return true;
}

}  // namespace

bool buyWeapon(int weapon) {
    if (!isWeaponIndex(weapon) || weapon == kStartWeapon) {
        return false;
    }
    const WeaponInfo& info = weaponInfo(weapon);
    // Weapon 2 keeps its condition in gun_mosun[1].
    return buy(*info.state, info.price, gun_mosun[weapon - 1]);
}

bool buyEquipment(int equipment) {
    if (!isEquipmentIndex(equipment)) {
        return false;
    }
    const EquipmentInfo& info = equipmentInfo(equipment);
    return buy(*info.state, info.price, equipment_mosun[equipment - 1]);
}

bool armWeapon(int weapon) {
    if (!isWeaponIndex(weapon) || *weaponInfo(weapon).state == kNotOwned) {
        return false;
    }
    *weaponInfo(weapon).state = kArmedOnce;
    Armed_weapon = weapon;
    // The start weapon drops to kOwned whatever its state was.
    if (weapon == kWeaponThatDemotesStart) {
        *weaponInfo(kStartWeapon).state = kOwned;
    }
    return true;
}

bool armEquipment(int equipment) {
    if (!isEquipmentIndex(equipment) || *equipmentInfo(equipment).state == kNotOwned) {
        return false;
    }
    *equipmentInfo(equipment).state = kArmedOnce;
    Armed_equipment = equipment;
    return true;
}

}  // namespace armoury
