/*
 * Ties the game's delegate to the running engine: the tick length goes to the director, and a
 * refused launch becomes exit code 1.
 */
#include "engine/runtime/Application.h"

#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"

namespace eng {

Application::Application() = default;

Application::~Application() = default;

void Application::setAnimationInterval(double seconds) {
    Director::instance()->setAnimationInterval(seconds);
}

int Application::run() {
    return onLaunch() ? 0 : 1;
}

Application* Application::instance() {
    return Engine::instance()->application();
}

}  // namespace eng
