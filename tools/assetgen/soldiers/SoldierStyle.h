// What tells the nine soldiers apart: colours, headgear, weapon, build and kit.
#pragma once

#include "common/Canvas.h"

namespace assetgen {

enum class Headgear {
    Helmet,
    GogglesHelmet,
    Beret,
    FieldCap,
    Hood,
    Bandana,
    Balaclava,
    PeakedCap,
    BoonieHat
};
enum class WeaponKind { Rifle, Carbine, Smg, MachineGun, SniperRifle, Shotgun };

struct SoldierStyle {
    const char* name;
    Rgb jacket;  // uniform top and sleeves
    Rgb trousers;
    Rgb kit;  // vest, belt and pouches
    Rgb boots;
    Rgb skin;
    Rgb headgear;
    Rgb accent;  // badge, band or goggles
    Headgear head;
    WeaponKind weapon;
    double width;    // build: 1 is an average soldier
    int torsoExtra;  // pixels added to the torso length (taller soldiers)
    bool vest;
    bool backpack;
};

// Soldier n (1..9) of the animation files npc_1 ... npc_9.
const SoldierStyle& soldierStyle(int n);

// Hold geometry of a weapon, in pixels along its bore from the trigger grip (forward positive).
struct WeaponGeometry {
    double muzzle;    // tip of the barrel
    double foreGrip;  // where the support hand holds it
    double butt;      // rear end of the stock, behind the grip
    int fireHoldMs;   // extra time of the odd (no flash) firing step: sets the rate of fire
};

const WeaponGeometry& weaponGeometry(WeaponKind kind);

}  // namespace assetgen
