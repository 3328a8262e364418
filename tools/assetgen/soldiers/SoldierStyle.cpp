/*
 * Holds the fixed tables of soldier looks and weapon measures and hands out references to their
 * rows. Soldiers are looked up by a number that starts at 1, weapons by the enum value itself. A
 * style names its weapon only by kind, so callers take style.weapon to weaponGeometry for the
 * measures. The tables are constant and live as long as the program, so the references stay valid.
 */
#include "soldiers/SoldierStyle.h"

#include <stdexcept>

namespace assetgen {

namespace {

// The rows share these three tones, so changing one recolours each soldier that uses it.
constexpr Rgb kSkinLight = hex(0xD9A77E);
constexpr Rgb kSkinTan = hex(0xB9845A);
constexpr Rgb kSkinDark = hex(0x7E5536);

// clang-format off
constexpr SoldierStyle kStyles[9] = {
    // name        jacket          trousers        kit             boots           skin        headgear        accent          head                      weapon                   width torso vest   pack
    {"rifleman",   hex(0x5E6B3A), hex(0x4F5A31), hex(0x3F4528), hex(0x2B241C), kSkinLight, hex(0x56603A), hex(0x333A22), Headgear::Helmet,        WeaponKind::Rifle,       1.00, 0,  true,  false},
    {"scout",      hex(0xA89468), hex(0x8E7B55), hex(0x6B5B3C), hex(0x4A3A28), kSkinTan,   hex(0x9A8457), hex(0x6B5B3C), Headgear::FieldCap,      WeaponKind::Smg,         0.90, -1, false, false},
    {"guard",      hex(0x6E7378), hex(0x5A5F64), hex(0x3C4044), hex(0x1E1F22), kSkinLight, hex(0x7A1F24), hex(0xC9A13B), Headgear::Beret,         WeaponKind::Carbine,     0.95, 0,  true,  false},
    {"ranger",     hex(0x3D4A2E), hex(0x344027), hex(0x5B4A30), hex(0x2A2219), kSkinDark,  hex(0x4B5634), hex(0x2C331F), Headgear::BoonieHat,     WeaponKind::Shotgun,     1.00, 1,  false, true},
    {"gunner",     hex(0x6A5E40), hex(0x574D35), hex(0x40382A), hex(0x28221A), kSkinTan,   hex(0x5A5238), hex(0x9FB7B5), Headgear::GogglesHelmet, WeaponKind::MachineGun,  1.20, 1,  true,  true},
    {"marksman",   hex(0x55603F), hex(0x4A5236), hex(0x6D6446), hex(0x2E271D), kSkinLight, hex(0x66704A), hex(0x3F472C), Headgear::Hood,          WeaponKind::SniperRifle, 0.95, 0,  false, false},
    {"commando",   hex(0x2F3540), hex(0x272C35), hex(0x1C2027), hex(0x15171B), kSkinTan,   hex(0x9E2A22), hex(0x2B2118), Headgear::Bandana,       WeaponKind::Rifle,       1.05, 1,  true,  false},
    {"raider",     hex(0xB8A27A), hex(0x9C8762), hex(0x5E5340), hex(0x5A4630), kSkinTan,   hex(0x2E2B27), hex(0x1A1816), Headgear::Balaclava,     WeaponKind::Smg,         1.00, 0,  true,  false},
    {"officer",    hex(0x4E5548), hex(0x3E4439), hex(0x3A2A1C), hex(0x1B1714), kSkinLight, hex(0x4E5548), hex(0xB08D2F), Headgear::PeakedCap,     WeaponKind::Carbine,     0.95, 1,  false, false},
};

// Rows must stay in the order of WeaponKind, which indexes them. A fireHoldMs of 0 leaves both
// firing steps without extra time.
constexpr WeaponGeometry kWeapons[] = {
    // muzzle foreGrip butt fireHoldMs
    {20, 10, 10, 60},   // rifle
    {16, 8, 8, 40},     // carbine
    {12, 6, 5, 0},      // SMG
    {23, 11, 10, 0},    // machine gun
    {25, 12, 11, 240},  // sniper rifle
    {19, 9, 9, 200},    // shotgun
};
// clang-format on

}  // namespace

const SoldierStyle& soldierStyle(int n) {
    // Numbers run from 1 to 9: 1 gives the first row and 9 the last, while 0 and 10 throw.
    if (n < 1 || n > 9) {
        throw std::out_of_range("soldier number");
    }
    return kStyles[n - 1];
}

const WeaponGeometry& weaponGeometry(WeaponKind kind) {
    // There is no range check here, so a new WeaponKind needs its row in kWeapons as well.
    return kWeapons[static_cast<int>(kind)];
}

}  // namespace assetgen
