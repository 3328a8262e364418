#include "app/Scenes.h"

#include "app/ContentGallery.h"

// Until the battle is built this leads to the gallery of the game's content.
// CHANGE TO `return GameLayer::scene();` once it exists.
eng::Scene* battleScene() {
    return ContentGallery::scene();
}
