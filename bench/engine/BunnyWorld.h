#pragma once

// The scene both bunnymark programs draw: N sprites of one 128 x 32 atlas (four 32 x 32
// frames), moving with constant velocity and bouncing off the 800 x 480 edges. Positions are
// the sprites' top-left corners in y-down pixels. Deterministic, so both programs draw the
// same frames.
#include <cstdint>
#include <vector>

namespace bench {

inline constexpr int kAtlasW = 128;
inline constexpr int kAtlasH = 32;
inline constexpr int kBunnyW = 32;
inline constexpr int kBunnyH = 32;

struct FrameRect {
    int x, y, w, h;
};

struct Bunny {
    float x, y, vx, vy;
};

// The atlas frame of bunny i.
inline FrameRect frameFor(int i) {
    return {(i % 4) * kBunnyW, 0, kBunnyW, kBunnyH};
}

// Straight-alpha RGBA pixels of the atlas, rows from the top: four tinted blobs with ears.
inline std::vector<uint8_t> bunnyAtlasPixels() {
    std::vector<uint8_t> px(kAtlasW * kAtlasH * 4, 0);
    const uint8_t tint[4][3] = {{240, 240, 240}, {240, 200, 160}, {180, 220, 240}, {220, 180, 230}};
    for (int f = 0; f < 4; ++f) {
        for (int y = 0; y < kBunnyH; ++y) {
            for (int x = 0; x < kBunnyW; ++x) {
                const float u = (x - 15.5f) / 12.0f, v = (y - 20.0f) / 10.0f;
                const bool body = u * u + v * v <= 1.0f;
                const bool ear = y < 12 && ((x >= 9 && x <= 12) || (x >= 19 && x <= 22));
                if (!body && !ear)
                    continue;
                uint8_t* p = &px[(y * kAtlasW + f * kBunnyW + x) * 4];
                p[0] = tint[f][0];
                p[1] = tint[f][1];
                p[2] = tint[f][2];
                p[3] = 255;
            }
        }
    }
    return px;
}

struct BunnyWorld {
    std::vector<Bunny> bunnies;

    explicit BunnyWorld(int n) {
        uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        bunnies.resize(n);
        for (Bunny& b : bunnies) {
            b.x = next() * (800 - kBunnyW);
            b.y = next() * (480 - kBunnyH);
            b.vx = (next() - 0.5f) * 8;
            b.vy = (next() - 0.5f) * 8;
        }
    }

    void step() {
        for (Bunny& b : bunnies) {
            b.x += b.vx;
            b.y += b.vy;
            if (b.x < 0 || b.x > 800 - kBunnyW)
                b.vx = -b.vx;
            if (b.y < 0 || b.y > 480 - kBunnyH)
                b.vy = -b.vy;
        }
    }
};

}  // namespace bench
