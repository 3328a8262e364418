// The tiles of one soldier picture: every (part, angle, side) drawn once, then packed.
#pragma once

#include <cstddef>
#include <vector>

#include "common/Image.h"
#include "soldiers/BodyParts.h"
#include "soldiers/SpriteFile.h"

namespace assetgen {

struct TileRef {
    int index;           // tile index in the file's tile set
    int pivotX, pivotY;  // where the part's pivot lies inside the tile
};

class TileAtlas {
public:
    explicit TileAtlas(const SoldierStyle& style) : style_(style) {}

    // The tile of the part turned to the direction angle (whole degrees); drawn on first use.
    TileRef tile(PartKind kind, int angle, bool far);
    // Size of a tile handed out by tile().
    int width(int index) const { return entries_[index].image.width; }
    int height(int index) const { return entries_[index].image.height; }

    // Lays every tile out on one picture; rects receives each tile's corners in index order.
    Image pack(std::vector<Corners>& rects) const;

private:
    struct Entry {
        PartKind kind;
        int angle;
        bool far;
        TileRef ref;
        Image image;
    };
    const SoldierStyle& style_;
    std::vector<Entry> entries_;
};

}  // namespace assetgen
