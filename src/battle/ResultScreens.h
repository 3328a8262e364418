// The win and lose screens the battle leaves in its scene when it ends.
#pragma once

namespace eng {
class Node;
}

// Adds a new win screen to the battle's scene (the level was cleared).
void addWinScreen(eng::Node* battleScene);
// Adds a new lose screen to the battle's scene (the revive was refused).
void addLoseScreen(eng::Node* battleScene);
