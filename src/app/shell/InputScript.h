#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

// One command of a headless input script. Coordinates are design coordinates (y up), tilt in g.
struct ScriptCommand {
    enum class Kind {
        Tap,
        Press,
        Move,
        Release,
        Cancel,
        Back,
        Tilt,
        HoldTilt,
        ReleaseTilt,
        Screenshot,
        Quit
    };
    long tick = 0;
    Kind kind = Kind::Quit;
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::string name;  // screenshot name
};

// The script format, one command a line: "<tick> <command> [args]"; blank lines and lines
// starting with '#' are skipped. A command runs immediately before tick <tick> (the first tick
// is 0), in file order among the commands of that tick.
//   tap X Y               a touch goes down and up at X Y (touch id 0)
//   press|move|release|cancel ID X Y   one phase of touch ID (cancel: taken away by the
//                         system, as when the window loses a finger)
//   back                  the back key
//   tilt X Y              one accelerometer reading (X Y in g) on this tick; it replaces the
//                         platform's reading of this tick and ends a held tilt
//   hold-tilt X Y         the reading X Y on this tick and on every later one, until another
//                         tilt command; "hold-tilt 0 0" ends the hold like release-tilt
//   release-tilt          ends a held tilt: the platform's own readings count again
//   screenshot NAME       the frame of this tick is saved as NAME(.png) in the screenshot folder
//   quit                  the program ends before this tick runs
// The commands, one line each, for --help.
std::string inputScriptHelp();

// Parses a script. Commands are returned sorted by tick, ties in file order. On a bad line
// returns nothing and sets error to one line naming the line. With `warning` given, a bad last
// line without a line end (a recording whose run died while writing it) is left out instead,
// and `warning` says so in one line.
std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text,
                                                           std::string& error,
                                                           std::string* warning = nullptr);

// Reads and parses a script file; error says why when it cannot (a folder is no script).
std::optional<std::vector<ScriptCommand>> loadInputScript(const std::string& path,
                                                          std::string& error,
                                                          std::string* warning = nullptr);

}  // namespace shell
