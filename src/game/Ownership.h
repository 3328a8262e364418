// Ownership of weapons and equipment: buying (state 1, condition 1.0) and arming (state 2 and the
// armed variable). The states' range lives in the table of game variables.
#pragma once

namespace armoury {

// Ownership states.
constexpr int kNotOwned = 0;
constexpr int kOwned = 1;
constexpr int kArmedOnce = 2;

// Pays the price and hands the item over in state 1 with condition 1.0. Refused (false,
// nothing changes) for the start weapon, an item already owned or too little money.
bool buyWeapon(int weapon);
bool buyEquipment(int equipment);

// Arms an owned item: state 2 and the armed variable; arming the SY puts the M91 back to 1.
// Refused (false) for an item not owned.
bool armWeapon(int weapon);
bool armEquipment(int equipment);

}  // namespace armoury
