#pragma once

#include <string>

namespace eng::testing {

// Shuts the running engine down and starts a fresh one, as a new process would find it: scenes,
// timers, caches, observers, the clock, the view, the GL state cache and the resource warnings
// all start over (a warning of the old run is given again, so a test can expect its own). The
// store is closed without a flush (sets not flushed are lost, as when the process is killed) and
// the fresh engine opens its store in `saveDir` on first use ("" = the default folder). An open
// surface of the port (the shared headless context) stays available to the new engine, which
// assumes nothing about the GL state it finds.
void restartEngine(const std::string& saveDir = "");

}  // namespace eng::testing
