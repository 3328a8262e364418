#pragma once

#include <optional>
#include <string>

#include "engine/base/Clock.h"

namespace shell {

// The command line of the desktop / headless program.
struct Options {
    bool headless = false;
    bool fullscreen = false;
    bool autoplay = false;
    bool autoplayTilt = false;  // the bot picks tilt, not the joystick, in the first battle
    long level = -1;            // the bot starts at this level when it is unlocked; -1 the next
    long difficulty = -1;       // the bot sets this difficulty in the settings; -1 the store's
    bool fast = false;          // headless: draw one tick in four
    bool stats = false;         // print the frame stats once per second of game time
    bool screens = false;       // print a line each time the screen on show changes
    bool help = false;
    bool gallery = false;  // open on the gallery of the game's content instead of the menu
    int width = 800;
    int height = 480;
    long frames = -1;  // headless tick count; -1 = until the game ends (desktop: until closed)
    long hashAt = -1;  // print the state fingerprint before this tick; -1 = never
    std::string assetsDir;
    std::string saveDir;
    std::string scriptFile;
    std::string recordFile;  // every input event is written here as a script
    std::string screenshotDir;
    std::string tourDir;                 // write a picture of every screen here and end
    std::optional<eng::LocalDate> date;  // the calendar date the game reads, when given
};

// Parses argv; on a bad argument returns nothing and sets error to one line saying why.
std::optional<Options> parseOptions(int argc, const char* const argv[], std::string& error);

// The --help text, one line per option.
std::string optionsHelp(const std::string& program);

}  // namespace shell
