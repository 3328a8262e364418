// Packs pictures onto one texture page. Every picture gets a border of `padding` pixels filled
// with copies of its own edge pixels (extrusion), so linear filtering at a frame's edge only
// ever samples that frame.
#pragma once

#include <string>
#include <vector>

#include "common/Image.h"
#include "common/Plist.h"

namespace assetgen {

struct PackItem {
    std::string name;
    Image image;
};

struct PackedPage {
    Image page;
    std::vector<AtlasFrame> frames;  // in the order of the input
};

// Picks the smallest power-of-two page (up to maxSize square) that holds every item.
// Throws std::runtime_error when they do not fit. The result depends only on the input.
PackedPage packAtlas(const std::vector<PackItem>& items, int maxSize = 2048, int padding = 2);

}  // namespace assetgen
