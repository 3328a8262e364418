#include "engine/scene/LayerColor.h"

#include "engine/runtime/Director.h"

namespace eng {

LayerColor* LayerColor::create() {
    LayerColor* layer = new LayerColor;
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::instance()->winSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    LayerColor* layer = new LayerColor;
    if (!layer->initWithColor(color, width, height)) {
        delete layer;
        return nullptr;
    }
    return autoreleased(layer);
}

LayerColor::LayerColor() = default;

bool LayerColor::init() {
    const Size size = Director::instance()->winSize();
    return initWithColor({0, 0, 0, 0}, size.width, size.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize({width, height});
    return true;
}

void LayerColor::changeWidth(float width) {
    setContentSize({width, contentSize().height});
}

void LayerColor::changeHeight(float height) {
    setContentSize({contentSize().width, height});
}

void LayerColor::changeWidthAndHeight(float width, float height) {
    setContentSize({width, height});
}

void LayerColor::draw() {}

}  // namespace eng
