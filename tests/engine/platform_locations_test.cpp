// Where the desktop port keeps saves and looks for content when the program names neither.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/platform/sdl/SdlPlatform.h"
#include "engine/resources/FileUtils.h"

namespace {

// Runs a table of environment settings through one platform object and checks the save folder it
// gives for each, then restores the environment and checks the default content folder.
TEST(SdlLocations, SavesUnderDataHomeThenHomeThenTheWorkingFolder) {
    struct Case {
        const char* dataHome;  // null: unset
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/xdg", "/home/u", "/xdg/somegame"},
        {nullptr, "/home/u", "/home/u/.local/share/somegame"},
        {"", "/home/u", "/home/u/.local/share/somegame"},
        {nullptr, nullptr, "somegame"},
    };
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    // An empty optional marks a variable that was unset, so the restore can unset it again. The
    // text is copied because later setenv calls may invalidate the pointer from getenv.
    std::optional<std::string> before[2];
    for (int i = 0; i < 2; ++i) {
        if (const char* v = std::getenv(names[i]))
            before[i] = v;
    }
    auto put = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    // Built before the first change, so every case passes only if the environment is read at the
    // call.
    const eng::SdlPlatform platform(nullptr);
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.dataHome);
        put("HOME", c.home);
        // EXPECT lets the loop go on after a mismatch, so the restore below still runs.
        EXPECT_EQ(platform.defaultSaveFolder("somegame"), c.expected)
            << (c.dataHome ? c.dataHome : "-") << " / " << (c.home ? c.home : "-");
    }
    for (int i = 0; i < 2; ++i) {
        put(names[i], before[i] ? before[i]->c_str() : nullptr);
    }
    EXPECT_EQ(platform.defaultContentFolder(), eng::FileUtils::executableFolder() + "/assets");
}

}  // namespace
