#include "app/Scenes.h"

#include "app/ContentGallery.h"

// Until the main menu is built this leads to the gallery of the game's content.
// CHANGE TO `return MenuPad::scene();` once it exists.
eng::Scene* menuScene() {
    return ContentGallery::scene();
}
