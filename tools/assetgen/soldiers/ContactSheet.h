// Contact sheets drawn from the frame data alone, composing tiles the way the game does: a
// check that the animation files match the art.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/Image.h"
#include "soldiers/SpriteFile.h"

namespace assetgen {

struct SoldierOutput {
    std::string name;
    SpriteFile file;
    Image picture;
};

// Every step of every action at twice the size, head boxes red, body boxes cyan.
Image soldierSheet(const SoldierOutput& soldier);
// All soldiers side by side at scope size (3.74), battlefield size (1) and the smallest (0.4).
Image soldiersOverview(const std::vector<SoldierOutput>& soldiers);

}  // namespace assetgen
