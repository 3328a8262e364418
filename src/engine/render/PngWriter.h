#pragma once

#include <cstdint>
#include <string>

namespace eng {

// Writes 8-bit RGBA pixels (rows top to bottom) as a PNG file; false when it cannot be written.
bool writePng(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace eng
