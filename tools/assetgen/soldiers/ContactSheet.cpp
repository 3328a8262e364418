/*
 * Rebuilds pictures of soldiers from their tiles, frames and actions and lays them out on a cairo
 * canvas. Both entry points turn a soldier's picture into a cairo surface, look up the frame of
 * each wanted step, hand it to drawFrame and destroy the surface once that soldier is done.
 * drawFrame knows nothing of the layout: it gets an origin and a scale, so one routine serves both
 * the doubled sheet with boxes and the scaled bands without them. Frame and tile lookups go
 * through at(), so an index outside the file throws.
 */
#include "soldiers/ContactSheet.h"

#include <algorithm>

#include "common/Canvas.h"

namespace assetgen {

namespace {

// The element transform's placement, as the game's renderer maps a tile vertex (vx, vy) onto
// the picture plane: columns (m0, m1), (m4, m5) and the translation, before its y flip.
struct ElementMatrix {
    double m0, m1, m4, m5;
    int addW, addH;  // multiples of the tile's width / height added to x and y translation
    bool swapWH;     // the y translation adds the width and the x one the height
};

// clang-format off
constexpr ElementMatrix kElementMatrices[8] = {
    {1, 0, 0, 1, 0, 0, false},   {1, 0, 0, -1, 0, 1, false},
    {-1, 0, 0, 1, 1, 0, false},  {-1, 0, 0, -1, 1, 1, false},
    {0, 1, 1, 0, 0, 0, true},    {0, 1, -1, 0, 1, 0, true},
    {0, -1, 1, 0, 0, 1, true},   {0, -1, -1, 0, 1, 1, true},
};
// clang-format on

// A premultiplied cairo copy of a straight-alpha picture.
cairo_surface_t* toSurface(const Image& img) {
    // The caller owns the returned surface and must destroy it. ARGB32 wants colour already
    // multiplied by alpha, in one native-endian 32-bit value with alpha on top.
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < img.width; ++x) {
            const uint8_t* p = img.pixel(x, y);
            const uint32_t a = p[3];
            // The division truncates: a channel of 200 at alpha 128 becomes 25600 / 255 = 100.
            row[x] = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
        }
    }
    // Cairo must be told of pixels written directly, or it may go on using an earlier state of the
    // surface.
    cairo_surface_mark_dirty(s);
    return s;
}

// Draws one frame with its origin at (ox, oy), k device pixels per picture pixel.
void drawFrame(cairo_t* cr, cairo_surface_t* picture, const SpriteFile& file,
               const SpriteFrame& frame, double ox, double oy, double k, bool mirror, bool boxes,
               cairo_filter_t filter) {
    for (const TileElement& e : frame.elements) {
        const Corners& t = file.tiles.at(e.tile);
        const int w = t.x2 - t.x1, h = t.y2 - t.y1;
        // The mask keeps the index within the eight rows. Transform 2 flips left to right: with w
        // = 10 and e.x = 5, tile column 0 lands at 15 and column 10 at 5, so the tile still covers
        // 5 to 15.
        const ElementMatrix& m = kElementMatrices[e.transform & 7];
        const double px = e.x, py = -e.y;
        const double tx = px + (m.swapWH ? m.addW * h : m.addW * w);
        const double ty = py + (m.swapWH ? m.addH * w : m.addH * h);
        cairo_save(cr);
        cairo_translate(cr, ox, oy);
        // The transform set last acts first: a tile is placed in picture pixels, then scaled, then
        // moved to (ox, oy). A negative x scale therefore mirrors the whole figure about its
        // origin, not each tile about itself.
        cairo_scale(cr, mirror ? -k : k, k);
        cairo_matrix_t place;
        // The signs of m1, m4 and ty turn because the table has y up and cairo has y down; m5
        // would turn twice and so stays.
        cairo_matrix_init(&place, m.m0, -m.m1, -m.m4, m.m5, tx, -ty);
        cairo_transform(cr, &place);
        cairo_rectangle(cr, 0, 0, w, h);
        // Without the clip the paint would also bring in the tile's neighbours in the picture.
        cairo_clip(cr);
        cairo_set_source_surface(cr, picture, -t.x1, -t.y1);
        // The filter belongs to the source pattern, which the line above replaces for each tile,
        // so it has to be set again here.
        cairo_pattern_set_filter(cairo_get_source(cr), filter);
        cairo_paint(cr);
        cairo_restore(cr);
    }
    if (!boxes) {
        return;
    }
    cairo_set_line_width(cr, 1.0);
    for (size_t i = 0; i < frame.boxes.size(); ++i) {
        const Corners& b = frame.boxes[i];
        // Mirroring swaps the edges: a box from -3 to 5 becomes -5 to 3, which keeps x1 the
        // smaller.
        const double x1 = mirror ? -b.x2 : b.x1, x2 = mirror ? -b.x1 : b.x2;
        // The half pixel inset centres the one-pixel line on pixel centres, so the outline stays
        // sharp and inside the box.
        cairo_rectangle(cr, ox + x1 * k + 0.5, oy + b.y1 * k + 0.5, (x2 - x1) * k - 1,
                        (b.y2 - b.y1) * k - 1);
        // This relies on SoldierRig::frame putting its four head boxes first.
        if (i < 4) {
            cairo_set_source_rgba(cr, 1, 0.15, 0.1, 0.9);
        } else {
            cairo_set_source_rgba(cr, 0.1, 0.9, 1, 0.7);
        }
        cairo_stroke(cr);
    }
    cairo_set_source_rgba(cr, 1, 1, 0, 0.9);
    cairo_rectangle(cr, ox - 2, oy - 0.5, 4, 1);
    cairo_rectangle(cr, ox - 0.5, oy - 2, 1, 4);
    cairo_fill(cr);
}

