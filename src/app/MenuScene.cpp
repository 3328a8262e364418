/*
 * Builds the menu through MenuPad, whose header stays confined to here.
 */
#include "app/Scenes.h"

#include "menus/MenuPad.h"

eng::Scene* menuScene() {
    return MenuPad::scene();
}
