#include "ui/Scenes.h"

#include <cstdio>
#include <cstdlib>

namespace {

SceneRoutes& routes() {
    static SceneRoutes r;
    return r;
}

// A route the program has not set is a fault of the program, not of the player: it stops here
// with the route's name instead of crashing somewhere in a screen.
template <class Result>
Result* follow(Result* (*route)(), const char* name) {
    if (route == nullptr) {
        std::fprintf(stderr, "the scene route '%s' was followed before the program set it\n", name);
        std::abort();
    }
    return route();
}

}  // namespace

void setSceneRoutes(const SceneRoutes& r) {
    routes() = r;
}

eng::Scene* preparationScene() {
    return follow(routes().preparation, "preparation");
}

eng::Scene* battleScene() {
    return follow(routes().battle, "battle");
}

eng::Scene* menuScene() {
    return follow(routes().menu, "menu");
}

eng::Layer* winScreen() {
    return follow(routes().winScreen, "win screen");
}

eng::Layer* loseScreen() {
    return follow(routes().loseScreen, "lose screen");
}
