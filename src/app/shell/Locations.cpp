/*
 * Settles the content and save folders by falling through from the command line to the
 * environment, where a variable set to nothing counts as unset.
 */
#include "app/shell/Locations.h"

#include <cstdlib>

#include "engine/resources/FileUtils.h"

namespace shell {

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    // getenv returns null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

}  // namespace

std::string assetsFolder(const Options& options) {
    if (!options.assetsDir.empty())
        return options.assetsDir;
    if (std::string env = environment(kAssetsVariable); !env.empty())
        return env;
    return eng::FileUtils::executableFolder() + "/assets";
}

std::string saveFolder(const Options& options) {
    if (!options.saveDir.empty())
        return options.saveDir;
    return environment(kSaveDirVariable);
}

}  // namespace shell
