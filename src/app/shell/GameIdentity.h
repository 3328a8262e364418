#pragma once

#include "engine/platform/Identity.h"

namespace shell {

// The game as the engine knows it: program name, window title, save-folder name.
const eng::Identity& gameIdentity();

}  // namespace shell
