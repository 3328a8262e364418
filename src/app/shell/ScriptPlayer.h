#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/shell/InputScript.h"
#include "engine/base/Geometry.h"
#include "engine/platform/FrameLoop.h"

namespace eng {
class InputSink;
}

namespace shell {

// Where a screenshot called `name` goes in `folder` (".png" is added when missing).
std::string screenshotPath(const std::string& folder, const std::string& name);

// Plays an input script through the same path as real input: design coordinates become
// surface pixels and go to the input sink (the GL view, the dispatchers). It is the frame
// loop's per-tick hook, so every command lands immediately before the tick it names, and tilt
// readings replace the platform's reading of their tick.
class ScriptPlayer {
public:
    // `shotDir` is where screenshot commands write.
    ScriptPlayer(std::vector<ScriptCommand> commands, eng::InputSink& input, std::string shotDir);

    // Runs the commands due before input.tick; sends that tick's reading when the script has
    // one (a tilt on this tick or a held tilt) and says so in input; sets input.quit on quit.
    void beforeTick(eng::TickInput& input);
    // The hook to hand to the frame loop (refers to this player).
    eng::TickHook hook();

private:
    // Applies one command; false for quit.
    bool apply(const ScriptCommand& c, std::optional<eng::Point>& once);

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    eng::InputSink& input_;
    std::string shotDir_;
    std::optional<eng::Point> held_;  // the held tilt, if any
};

}  // namespace shell
