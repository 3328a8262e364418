// The scene the game opens on.
#pragma once

namespace eng {
class Scene;
}

// A new scene for the game to start with.
eng::Scene* createFirstScene();
