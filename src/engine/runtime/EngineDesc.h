// Everything an engine needs to know when it starts: who the program is, where its saves and
// its content live, which clock it runs on and which sound it plays through.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Identity.h"
#include "engine/platform/Platform.h"

namespace eng {

class AudioBackend;

// How the engine's clock runs.
enum class ClockMode {
    Real,     // the machine's clock (the desktop game)
    Virtual,  // moves one tick interval per tick, settable (headless runs and tests)
};

struct EngineDesc {
    Identity identity;
    // The store's folder; empty: the identity's save-folder name in the working folder.
    std::string saveFolder;
    // Where content is looked up; empty: "assets" beside the program.
    std::vector<std::string> searchPaths;
    ClockMode clock = ClockMode::Real;
    // A virtual clock starts here (milliseconds since the epoch); unset: the real time now.
    std::optional<std::uint64_t> clockStartMillis;
    AudioChoice audio = AudioChoice::Silent;
    // Makes the backend of AudioChoice::Device (the port's own sound output).
    std::function<std::unique_ptr<AudioBackend>()> deviceAudio;
};

}  // namespace eng
