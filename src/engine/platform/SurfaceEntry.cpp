#include "engine/platform/SurfaceEntry.h"

#include <cstdio>

#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Director.h"
#include "engine/runtime/Engine.h"
#include "engine/runtime/GLView.h"
#include "engine/runtime/NotificationCenter.h"

namespace eng {

bool surfaceCreated(int width, int height, const ApplicationFactory& factory) {
    Renderer& renderer = *Renderer::instance();
    Director* director = Director::instance();
    // The port calls this once its surface and GL context exist.
    renderer.setSurfaceAvailable(true);
    renderer.setSurfaceSize(width, height);
    if (director->openGLView()) {
        // The context is new: every GL name the engine held belongs to the lost one.
        renderer.recreateGLResources();
        const int failed = TextureCache::instance()->reloadAllTextures();
        if (failed > 0)
            std::fprintf(stderr, "%d textures could not be reloaded\n", failed);
        NotificationCenter::instance()->postNotification(kEventComeToForeground);
        renderer.applyGLDefaults();
        return true;
    }
    GLView::instance()->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->setFrameRenderer(&renderer);
    renderer.applyGLDefaults();
    if (!factory)
        return false;
    // The engine owns the delegate, so it goes before the services it uses.
    Engine* engine = Engine::instance();
    engine->setApplication(factory());
    if (!engine->application())
        return false;
    return engine->application()->run() == 0;
}

Application* launchedApplication() {
    return Engine::instance()->application();
}

void destroyApplication() {
    Engine::instance()->setApplication(nullptr);
}

}  // namespace eng
