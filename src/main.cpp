// The desktop / headless program: the engine's runner with the game's renderer-initialisation
// entry, which launches the game's delegate on the first surface.
#include "app/AppEntry.h"
#include "engine/platform/sdl/Runner.h"

int main(int argc, char** argv) {
    return eng::runProgram(argc, argv, &GameRendererInit);
}
