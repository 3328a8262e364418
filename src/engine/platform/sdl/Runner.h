#pragma once

#include "engine/platform/sdl/Options.h"
#include "engine/platform/sdl/SurfaceEntry.h"

namespace eng {

// The desktop / headless program: parses the command line, sets up assets, save folder, clock
// and sound, opens the window (or the offscreen surface), calls the renderer-initialisation
// entry with the game's application factory and runs the frame loop. Returns the exit status;
// every error ends with one line on stderr.
int runProgram(int argc, const char* const argv[], const ApplicationFactory& factory);

// The game's renderer-initialisation entry: called with the surface size in pixels each time
// the drawing surface is created; false when the game could not launch.
using SurfaceEntry = std::function<bool(int width, int height)>;

// Same, with the game supplying its own renderer-initialisation entry (which launches its
// application through surfaceCreated()).
int runProgram(int argc, const char* const argv[], const SurfaceEntry& entry);

// The options of the running program (defaults before runProgram parsed them).
const Options& programOptions();

}  // namespace eng
