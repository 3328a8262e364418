#pragma once

#include <string>

#include "app/shell/Options.h"

namespace shell {

// Environment variables the program reads when the command line does not say.
inline constexpr const char* kAssetsVariable = "QM_ASSETS";
inline constexpr const char* kSaveDirVariable = "QM_SAVE_DIR";

// The content folder: --assets, else $QM_ASSETS, else "assets" beside the program.
std::string assetsFolder(const Options& options);

// The save folder: --save-dir, else $QM_SAVE_DIR; empty when neither says, and the store then
// uses the engine's default folder for the game's save-folder name.
std::string saveFolder(const Options& options);

}  // namespace shell
