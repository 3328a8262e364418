#pragma once

#include <optional>
#include <string>
#include <vector>

namespace eng {

// One command of a headless input script. Coordinates are design coordinates (y up).
struct ScriptCommand {
    enum class Kind { Tap, Press, Move, Release, Back, Tilt, Screenshot, Quit };
    long tick = 0;
    Kind kind = Kind::Quit;
    int touchId = 0;
    float x = 0.0f;
    float y = 0.0f;
    std::string name;  // screenshot name
};

// Parses a script: one command a line, "<tick> <command> [args]"; blank lines and lines
// starting with '#' are skipped. Commands are returned sorted by tick, ties in file order.
// On a bad line returns nothing and sets error to one line naming the line.
std::optional<std::vector<ScriptCommand>> parseInputScript(const std::string& text,
                                                           std::string& error);

// Reads and parses a script file; error says why when it cannot.
std::optional<std::vector<ScriptCommand>> loadInputScript(const std::string& path,
                                                          std::string& error);

}  // namespace eng
