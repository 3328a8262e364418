// A picture in memory: 8-bit RGBA, straight (not premultiplied) alpha, rows top to bottom.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4 bytes

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(static_cast<size_t>(w) * h * 4, 0) {}

    uint8_t* pixel(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* pixel(int x, int y) const {
        return &rgba[(static_cast<size_t>(y) * width + x) * 4];
    }
};

// Box-filtered reduction to an arbitrary size (used for mini-maps and previews).
Image downscale(const Image& src, int width, int height);
// Copies src into dst with its top-left corner at (x, y); no blending.
void blit(Image& dst, const Image& src, int x, int y);

}  // namespace assetgen
