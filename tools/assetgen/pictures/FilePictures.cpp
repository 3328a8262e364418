// Pictures loaded by file name: digit strips with exact cell layouts, bars, gauges, the
// level-select pages and loose text plates.
#include <cmath>

#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

using namespace style;

namespace {

// A strip of equal cells; glyphs[k] is drawn centred in cell k.
struct DigitStrip {
    const char* file;
    int cellWidth;
    int cellHeight;
    const char* glyphs;  // one character per cell; '%' '.' '/' ':' allowed
    Rgb color;
    double size;  // font size relative to the cell height
};

constexpr DigitStrip kStrips[] = {
    {"timenum.png", 20, 25, "0123456789:", hex(0xF2ECD6), 0.95},
    {"enemynum.png", 11, 19, "0123456789/", hex(0xF2ECD6), 0.95},
    {"moneynum.png", 10, 16, "0123456789", hex(0xE8B64A), 0.95},
    {"shadinum.png", 13, 21, "0123456789.%", hex(0xE8DDB0), 0.9},
    {"fixnum.png", 11, 12, "0123456789%", hex(0xD8E8C0), 1.0},
    {"shesu.png", 11, 12, "0123456789.", hex(0xE8DDB0), 1.0},
    {"shanghainum.png", 11, 16, "0123456789", hex(0xE8B64A), 0.95},
};

void digitStrip(const Canvas& c, const DigitStrip& s) {
    for (int k = 0; s.glyphs[k]; ++k) {
        const std::string g(1, s.glyphs[k]);
        const double cx = k * s.cellWidth + s.cellWidth / 2.0;
        const double cy = s.cellHeight / 2.0;
        // Glyphs stay inside their cell: neighbours overlap when placed 1-2 units closer.
        const double maxW = s.cellWidth - 1.5;
        const double size = s.cellHeight * s.size;
        c.text(g, cx + 0.8, cy + 0.8, size, Weight::Bold, {0, 0, 0}, maxW, 0.8);
        c.text(g, cx, cy, size, Weight::Bold, s.color, maxW);
    }
}

// A full bar 41 x 151 with segments; code shows its bottom fraction.
void bar(const Canvas& c, Rgb col) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, w, 0);
    const Rgb lo = shade(col, 0.6), hi = shade(col, 1.3);
    cairo_pattern_add_color_stop_rgb(g, 0, lo.r, lo.g, lo.b);
    cairo_pattern_add_color_stop_rgb(g, 0.35, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    c.roundedRect(3, 1, w - 6, h - 2, 4);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 1; i < 10; ++i) {
        c.fillRect(3, i * h / 10, w - 6, 1.5, kInk, 0.45);
    }
}

// A gauge arc around a round control centred at (cx, 78) from the picture's lower-left corner;
// only the arc is drawn, the rest stays transparent so the control shows through.
void gauge(const Canvas& c, double cx, double from, double to, Rgb col) {
    cairo_t* cr = c.cr();
    const double cy = c.height() - 78.0;
    c.setColor(kInk, 0.6);
    cairo_set_line_width(cr, 12);
    cairo_arc(cr, cx, cy, 70, from, to);
    cairo_stroke(cr);
    c.setColor(col);
    cairo_set_line_width(cr, 8);
    cairo_arc(cr, cx, cy, 70, from, to);
    cairo_stroke(cr);
    // Tick marks every tenth of the arc.
    c.setColor(kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    for (int i = 1; i < 10; ++i) {
        const double a = from + (to - from) * i / 10;
        cairo_move_to(cr, cx + std::cos(a) * 65, cy + std::sin(a) * 65);
        cairo_line_to(cr, cx + std::cos(a) * 75, cy + std::sin(a) * 75);
    }
    cairo_stroke(cr);
}

void conditionBar(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.45, 0.8, 0.35);
    cairo_pattern_add_color_stop_rgb(g, 0.6, 0.85, 0.75, 0.25);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.75, 0.3, 0.15);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 2, 0, 13, h);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (int i = 1; i < 8; ++i) {
        c.fillRect(2, i * h / 8, 13, 1, kInk, 0.4);
    }
}

void indicator(const Canvas& c) {
    // Five cells of 12.6 revealed one by one from the left.
    for (int i = 0; i < 5; ++i) {
        const double x = i * 12.6;
        c.fillRect(x + 1, 3, 10.6, 18, kInk, 0.6);
        c.fillRect(x + 2, 4, 8.6, 16, mix(kSignal, hex(0x7AC050), i / 4.0));
    }
}

}  // namespace

std::vector<Picture> filePictures() {
    std::vector<Picture> p;
    for (const DigitStrip& s : kStrips) {
        int cells = 0;
        while (s.glyphs[cells]) {
            ++cells;
        }
        p.push_back(
            {s.file, s.cellWidth * cells, s.cellHeight, [&s](Canvas& c) { digitStrip(c, s); }});
    }
    p.push_back({"gl_hp_rect.png", 41, 151, [](Canvas& c) { bar(c, hex(0xB83828)); }});
    p.push_back({"gl_zd_rect.png", 41, 151, [](Canvas& c) { bar(c, hex(0xC89A40)); }});
    // Breath gauge over the breath button (centre x 85.5 - 53 in this picture), on its right.
    p.push_back({"huxi_h.png", 120, 158, [](Canvas& c) {
                     gauge(c, 32.5, -M_PI / 2 + 0.15, M_PI / 2 - 0.15, hex(0x6FB8D8));
                 }});
    // Reload gauge over the fire button (centre x 714.5 - 631), on its left.
    p.push_back({"zidan_h.png", 120, 158, [](Canvas& c) {
                     gauge(c, 83.5, M_PI / 2 + 0.15, 3 * M_PI / 2 - 0.15, hex(0xE8B64A));
                 }});
    p.push_back({"fixbar.png", 17, 97, conditionBar});
    p.push_back({"zhibiao1.png", 63, 24, indicator});
    p.push_back({"naijiu.png", 420, 64, [](Canvas& c) {
                     plate(c, "RIFLE WORN OUT - REPAIR IT FIRST", hex(0xFF8A5A), 19);
                 }});
    for (int page = 1; page <= 3; ++page) {
        p.push_back({numbered("xg_bg", page, ".png"), 800, 427,
                     [page](Canvas& c) { drawLevelPage(c, page); }});
    }
    return p;
}

}  // namespace assetgen
