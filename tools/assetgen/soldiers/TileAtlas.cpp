/*
 * Draws each body part once per kind, angle and side, trims it to its pixels, and later arranges
 * the images on one sheet. tile() appends to entries_ and hands out the position there as the tile
 * index. pack() fills its rectangles in that same order, so an index holds wherever the tile
 * lands. Call pack() after the last tile(), since it lays out only the tiles drawn so far.
 */
#include "soldiers/TileAtlas.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "common/Canvas.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kPictureWidth = 256;
constexpr int kGap = 1;  // transparent pixels between tiles, on top of each tile's own margin

}  // namespace

TileRef TileAtlas::tile(PartKind kind, int angle, bool far) {
    // Angles are compared as given, so 0 and 360 would become two tiles.
    for (const Entry& e : entries_) {
        if (e.kind == kind && e.angle == angle && e.far == far) {
            return e.ref;
        }
    }
    // The part is measured and drawn in body units, the tile in pixels.
    PartExtent ext = partExtent(kind, style_);
    ext.x0 *= kFigureScale, ext.y0 *= kFigureScale, ext.x1 *= kFigureScale, ext.y1 *= kFigureScale;
    // The part is modelled at its rest angle, so only the difference is turned: resting at 90 and
    // asked for 120, it turns by 30.
    const double turn = (angle - ext.restAngle) * kPi / 180.0;
    const double c = std::cos(turn), s = std::sin(turn);
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (double px : {ext.x0, ext.x1}) {
        for (double py : {ext.y0, ext.y1}) {
            const double rx = px * c - py * s, ry = px * s + py * c;
            x0 = std::min(x0, rx), x1 = std::max(x1, rx);
            y0 = std::min(y0, ry), y1 = std::max(y1, ry);
        }
    }
    // Drawn with room to spare; trimmed afterwards.
    const int left = static_cast<int>(std::floor(x0)) - 2;
    const int top = static_cast<int>(std::floor(y0)) - 2;
    const int w = static_cast<int>(std::ceil(x1)) + 2 - left;
    const int h = static_cast<int>(std::ceil(y1)) + 2 - top;

    Canvas canvas(w, h);
    cairo_t* cr = canvas.cr();
    // Cairo applies the last transform first: scale, turn, then shift. The pivot, at the body-unit
    // origin, therefore lands on canvas pixel (-left, -top).
    cairo_translate(cr, -left, -top);
    cairo_rotate(cr, turn);
    cairo_scale(cr, kFigureScale, kFigureScale);
    drawPart(cr, kind, style_, far);

    // Trim to the drawn pixels plus the one-pixel margin, so tiles and frame bounds are tight.
    const Image full = canvas.toImage();
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (full.pixel(x, y)[3] != 0) {
                minX = std::min(minX, x), maxX = std::max(maxX, x);
                minY = std::min(minY, y), maxY = std::max(maxY, y);
            }
        }
    }
    // Nothing was drawn, so the box falls back to pixel (0, 0), and the margin below makes it a
    // blank 2x2 tile.
    if (maxX < 0) {
        minX = minY = maxX = maxY = 0;
    }
    minX = std::max(0, minX - 1), minY = std::max(0, minY - 1);
    maxX = std::min(w - 1, maxX + 1), maxY = std::min(h - 1, maxY + 1);
    Image trimmed(maxX - minX + 1, maxY - minY + 1);
    for (int y = 0; y < trimmed.height; ++y) {
        std::copy_n(full.pixel(minX, minY + y), trimmed.width * 4, trimmed.pixel(0, y));
    }
    // The index must equal the slot that push_back fills next. Trimming moves the pivot too: with
    // left = -7 and minX = 1 it lies at x = 6.
    Entry e{kind,
            angle,
            far,
            {static_cast<int>(entries_.size()), -left - minX, -top - minY},
            std::move(trimmed)};
    entries_.push_back(std::move(e));
    return entries_.back().ref;
}

Image TileAtlas::pack(std::vector<Corners>& rects) const {
    // Shelves, tallest first; ties by index so the layout depends only on the tiles.
    std::vector<size_t> order(entries_.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return entries_[a].image.height > entries_[b].image.height;
    });
    rects.assign(entries_.size(), {});
    int x = 0, y = 0, shelf = 0;
    for (size_t i : order) {
        const Image& img = entries_[i].image;
        // At x = 200 a tile 60 wide would end at 260, past 256, so it opens a new shelf.
        if (x + img.width > kPictureWidth) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        // Stored by tile index, not by packing order; x2 and y2 lie one past the last pixel.
        rects[i] = {x, y, x + img.width, y + img.height};
        x += img.width + kGap;
        shelf = std::max(shelf, img.height);
    }
    Image picture(kPictureWidth, y + shelf);
    for (size_t i = 0; i < entries_.size(); ++i) {
        blit(picture, entries_[i].image, rects[i].x1, rects[i].y1);
    }
    return picture;
}

}  // namespace assetgen
