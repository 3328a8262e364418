/*
 * Creates scenes whose content size is the director's window size, read once in init, after the
 * constructor has fixed the anchoring.
 */
#include "engine/scene/Scene.h"

#include "engine/base/Create.h"
#include "engine/runtime/Director.h"

namespace eng {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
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
