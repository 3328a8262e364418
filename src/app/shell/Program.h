#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "app/shell/Options.h"

namespace shell {

// The renderer-initialisation entry the program calls with the surface size in pixels each
// time its drawing surface is created; false when the game could not launch.
using SurfaceEntry = std::function<bool(int width, int height)>;

// One run of the program, in its phases: start() hands the game's identity to the engine,
// parses the command line, checks the content, sets up the save folder, clock, sound and the
// bridge stand-ins, opens the port's surface, calls `entry` and builds the per-tick input (the
// input script's player, the recorder, the bot or the tour); step() runs one frame of the
// engine's frame loop; finish() shuts the game and the engine down and says how the run went.
// A desktop calls step() until it is false; a host with its own frame callback (a browser)
// calls it once per frame. Every error ends with one line on stderr.
class ProgramRun {
public:
    ProgramRun();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // Nothing when the game runs; otherwise the exit status of a run that ended at once (--help,
    // a bad argument, missing content, no surface...).
    std::optional<int> start(int argc, const char* const argv[], const SurfaceEntry& entry);
    // One frame; false once the run is over (then call finish()).
    bool step();
    // Ends a started run; returns the exit status.
    int finish();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// The desktop / headless program: a ProgramRun from start to finish. Returns the exit status.
int runProgram(int argc, const char* const argv[], const SurfaceEntry& entry);

// The options of the running program (defaults before a run parsed them).
const Options& programOptions();

}  // namespace shell