constexpr Rgb kBackdrop = hex(0x8C8A78);  // a mid, dusty ground tone like the battlefields

}  // namespace

Image soldierSheet(const SoldierOutput& soldier) {
    const SpriteFile& file = soldier.file;
    constexpr double k = 2.0;
    constexpr int cellW = 96 * 2, cellH = 100 * 2, labelW = 110, titleH = 28;
    size_t columns = 0;
    for (const SpriteAction& a : file.actions) {
        columns = std::max(columns, a.steps.size());
    }
    // One extra column shows the first step mirrored, the way a soldier walking right looks.
    Canvas canvas(labelW + static_cast<int>(columns + 1) * cellW,
                  titleH + static_cast<int>(file.actions.size()) * cellH);
    cairo_t* cr = canvas.cr();
    canvas.fillRect(0, 0, canvas.width(), canvas.height(), kBackdrop);
    canvas.textLeft(soldier.name + "  (" + std::to_string(file.tiles.size()) + " tiles, " +
                        std::to_string(file.frames.size()) + " frames, picture " +
                        std::to_string(soldier.picture.width) + "x" +
                        std::to_string(soldier.picture.height) + ")",
                    8, titleH / 2.0, 14, Weight::Bold, {1, 1, 1});
    cairo_surface_t* picture = toSurface(soldier.picture);
    for (size_t row = 0; row < file.actions.size(); ++row) {
        const SpriteAction& a = file.actions[row];
        const double top = titleH + row * cellH;
        canvas.textLeft(std::to_string(row) + " " + a.name, 6, top + cellH / 2.0, 12,
                        Weight::Regular, {1, 1, 1});
        for (size_t col = 0; col <= a.steps.size(); ++col) {
            // The mirrored cell follows directly after the row's own last step, so in shorter rows
            // it sits left of the final column. It reuses step 0, so each action needs at least
            // one step.
            const bool mirror = col == a.steps.size();
            const SpriteStep& s = a.steps[mirror ? 0 : col];
            const double left = labelW + col * cellW;
            canvas.fillRect(left + 2, top + 2, cellW - 4, cellH - 4,
                            shade(kBackdrop, mirror ? 0.8 : 0.9));
            const double ox = left + cellW / 2.0, oy = top + cellH - 14;
            cairo_set_source_rgba(cr, 0.25, 0.22, 0.18, 0.8);
            cairo_rectangle(cr, left + 4, oy, cellW - 8, 1);
            cairo_fill(cr);
            drawFrame(cr, picture, file, file.frames.at(s.frame), ox, oy, k, mirror, true,
                      CAIRO_FILTER_NEAREST);
            std::string label = "mirrored";
            if (!mirror) {
                label = "f";
                label.append(std::to_string(s.frame))
                    .append(" +")
                    .append(std::to_string(s.delayMs));
            }
            canvas.textLeft(label, left + 6, top + cellH - 6, 10, Weight::Regular, {1, 1, 1});
        }
    }
    cairo_surface_destroy(picture);
    return canvas.toImage();
}

Image soldiersOverview(const std::vector<SoldierOutput>& soldiers) {
    // One column per soldier; bands of poses at scope size, battlefield size and the smallest.
    struct Shown {
        int action, step;  // step -1: the last one
    };
    struct Band {
        double scale;
        int height;
        std::vector<Shown> poses;
    };
    // The action indexes follow the order of soldierActions: 0 standing idle, 1 standing fire, 2
    // walking, 3 standing death, 5 crouching fire. Reordering the actions there changes which
    // poses appear here.
    const std::vector<Band> bands = {
        {3.74, 350, {{0, 0}}},
        {3.74, 245, {{5, 0}}},
        {1.0, 96, {{0, 0}, {1, 0}, {5, 0}}},
        {1.0, 96, {{2, 2}, {3, -1}}},
        {0.4, 42, {{0, 0}, {1, 0}, {2, 2}, {5, 0}, {3, -1}}},
    };
    constexpr int kColumn = 250;
    int height = 0;
    for (const Band& b : bands) {
        height += b.height;
    }
    Canvas canvas(kColumn * static_cast<int>(soldiers.size()), height);
    cairo_t* cr = canvas.cr();
    canvas.fillRect(0, 0, canvas.width(), canvas.height(), kBackdrop);
    for (size_t i = 0; i < soldiers.size(); ++i) {
        const SoldierOutput& s = soldiers[i];
        cairo_surface_t* picture = toSurface(s.picture);
        double top = 0;
        for (const Band& b : bands) {
            // Poses share the column evenly: three of them get about 83 pixels each, and the
            // middle one stands at 125.
            const double cell = static_cast<double>(kColumn) / b.poses.size();
            for (size_t j = 0; j < b.poses.size(); ++j) {
                const SpriteAction& a = s.file.actions.at(b.poses[j].action);
                const size_t step = b.poses[j].step < 0 ? a.steps.size() - 1 : b.poses[j].step;
                const SpriteFrame& f = s.file.frames.at(a.steps.at(step).frame);
                drawFrame(cr, picture, s.file, f, i * kColumn + (j + 0.5) * cell,
                          top + b.height - 4 * b.scale, b.scale, false, false,
                          CAIRO_FILTER_BILINEAR);
            }
            top += b.height;
        }
        cairo_surface_destroy(picture);
    }
    return canvas.toImage();
}

}  // namespace assetgen
