// The content of one soldier animation file, as the game's loader reads it: one bitmap, one
// list-mode tile set, frames of placed tiles with collision boxes, and the actions.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// Corners in picture pixels, y down; x1 < x2 and y1 < y2 for every box that is written.
struct Corners {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool operator==(const Corners&) const = default;
    void unite(const Corners& o);
};

struct TileElement {
    int tile = 0;       // index into the one tile set
    int transform = 0;  // element transform code 0..7
    int x = 0, y = 0;   // offset of the tile's top-left corner from the sprite origin

    bool operator==(const TileElement&) const = default;
};

struct SpriteFrame {
    Corners bounds;
    std::vector<TileElement> elements;  // drawn in order, later ones on top
    std::vector<Corners> boxes;         // four head boxes, then body boxes

    bool operator==(const SpriteFrame&) const = default;
};

struct SpriteStep {
    int frame = 0;
    int delayMs = 0;  // on top of the game's own per-step delay
};

struct SpriteAction {
    std::string name;
    std::vector<SpriteStep> steps;
};

struct SpriteFile {
    int bitmapId = 0;
    std::vector<Corners> tiles;  // rectangles of the picture
    std::vector<SpriteFrame> frames;
    std::vector<SpriteAction> actions;

    // Index of an equal frame already present, or of the frame appended.
    int addFrame(const SpriteFrame& frame);
    // Union of the bounds of the action's frames.
    Corners actionBounds(const SpriteAction& action) const;
};

// The file's bytes: big-endian, written through the project's data output stream.
std::vector<uint8_t> serialiseSprite(const SpriteFile& file);

}  // namespace assetgen
