/*
 * Picks the content and save folders by the same order of precedence: command line, then
 * environment variable, then the platform's default. The result is just a path; nothing here tests
 * that the folder exists.
 */
#include "app/shell/Locations.h"

#include <cstdlib>

#include "engine/platform/Identity.h"
#include "engine/platform/Platform.h"

namespace shell {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, from which no string may be built. Unset and
    // empty thus look alike, and both fall through to the platform's default.
    return value ? value : "";
}

}  // namespace

std::string assetsFolder(const Options& options, const eng::Platform& platform) {
    if (!options.assetsDir.empty())
        return options.assetsDir;
    if (std::string env = environment(kAssetsVariable); !env.empty())
        return env;
    return platform.defaultContentFolder();
}

std::string saveFolder(const Options& options, const eng::Platform& platform) {
    if (!options.saveDir.empty())
        return options.saveDir;
    if (std::string env = environment(kSaveDirVariable); !env.empty())
        return env;
    return platform.defaultSaveFolder(eng::identity().saveFolder);
}

}  // namespace shell
