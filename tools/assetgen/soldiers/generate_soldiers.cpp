// Entry point of the soldier part: nine animation files with their pictures.
#include "assetgen.h"

namespace assetgen {

void generateSoldiers(const Context& ctx) {
    std::filesystem::create_directories(ctx.outDir);
}

}  // namespace assetgen
