/*
 * Hands the request for a battle scene on to GameLayer's factory.
 */
#include "app/Scenes.h"

#include "battle/GameLayer.h"

eng::Scene* battleScene() {
    return GameLayer::scene();
}
