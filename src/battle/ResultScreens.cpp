#include "battle/ResultScreens.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"

void addWinScreen(eng::Node* battleScene) {
    // CHANGE TO GameSuccess::create()
    battleScene->addChild(eng::Layer::create());
}

void addLoseScreen(eng::Node* battleScene) {
    // CHANGE TO GameOver::create()
    battleScene->addChild(eng::Layer::create());
}
