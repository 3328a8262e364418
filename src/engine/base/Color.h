/*
 * Plain colour values that default to opaque white and compare component by component. toColor4F
 * is the step from byte channels to the floating-point form.
 */
#pragma once

#include <cstdint>

namespace eng {

// 8-bit RGB colour.
struct Color3B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B& o) const = default;
};

// 8-bit RGBA colour.
struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B& o) const = default;
};

// Floating-point RGBA colour, components 0..1.
struct Color4F {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color4F& o) const = default;
};

inline constexpr Color3B kColorWhite{255, 255, 255};
inline constexpr Color3B kColorBlack{0, 0, 0};
inline constexpr Color3B kColorRed{255, 0, 0};
inline constexpr Color3B kColorGreen{0, 255, 0};
inline constexpr Color3B kColorBlue{0, 0, 255};
inline constexpr Color3B kColorYellow{255, 255, 0};
inline constexpr Color3B kColorGray{166, 166, 166};

// The float form of an 8-bit colour.
constexpr Color4F toColor4F(const Color4B& c) {
    // Dividing by 255 makes both ends exact: 0 gives 0.0 and 255 gives 1.0, while 166 gives about
    // 0.651. Alpha is scaled like the rest, and the colour channels are not multiplied by it.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

}  // namespace eng
