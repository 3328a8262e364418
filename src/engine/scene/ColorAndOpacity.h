#pragma once

#include <cstdint>

#include "engine/base/Color.h"

namespace eng {

// Colour and opacity of the nodes that have them (sprites, colour layers, labels, menu items).
// They do not cascade to children. Fades and tints act on nodes that have this interface.
class ColorAndOpacity {
public:
    virtual ~ColorAndOpacity() = default;

    // Sets the tint colour (white = the picture as it is).
    virtual void setColor(const Color3B& color) {
        color_ = color;
        colorChanged();
    }
    const Color3B& color() const { return color_; }
    // Sets the opacity, 0 (transparent) to 255 (opaque).
    virtual void setOpacity(std::uint8_t opacity) {
        opacity_ = opacity;
        colorChanged();
    }
    std::uint8_t opacity() const { return opacity_; }
    // Colour and opacity together.
    Color4B color4B() const { return {color_.r, color_.g, color_.b, opacity_}; }

protected:
    // Hook for nodes that cache vertex colours.
    virtual void colorChanged() {}

private:
    Color3B color_ = kColorWhite;
    std::uint8_t opacity_ = 255;
};

}  // namespace eng
