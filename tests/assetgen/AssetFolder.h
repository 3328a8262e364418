// Shared helpers of the generated-content tests: the assets folder, image headers, plists.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

namespace assetgen_test {

// The generated assets folder (QM_ASSETS, else ./assets).
inline std::filesystem::path assetsDir() {
    const char* env = std::getenv("QM_ASSETS");
    return env ? std::filesystem::path(env) : std::filesystem::path("assets");
}

}  // namespace assetgen_test
