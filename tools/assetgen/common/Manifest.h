// Every content name the game looks up, in one place: atlas frames by atlas, image files,
// animation files and sounds. The generators draw from these lists and the tests check the
// generated folder against them.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

struct AtlasNames {
    std::string plist;                // e.g. "ui.plist"
    std::string page;                 // texture page written beside it
    std::vector<std::string> frames;  // every frame name the game asks this atlas for
    // The page is written with a palette (writePalettePng): the two large pages, whose grain
    // makes them a third of the first visit as full-colour PNGs.
    bool palette = false;
};

// The four atlases in load order: ui, shopandsoon, gamelayer, jpgs.
const std::vector<AtlasNames>& atlasManifest();
// Image files loaded by file name (relative to the assets folder), including the standalone
// copies of frames the game may also load as files.
const std::vector<std::string>& imageFileManifest();
// Soldier animation files and their pictures.
const std::vector<std::string>& animationFileManifest();
// Sound effects and music tracks.
const std::vector<std::string>& soundFileManifest();
// The label fonts (fonts/generate_fonts.cpp).
const std::vector<std::string>& fontFileManifest();

}  // namespace assetgen
