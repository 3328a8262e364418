/*
 * Lays pictures out in rows on one page and copies each there with its edge pixels repeated around
 * it. packAtlas orders the items by index, tries candidate page sizes by growing area through
 * shelfPack, and draws with extrude only once a layout has succeeded. Layout positions point at
 * the picture inside its padding, so the drawing and the frame list share them unchanged.
 */
#include "common/AtlasPacker.h"

#include <algorithm>
#include <numeric>
#include <optional>
#include <stdexcept>

namespace assetgen {

namespace {

struct Placement {
    int x, y;  // top-left of the picture itself (inside its padding)
};

// Shelf packing, tallest first: simple, and dense enough for our mix of panels and icons.
std::optional<std::vector<Placement>> shelfPack(const std::vector<PackItem>& items,
                                                const std::vector<size_t>& order, int pageW,
                                                int pageH, int pad) {
    // Filled by item index, not packing order, so the caller can pair it with the items directly.
    std::vector<Placement> out(items.size());
    int shelfY = 0, shelfH = 0, cursorX = 0;
    for (size_t idx : order) {
        const int w = items[idx].image.width + 2 * pad;
        const int h = items[idx].image.height + 2 * pad;
        if (w > pageW) {
            return std::nullopt;
        }
        // With 28x28 pictures, pad 2 and a 64 wide page, each takes 32: the first two land at (2,
        // 2) and (34, 2), the third opens a shelf at (2, 34).
        if (cursorX + w > pageW) {
            shelfY += shelfH;
            cursorX = 0;
            shelfH = 0;
        }
        if (shelfY + h > pageH) {
            return std::nullopt;
        }
        out[idx] = {cursorX + pad, shelfY + pad};
        cursorX += w;
        shelfH = std::max(shelfH, h);
    }
    return out;
}

void extrude(Image& page, const Image& img, int px, int py, int pad) {
    for (int y = -pad; y < img.height + pad; ++y) {
        const int sy = std::clamp(y, 0, img.height - 1);
        const int dy = py + y;
        if (dy < 0 || dy >= page.height) {
            continue;
        }
        for (int x = -pad; x < img.width + pad; ++x) {
            const int dx = px + x;
            if (dx < 0 || dx >= page.width) {
                continue;
            }
            // For a picture 4 wide and pad 2, x runs from -2 to 5 and reads columns 0, 0, 0, 1, 2,
            // 3, 3, 3.
            const int sx = std::clamp(x, 0, img.width - 1);
            std::copy_n(img.pixel(sx, sy), 4, page.pixel(dx, dy));
        }
    }
}

}  // namespace

PackedPage packAtlas(const std::vector<PackItem>& items, int maxSize, int padding) {
    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (items[a].image.height != items[b].image.height) {
            return items[a].image.height > items[b].image.height;
        }
        return items[a].name < items[b].name;
    });

    // Candidate pages from small to large area; the first that fits wins.
    std::vector<std::pair<int, int>> sizes;
    for (int w = 64; w <= maxSize; w *= 2) {
        for (int h = 64; h <= maxSize; h *= 2) {
            // Pages are never taller than wide and at most four times as wide as tall. Equal areas
            // keep this loop's order in the stable sort, so 128x128 is tried before 256x64.
            if (h <= w && w <= 2 * h * 2) {
                sizes.emplace_back(w, h);
            }
        }
    }
    std::stable_sort(sizes.begin(), sizes.end(),
                     [](auto a, auto b) { return a.first * a.second < b.first * b.second; });

    for (auto [w, h] : sizes) {
        auto placed = shelfPack(items, order, w, h, padding);
        if (!placed) {
            continue;
        }
        PackedPage result;
        result.page = Image(w, h);
        for (size_t i = 0; i < items.size(); ++i) {
            const Image& img = items[i].image;
            extrude(result.page, img, (*placed)[i].x, (*placed)[i].y, padding);
            result.frames.push_back(
                {items[i].name, (*placed)[i].x, (*placed)[i].y, img.width, img.height});
        }
        return result;
    }
    throw std::runtime_error("atlas pictures do not fit on one page");
}

}  // namespace assetgen
