// Entry point of the sound part: every effect and both music tracks.
#include "assetgen.h"

namespace assetgen {

void generateSounds(const Context& ctx) { (void)ctx; }

}  // namespace assetgen
