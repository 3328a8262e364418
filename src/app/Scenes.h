// Where the game's screens lead to one another. Each screen asks here for the scene of the next,
// so the battle, the shop and the menu do not include one another's headers.
#pragma once

namespace eng {
class Scene;
}

// The battle preparation screen (the shop host): after a battle, and from the menu's start.
eng::Scene* preparationScene();
// A new battle on `currentMap`.
eng::Scene* battleScene();
// The main menu.
eng::Scene* menuScene();
