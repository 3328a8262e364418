#include "app/Scenes.h"

#include "app/ContentGallery.h"

// Until the preparation screen is built this leads to the gallery of the game's content.
// CHANGE TO `return WeaponsShop::scene();` once it exists.
eng::Scene* preparationScene() {
    return ContentGallery::scene();
}
