// Where the program finds its content and its saves: the command line first, then the game's
// environment variables, then the port's default folders.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/shell/GameIdentity.h"
#include "app/shell/Locations.h"
#include "engine/platform/Identity.h"
#include "engine/platform/Port.h"
#include "engine/resources/FileUtils.h"

namespace {

// Sets an environment variable (null: unset) for the scope, restoring it afterwards.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because setenv or unsetenv may invalidate the
        // pointer getenv returned.
        if (const char* old = std::getenv(name))
            old_ = old;
        // An empty string still sets the variable; only null removes it.
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty optional means the variable was unset before, which differs from one that held an
    // empty string.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    // Kept as a pointer, so the name must outlive this object.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Locations, CommandLineThenEnvironmentThenThePortsDefault) {
    struct Case {
        const char* option;
        const char* env;
        std::string assets;
        std::string saves;
    };
    ScopedEnv dataHome("XDG_DATA_HOME", "/data");
    const eng::Identity previous = eng::identity();
    eng::setIdentity(shell::gameIdentity());
    const std::unique_ptr<eng::Platform> platform = eng::createPlatform(nullptr);
    const std::string besideProgram = eng::FileUtils::executableFolder() + "/assets";
    const std::string gameSaves = "/data/" + shell::gameIdentity().saveFolder;
    // One value feeds both folders in each row; the last two rows expect an empty variable to
    // count like an unset one.
    const Case cases[] = {
        {"/cli", "/env", "/cli", "/cli"},
        {"", "/env", "/env", "/env"},
        {"", "", besideProgram, gameSaves},
        {"", nullptr, besideProgram, gameSaves},
    };
    for (const Case& c : cases) {
        // Scoped to the loop body, so each row starts from the test's original environment.
        ScopedEnv assets(shell::kAssetsVariable, c.env);
        ScopedEnv saves(shell::kSaveDirVariable, c.env);
        shell::Options o;
        o.assetsDir = c.option;
        o.saveDir = c.option;
        EXPECT_EQ(shell::assetsFolder(o, *platform), c.assets)
            << c.option << " / " << (c.env ? c.env : "-");
        EXPECT_EQ(shell::saveFolder(o, *platform), c.saves)
            << c.option << " / " << (c.env ? c.env : "-");
    }
    // The EXPECT checks above don't return early, so a failed row still gets here and later tests
    // see the previous identity.
    eng::setIdentity(previous);
}

}  // namespace
