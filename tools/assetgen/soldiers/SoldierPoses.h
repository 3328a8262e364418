// The seven actions of every soldier as sequences of poses.
#pragma once

#include <vector>

#include "soldiers/SoldierRig.h"

namespace assetgen {

struct PoseStep {
    Pose pose;
    int delayMs = 0;
};

struct PosedAction {
    const char* name;
    std::vector<PoseStep> steps;
};

// In the order the game selects them by index: standing idle, fire, walk, die, then
// crouching idle, fire, die.
std::vector<PosedAction> soldierActions(const SoldierStyle& style);

}  // namespace assetgen
