// The desktop / headless program: the game's program shell with the game's
// renderer-initialisation entry, which launches the game's delegate on the first surface.
#include "app/AppEntry.h"
#include "app/shell/Program.h"

int main(int argc, char** argv) {
    return shell::runProgram(argc, argv, &GameRendererInit);
}
