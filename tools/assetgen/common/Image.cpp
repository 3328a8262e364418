/*
 * Resizes images by averaging blocks of source pixels and copies one image into another. Both work
 * on all four channels alike, alpha included, and blit replaces the target's pixels without
 * blending.
 */
#include "common/Image.h"

#include <algorithm>

namespace assetgen {

Image downscale(const Image& src, int width, int height) {
    Image out(width, height);
    for (int y = 0; y < height; ++y) {
        // Source rows y0 up to but not including y1 feed this output row: shrinking 5 rows to 2
        // takes rows 0-1, then 2-4. The max keeps at least one row when the output is larger than
        // the source.
        const int y0 = y * src.height / height;
        const int y1 = std::max(y0 + 1, (y + 1) * src.height / height);
        for (int x = 0; x < width; ++x) {
            const int x0 = x * src.width / width;
            const int x1 = std::max(x0 + 1, (x + 1) * src.width / width);
            uint32_t sum[4] = {0, 0, 0, 0};
            for (int sy = y0; sy < y1; ++sy) {
                for (int sx = x0; sx < x1; ++sx) {
                    const uint8_t* p = src.pixel(sx, sy);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            const uint32_t n = static_cast<uint32_t>((y1 - y0) * (x1 - x0));
            uint8_t* d = out.pixel(x, y);
            for (int c = 0; c < 4; ++c) {
                // Adding n / 2 rounds to nearest: a sum of 7 over 4 pixels gives 2, not 1.
                d[c] = static_cast<uint8_t>((sum[c] + n / 2) / n);
            }
        }
    }
    return out;
}

void blit(Image& dst, const Image& src, int x, int y) {
    for (int row = 0; row < src.height; ++row) {
        const int dy = y + row;
        // Parts that fall outside the target are skipped, so x and y may be negative.
        if (dy < 0 || dy >= dst.height) {
            continue;
        }
        for (int col = 0; col < src.width; ++col) {
            const int dx = x + col;
            if (dx < 0 || dx >= dst.width) {
                continue;
            }
            std::copy_n(src.pixel(col, row), 4, dst.pixel(dx, dy));
        }
    }
}

}  // namespace assetgen
