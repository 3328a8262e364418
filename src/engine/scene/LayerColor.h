#pragma once

#include "engine/base/Color.h"
#include "engine/scene/ColorAndOpacity.h"
#include "engine/scene/Layer.h"

namespace eng {

// A layer filled with one colour and opacity over its content size (the design size unless
// set).
class LayerColor : public Layer, public ColorAndOpacity {
public:
    // A new transparent black layer of the design size, autoreleased.
    static LayerColor* create();
    // A new layer of the colour, design size, autoreleased.
    static LayerColor* create(const Color4B& color);
    // A new layer of the colour and size, autoreleased.
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    // Initialises with colour and size.
    virtual bool initWithColor(const Color4B& color, float width, float height);

    // Changes the width / height / both of the filled area.
    void changeWidth(float width);
    void changeHeight(float height);
    void changeWidthAndHeight(float width, float height);

    // Fills the content rectangle (through the quad renderer).
    void draw() override;

protected:
    LayerColor();
    friend class CreateAccess;
};

}  // namespace eng
