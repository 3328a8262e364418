#pragma once

#include "engine/platform/sdl/Options.h"
#include "engine/platform/sdl/SurfaceEntry.h"

namespace eng {

// The desktop / headless program: parses the command line, sets up assets, save folder, clock
// and sound, opens the window (or the offscreen surface), calls the renderer-initialisation
// entry with the game's application factory and runs the frame loop. Returns the exit status;
// every error ends with one line on stderr.
int runProgram(int argc, const char* const argv[], const ApplicationFactory& factory);

// The options of the running program (defaults before runProgram parsed them).
const Options& programOptions();

}  // namespace eng
