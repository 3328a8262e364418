/*
 * Hands out the scene that WeaponsShop builds as the preparation screen.
 */
#include "app/Scenes.h"

#include "armoury/WeaponsShop.h"

eng::Scene* preparationScene() {
    return WeaponsShop::scene();
}
