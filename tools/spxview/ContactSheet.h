#pragma once

#include <string>

#include "spxview/ViewerStage.h"

namespace spxview {

// Draws every step of every action of the stage's sprite, one row per action and one column
// per step, each cell framing the union of the file's frame bounds, and writes the grid as a
// PNG. The GL surface must be current. False (with the reason in error) on failure.
bool writeContactSheet(ViewerStage& stage, const std::string& path, std::string& error);

}  // namespace spxview
