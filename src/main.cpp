// The desktop / headless program.
#include "engine/platform/sdl/DemoScene.h"
#include "engine/platform/sdl/Runner.h"

int main(int argc, char** argv) {
    // The application the program runs. TODO: the game's own delegate replaces the demo here.
    const eng::ApplicationFactory factory = [] { return eng::createDemoApplication(); };
    return eng::runProgram(argc, argv, factory);
}
