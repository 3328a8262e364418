#include "engine/scene/Scene.h"

#include "engine/runtime/Director.h"

namespace eng {

Scene* Scene::create() {
    Scene* scene = new Scene;
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    return autoreleased(scene);
}

Scene::Scene() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
}

bool Scene::init() {
    setContentSize(Director::instance()->winSize());
    return true;
}

}  // namespace eng
