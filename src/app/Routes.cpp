/*
 * Fills a table of functions and hands it over whole; no screen is built here, as each function
 * creates its scene or result layer only when called.
 */
#include "app/Routes.h"

#include "armoury/WeaponsShop.h"
#include "battle/GameLayer.h"
#include "menus/GameOver.h"
#include "menus/GameSuccess.h"
#include "menus/MenuPad.h"
#include "ui/Scenes.h"

void setGameRoutes() {
    SceneRoutes routes;
    routes.preparation = [] { return WeaponsShop::scene(); };
    routes.battle = [] { return GameLayer::scene(); };
    routes.menu = [] { return MenuPad::scene(); };
    routes.winScreen = []() -> eng::Layer* { return GameSuccess::create(); };
    routes.loseScreen = []() -> eng::Layer* { return GameOver::create(); };
    setSceneRoutes(routes);
}
