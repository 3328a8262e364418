#pragma once

#include <functional>

#include "app/shell/Options.h"

namespace shell {

// The renderer-initialisation entry the program calls with the surface size in pixels each
// time its drawing surface is created; false when the game could not launch.
using SurfaceEntry = std::function<bool(int width, int height)>;

// The desktop / headless program: hands the game's identity to the engine, parses the command
// line, sets up assets, save folder, clock, sound and the bridge stand-ins, opens the window
// (or the offscreen surface), calls `entry` and runs the engine's frame loop with the input
// script's player as its per-tick hook. Returns the exit status; every error ends with one
// line on stderr.
int runProgram(int argc, const char* const argv[], const SurfaceEntry& entry);

// The options of the running program (defaults before runProgram parsed them).
const Options& programOptions();

}  // namespace shell
