#include "app/FirstScene.h"

#include "app/ContentGallery.h"

// Until the main menu exists the game opens on the gallery of its content.
// CHANGE TO `return MenuPad::scene();` once the main menu is built.
eng::Scene* createFirstScene() {
    return ContentGallery::scene();
}
