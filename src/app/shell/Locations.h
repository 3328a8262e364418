#pragma once

#include <string>

#include "app/shell/Options.h"

namespace eng {
class Platform;
}

namespace shell {

// Environment variables the program reads when the command line does not say.
inline constexpr const char* kAssetsVariable = "QM_ASSETS";
inline constexpr const char* kSaveDirVariable = "QM_SAVE_DIR";

// The content folder: --assets, else $QM_ASSETS, else the port's default content folder.
std::string assetsFolder(const Options& options, const eng::Platform& platform);

// The save folder: --save-dir, else $QM_SAVE_DIR, else the port's default folder for the
// game's save-folder name.
std::string saveFolder(const Options& options, const eng::Platform& platform);

}  // namespace shell
