#pragma once

#include <string>

namespace eng::testing {

// Shuts the running engine down and starts a fresh one, as a new process would find it: scenes,
// timers, caches, observers, the clock and the view all start over. The store is closed
// without a flush (sets not flushed are lost, as when the process is killed) and the fresh
// engine opens its store in `saveDir` on first use ("" = the default folder). An open surface
// of the port (the shared headless context) stays available to the new engine. Resource
// warnings already printed are forgotten, so a test can expect its own.
void restartEngine(const std::string& saveDir = "");

}  // namespace eng::testing
