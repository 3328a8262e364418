// The eighteen battlefields as data: palette, horizon, scenery kind and cover material.
#pragma once

#include "common/Canvas.h"

namespace assetgen {

// Describes the look of each battlefield as one constant table row, which paintMap picks with
// level - 1, so the row order is the level order. The painters in Maps.cpp take the colours for
// sky, ground and walls from the row, and switch on the scenery kind for the skyline and props and
// on the cover kind for what surrounds the soldiers. Nothing here changes at run time, so maps can
// be painted on several threads from the same table.
enum class Scenery { Town, Forest, Snow, Harbour, Ruins, Industrial, Dunes, Village };
// SnowBags does double duty: tree() tests for it to put snow on the branches, so changing the
// cover of the frozen forest also changes its trees.
enum class Cover { Sandbags, Logs, SnowBags, Crates, Rubble };

struct MapTheme {
    const char* place;
    Rgb skyTop, skyBottom;
    Rgb groundFar, groundNear;
    // Must stay below the map height of 600, because depthScale and paintBase divide by the rows
    // that remain under it.
    int horizon;  // picture row of the horizon, from the top
    Scenery scenery;
    Cover cover;
    Rgb wall;      // buildings and walls
    // Multiplies colours, so 1.05 brightens. Below 0.7 building() also lights some windows, which
    // among these rows applies to the town at night (0.6) but not to the stronghold (0.75).
    double light;  // 1 day, < 1 dusk or night
};

// The size matches the 18 maps generatePictures paints; a new level needs a row here and a larger
// count there.
inline constexpr MapTheme kMapThemes[18] = {
    {"desert town", hex(0x8FB4CC), hex(0xE6D6B0), hex(0xC8B088), hex(0xB09062), 70, Scenery::Town,
     Cover::Sandbags, hex(0xC8A878), 1.0},
    {"pine forest", hex(0x9AB4C0), hex(0xD8E0D0), hex(0x5E6E44), hex(0x46502E), 80, Scenery::Forest,
     Cover::Logs, hex(0x6A5A40), 0.95},
    {"snow village", hex(0xA8B8C8), hex(0xE8ECF0), hex(0xDCE2E8), hex(0xC4CCD4), 70, Scenery::Snow,
     Cover::SnowBags, hex(0x8A7A68), 1.0},
    {"harbour", hex(0x8AA8C0), hex(0xD0DCE0), hex(0x8A8C86), hex(0x6C6E68), 60, Scenery::Harbour,
     Cover::Crates, hex(0x7A6E60), 1.0},
    {"ruined city", hex(0x9AA0A4), hex(0xC8C4BC), hex(0x8A8478), hex(0x6A645A), 60, Scenery::Ruins,
     Cover::Rubble, hex(0x8C857A), 0.95},
    {"city at dusk", hex(0x3A3E5A), hex(0xE09058), hex(0x6E5A48), hex(0x4E4034), 70, Scenery::Town,
     Cover::Sandbags, hex(0x7A6454), 0.8},
    {"jungle camp", hex(0x90B0A0), hex(0xD0DCC0), hex(0x4E6A34), hex(0x3A5024), 60, Scenery::Forest,
     Cover::Logs, hex(0x6A5A3A), 0.9},
    {"mountain pass", hex(0x7E9CBC), hex(0xD4DCE4), hex(0x8A8276), hex(0x6A6256), 60,
     Scenery::Dunes, Cover::Rubble, hex(0x7A7064), 1.0},
    {"container yard", hex(0x98AAB8), hex(0xDCDCD4), hex(0x7A7A74), hex(0x5E5E58), 60,
     Scenery::Industrial, Cover::Crates, hex(0x6E6A60), 1.0},
    {"town at night", hex(0x0E1428), hex(0x34405A), hex(0x3A3C3E), hex(0x2A2C2E), 60, Scenery::Town,
     Cover::Sandbags, hex(0x4A4850), 0.6},
    {"desert dunes", hex(0x98BCD4), hex(0xF0E0B8), hex(0xD8BC88), hex(0xC0A06A), 70, Scenery::Dunes,
     Cover::Sandbags, hex(0xC0A070), 1.05},
    {"frozen forest", hex(0x8898AC), hex(0xD8E0E8), hex(0xD0D8E0), hex(0xB4BEC8), 70,
     Scenery::Forest, Cover::SnowBags, hex(0x6A5E54), 0.95},
    {"farm village", hex(0x9CC0D8), hex(0xE0E8D8), hex(0x8C9A5A), hex(0x6E7A40), 60,
     Scenery::Village, Cover::Logs, hex(0xA88A64), 1.0},
    {"ruins at sunset", hex(0x4A4060), hex(0xE8A070), hex(0x7A6250), hex(0x5A4838), 60,
     Scenery::Ruins, Cover::Rubble, hex(0x8A7260), 0.82},
    {"railway depot", hex(0x8CA0B4), hex(0xD0D4D0), hex(0x6E665C), hex(0x524C44), 60,
     Scenery::Industrial, Cover::Crates, hex(0x7A5A48), 0.95},
    {"canyon outpost", hex(0x88A8C8), hex(0xE8C8A0), hex(0xB07850), hex(0x8A5A3A), 60,
     Scenery::Dunes, Cover::Sandbags, hex(0xA0704C), 1.0},
    {"snowy harbour", hex(0x7A8898), hex(0xC8D0D8), hex(0xC8CED4), hex(0xA8B0B8), 60,
     Scenery::Harbour, Cover::SnowBags, hex(0x6A6460), 0.9},
    {"stronghold", hex(0x3A4058), hex(0xB08070), hex(0x5E5A50), hex(0x46423A), 50, Scenery::Ruins,
     Cover::Sandbags, hex(0x6E685E), 0.75},
};

}  // namespace assetgen
