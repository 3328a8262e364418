/*
 * Looks up table rows by 1-based item number, asserting the range before subtracting 1 for the
 * array.
 */
#include "game/Catalogue.h"

#include <cassert>

namespace armoury {

const WeaponInfo& weaponInfo(int index) {
    assert(isWeaponIndex(index));
    return kWeapons[index - 1];
}

const EquipmentInfo& equipmentInfo(int index) {
    assert(isEquipmentIndex(index));
    return kEquipment[index - 1];
}

}  // namespace armoury
