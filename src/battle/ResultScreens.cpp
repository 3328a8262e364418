#include "battle/ResultScreens.h"

#include "engine/runtime/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "ui/Scenes.h"

namespace {

// A result screen whose pictures cannot be built must not leave the player in an empty scene:
// the battle preparation takes its place.
void addOrLeave(eng::Node* battleScene, eng::Layer* screen) {
    if (screen != nullptr) {
        battleScene->addChild(screen);
    } else {
        eng::Director::instance()->replaceScene(preparationScene());
    }
}

}  // namespace

void addWinScreen(eng::Node* battleScene) {
    addOrLeave(battleScene, winScreen());
}

void addLoseScreen(eng::Node* battleScene) {
    addOrLeave(battleScene, loseScreen());
}
