#include "engine/runtime/Application.h"

#include "engine/base/Log.h"
#include "engine/runtime/Director.h"

namespace eng {

namespace {
Application* gApplication = nullptr;
}

Application::Application() {
    if (gApplication)
        warnMisuse("a second application replaces the first");
    gApplication = this;
}

Application::~Application() {
    if (gApplication == this)
        gApplication = nullptr;
}

void Application::setAnimationInterval(double seconds) {
    Director::instance()->setAnimationInterval(seconds);
}

int Application::run() {
    return onLaunch() ? 0 : 1;
}

Application* Application::instance() {
    return gApplication;
}

}  // namespace eng
