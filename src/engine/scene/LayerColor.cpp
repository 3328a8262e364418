/*
 * Fills a rectangle with one colour by handing a quad to the shared QuadRenderer. The factories
 * end in initWithColor, which splits the colour into the RGB and opacity kept by the node and
 * stores the size as the content size. The resizing methods change nothing but that size. draw()
 * reads colour, size and world transform afresh on each call, so a change shows at the next draw
 * with nothing to rebuild.
 */
#include "engine/scene/LayerColor.h"

#include "engine/base/Create.h"
#include "engine/render/QuadRenderer.h"
#include "engine/runtime/Director.h"

namespace eng {

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    const Size size = Director::instance()->winSize();
    return create(color, size.width, size.height);
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    return createAutoreleasedWith<LayerColor>(&LayerColor::initWithColor, color, width, height);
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

void LayerColor::draw() {
    const Size& size = contentSize();
    const Color4B c = color4B();
    if (c.a == 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    // The blend is premultiplied, so the colour is scaled by the opacity here.
    const auto scaled = [&](std::uint8_t channel) {
        // Adding 127 before dividing rounds to the nearest value: 200 at opacity 128 gives (25600
        // + 127) / 255 = 100, and opacity 255 leaves the channel unchanged.
        return static_cast<std::uint8_t>((unsigned(channel) * c.a + 127) / 255);
    };
    const Point corners[4] = {{0, 0}, {size.width, 0}, {0, size.height}, {size.width, size.height}};
    V2F_C4B_T2F quad[4];
    for (int i = 0; i < 4; ++i) {
        // The vertices go out in world space, using the matrix visit() stored just before calling
        // draw().
        const Point p = worldTransform().transformPoint(corners[i]);
        quad[i] = V2F_C4B_T2F{p.x, p.y, scaled(c.r), scaled(c.g), scaled(c.b), c.a, 0, 0};
    }
    QuadRenderer::instance().addColorQuad(quad);
}

}  // namespace eng
