#include "app/FirstScene.h"

#include "engine/platform/sdl/DemoScene.h"

// Until the main menu exists the game opens on the engine's demo scene.
// CHANGE TO `return MenuPad::scene();` once the main menu is built.
eng::Scene* createFirstScene() {
    return eng::createDemoScene();
}
