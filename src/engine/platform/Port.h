// What the port a build runs on (QM_PORT) provides besides its Platform: each port folder
// defines these.
#pragma once

#include <memory>

#include "engine/platform/Platform.h"

namespace eng {

class InputSink;

// The port's platform, delivering input to `sink`; its surface is not open yet.
std::unique_ptr<Platform> createPlatform(InputSink* sink);

}  // namespace eng
