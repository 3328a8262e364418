// The weapon and equipment catalogue: constant tables read by item index (1-6) by the battle,
// the shop, the preparation screen and the purchase dialog.
#pragma once

#include "game/GameState.h"
#include "game/Sound.h"

namespace armoury {

struct WeaponInfo {
    const char* name;
    int* state;              // ownership variable
    int price;               // the M91 is owned from the start; its price is shown, never charged
    int bodyDamage;          // hit points taken by a body-box hit (a head box always kills)
    int reloadTicks;         // 1/60 s ticks; GameGuneReloadTime starts from these
    const char* reloadText;  // reload seconds as the shop prints them
    Cue fireCue;             // sound cue of a shot
    int scopeGroup;          // scope frames "%d_0.png" / "%d_1.png"
    const char* cardFrame;
    const char* nameFrame;
    const char* figureFrame;  // armed soldier on the preparation screen
};

struct EquipmentInfo {
    const char* name;
    int* state;  // ownership variable
    int price;
    int lifeBonus;  // added to the base life in battle while the item is not broken
    int shopLife;   // life rating printed by the shop; display only
    const char* cardFrame;
    const char* nameFrame;
};

// Indexed by weapon - 1.
constexpr WeaponInfo kWeapons[kWeaponCount] = {
    {"M91", &M91_State, 398, 100, 42, "0.7", Cue::FireM91, 0, "wshop_m91.png", "m91.png",
     "player_m91.png"},
    {"SY", &SY_State, 798, 150, 66, "1.1", Cue::FireSY, 0, "wshop_sy.png", "sy.png",
     "player_sy.png"},
    {"M16", &M16_State, 1998, 150, 24, "0.4", Cue::FireM16, 1, "wshop_m16.png", "m16.png",
     "player_m16.png"},
    {"AUG", &AUG_State, 2998, 240, 36, "0.6", Cue::FireAUG, 1, "wshop_aug.png", "aug.png",
     "player_aug.png"},
    {"JTL", &JTL_State, 17998, 200, 6, "0.1", Cue::FireJTL, 1, "wshop_jtl.png", "jtl.png",
     "player_jtl.png"},
    {"AWP", &AWP_State, 11998, 2000, 78, "1.3", Cue::FireAWP, 1, "wshop_awp.png", "awp.png",
     "player_awp.png"},
};

// Indexed by equipment - 1.
constexpr EquipmentInfo kEquipment[kEquipmentCount] = {
    {"EP1", &EP1_State, 998, 60, 100, "ep1.png", "ep1_name.png"},
    {"EP2", &EP2_State, 1998, 70, 200, "ep2.png", "ep2_name.png"},
    {"EP3", &EP3_State, 3998, 80, 300, "ep3.png", "ep3_name.png"},
    {"EP4", &EP4_State, 5998, 100, 500, "ep4.png", "ep4_name.png"},
    {"EP5", &EP5_State, 8998, 150, 1000, "ep5.png", "ep5_name.png"},
    {"EP6", &EP6_State, 19998, 250, 2000, "ep6.png", "ep6_name.png"},
};

// The weapon that is owned from the start and can never be bought.
constexpr int kStartWeapon = 1;
// Arming this weapon hands the start weapon back to plain "owned".
constexpr int kWeaponThatDemotesStart = 2;

constexpr bool isWeaponIndex(int index) {
    return index >= 1 && index <= kWeaponCount;
}
constexpr bool isEquipmentIndex(int index) {
    return index >= 1 && index <= kEquipmentCount;
}

// Table rows by item index; the index must be valid (the loaded state keeps the armed indices
// in range).
const WeaponInfo& weaponInfo(int index);
const EquipmentInfo& equipmentInfo(int index);

}  // namespace armoury
