// The routes between the game's screens. A screen asks here for the scene (or layer) of the next
// one, so the battle, the shop and the menus never include or link one another; the program
// sets where each route leads when it launches (setSceneRoutes).
#pragma once

namespace eng {
class Layer;
class Scene;
}  // namespace eng

// Where each route leads: functions making a new scene or layer.
struct SceneRoutes {
    eng::Scene* (*preparation)() = nullptr;  // the battle preparation screen (the shop host)
    eng::Scene* (*battle)() = nullptr;       // a new battle on `currentMap`
    eng::Scene* (*menu)() = nullptr;         // the main menu
    eng::Layer* (*winScreen)() = nullptr;    // the win screen a cleared battle shows
    eng::Layer* (*loseScreen)() = nullptr;   // the lose screen a lost battle shows
};

// Sets every route (the program, at launch).
void setSceneRoutes(const SceneRoutes& routes);

// The battle preparation screen (the shop host): after a battle, and from the menu's start.
eng::Scene* preparationScene();
// A new battle on `currentMap`.
eng::Scene* battleScene();
// The main menu.
eng::Scene* menuScene();
// A new win screen, or null when its pictures cannot be built.
eng::Layer* winScreen();
// A new lose screen, or null when its pictures cannot be built.
eng::Layer* loseScreen();
