// The shopandsoon atlas: battle preparation, weapons shop, level select, pause, revive and the
// purchase and exit dialogs.
#include <algorithm>
#include <cmath>
#include <utility>

#include "common/Rng.h"
#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

using namespace style;

namespace {

// Rifle index order is shared: shopPictures uses one index for this table, for kRifleFiles and as
// the kind given to rifle, which looks up kRifles in Style.cpp. Reordering one table alone would
// put the wrong name on a drawing.
constexpr const char* kRifleNames[6] = {"M91", "SY", "M16", "AUG", "JTL", "AWP"};
// File name parts for the same indices; index 0 gives wshop_m91.png, m91.png and player_m91.png.
constexpr const char* kRifleFiles[6] = {"m91", "sy", "m16", "aug", "jtl", "awp"};
// Gear index 0 is drawn as the helmet and 1 to 5 as vests by equipment, so this order has to match
// the branches there.
constexpr const char* kGearNames[6] = {"HELMET",      "FLAK VEST", "KEVLAR",
                                       "STEEL PLATE", "CERAMIC",   "EXO SUIT"};
// Printed on the gear cards as a bonus, for example +60 for index 0; it does not affect the
// drawing of the piece.
constexpr int kGearLife[6] = {60, 70, 80, 100, 150, 250};

// Level places on each page, from the page's lower-left corner.
constexpr double kPlaces[2][6][2] = {
    {{136.5, 129}, {311.5, 179}, {428.5, 196}, {472.5, 250}, {566.5, 205}, {640.5, 235}},
    {{166.5, 124}, {249.5, 214}, {350.5, 89}, {369.5, 271}, {496.5, 182}, {617.5, 134}},
};

// The size is given because plate would otherwise pick 48 * 0.45 = 21.6 for the 48 high title
// pictures.
void titlePlate(const Canvas& c, const std::string& text) {
    plate(c, text, kSand, 24);
}

// Covers the whole canvas with one panel. The seed picks the weave texture, so dialogs with
// different seeds do not share the same strokes.
void dialogPanel(const Canvas& c, Tone tone, uint32_t seed) {
    panel(c, 0, 0, c.width(), c.height(), tone, seed);
}

// The text centre sits 2 right of the middle to make up for the 5 wide bar on the left edge.
void nameTag(const Canvas& c, const std::string& name) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kInk, 0.8);
    c.roundedRect(0, 0, w, h, 5);
    cairo_fill(cr);
    c.setColor(kSignal);
    cairo_rectangle(cr, 0, 0, 5, h);
    cairo_fill(cr);
    c.text(name, w / 2 + 2, h / 2, 17, Weight::Bold, kBone, w - 14);
}

void rifleCard(const Canvas& c, int kind) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kInk, 0.35);
    c.roundedRect(0, h * 0.62, w, h * 0.3, 8);
    cairo_fill(cr);
    rifle(c, kind, 4, 4, w - 8, h * 0.8);
}

void gearCard(const Canvas& c, int kind) {
    const double w = c.width(), h = c.height();
    cairo_t* cr = c.cr();
    c.setColor(kInk, 0.35);
    cairo_save(cr);
    cairo_translate(cr, w / 2, h - 10);
    cairo_scale(cr, 1, 0.25);
    cairo_arc(cr, 0, 0, w * 0.38, 0, 2 * M_PI);
    cairo_restore(cr);
    cairo_fill(cr);
    // The top rows stay clear: the name plate beside the preparation screen's card reaches in.
    const double side = std::min(w, h - 24);
    equipment(c, kind, w / 2 - side / 2, 20, side, h - 24);
    c.text(numbered("+", kGearLife[kind]), w / 2, 9, 14, Weight::Bold, kSignal);
}

void buyButton(const Canvas& c, bool pressed) {
    buttonBody(c, 0, 0, c.width(), c.height(), Tone::Rust, pressed);
    c.embossedText("BUY", 24, 11.5 + (pressed ? 1 : 0), 13, kBone);
    // The price digits are printed from x 50 by code: a dark slot behind them.
    c.setColor(kInk, 0.35);
    // The slot ignores the pressed state, so digits printed at a fixed position stay over it in
    // both pictures. At 116 x 26 it spans x 48 to 112 and y 4 to 20.
    c.roundedRect(48, 4, c.width() - 52, c.height() - 10, 4);
    cairo_fill(c.cr());
}

// Size 14 overrides the automatic one, which would be (26 - 3) * 0.5 = 11.5 at this height.
void armButton(const Canvas& c, bool pressed) {
    button(c, "EQUIP", Tone::Olive, pressed, 14);
}

// k runs from 1 to 5 and the tables are read at k - 1, so 0 or 6 would read outside them.
void medal(const Canvas& c, int k) {
    cairo_t* cr = c.cr();
    // Medals 3 and 4 share the label 80; the kHead entry tells them apart by ribbon colour and by
    // the word under the number.
    static constexpr const char* kLabels[5] = {"10", "30", "80", "80", "300"};
    static constexpr bool kHead[5] = {false, true, false, true, false};
    const double cx = c.width() / 2.0, r = 24;
    // Ribbon.
    const Rgb ribbon = kHead[k - 1] ? kRust : kOlive;
    c.setColor(ribbon);
    cairo_move_to(cr, cx - 14, 0);
    cairo_line_to(cr, cx + 14, 0);
    cairo_line_to(cr, cx + 8, 20);
    cairo_line_to(cr, cx - 8, 20);
    cairo_fill(cr);
    c.fillRect(cx - 3, 0, 6, 20, kSignal, 0.7);
    // The disc is placed from the bottom edge. At height 66 its centre is y 39 and its top y 15,
    // so it overlaps the ribbon, which ends at y 20, and must be painted after it.
    const double cy = c.height() - r - 3;
    c.setColor(kInk, 0.5);
    cairo_arc(cr, cx + 1, cy + 2, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The inner circle is shifted 8 up and left of the disc centre, which puts the bright spot
    // there and makes the metal look domed.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 8, cy - 8, 2, cx, cy, r);
    // Medals 1 and 2 are bronze, 3 and 4 silver and 5 gold.
    const Rgb metal = k == 5 ? hex(0xE8C860) : k >= 3 ? hex(0xC8CCD0) : hex(0xC08A50);
    cairo_pattern_add_color_stop_rgb(g, 0, 1, 0.97, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, metal.r * 0.7, metal.g * 0.7, metal.b * 0.7);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The context keeps its own reference to its source pattern, so this drops just the one held
    // here; leaving it out would leak a pattern per medal.
    cairo_pattern_destroy(g);
    c.setColor(kInk, 0.6);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    cairo_stroke(cr);
    c.text(kLabels[k - 1], cx, cy - 4, 13, Weight::Bold, kInk);
    c.text(kHead[k - 1] ? "HEAD" : "KILLS", cx, cy + 9, 7.5, Weight::Bold, kInk);
}

void arrowRight(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The same outline is drawn twice: first shifted by 2.5 as a shadow, then in place as the
    // arrow itself.
    for (int pass = 0; pass < 2; ++pass) {
        const double o = pass == 0 ? 2.5 : 0;
        cairo_move_to(cr, 6 + o, 6 + o);
        cairo_line_to(cr, w - 6 + o, h / 2 + o);
        cairo_line_to(cr, 6 + o, h - 6 + o);
        // This point lies 10 in from the left corners and cuts the notch in the tail.
        cairo_line_to(cr, 16 + o, h / 2 + o);
        cairo_close_path(cr);
        if (pass == 0) {
            c.setColor(kInk, 0.55);
            cairo_fill(cr);
        } else {
            c.setColor(kSignal);
            // A plain fill would clear the path and leave nothing for the outline stroke below.
            cairo_fill_preserve(cr);
            c.setColor(kRustDark);
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        }
    }
}

void preparationPanel(const Canvas& c) {
    const double H = 427;
    panel(c, 0, 0, 800, H, Tone::Olive, 71);
    // Statistics captions left of x 150 on their rows (lower-left origin).
    static constexpr struct {
        double y;
        const char* label;
    } kStats[4] = {{339, "KILLS"}, {283, "HEAD SHOTS"}, {229, "ACCURACY"}, {177, "ROUNDS"}};
    inset(c, 22, 48, 268, H - 116 - 48);
    for (const auto& s : kStats) {
        caption(c, s.label, 32, H - s.y, 15);
        // The round count's slot ends where the ammunition button begins (x 202).
        inset(c, 146, H - s.y - 13, s.y == 177 ? 52 : 90, 26);
    }
    // Medal seats in a strip of their own under the statistics and the soldier bay.
    inset(c, 22, H - 108, 410, 80);
    caption(c, "MEDALS", 30, H - 100, 11);
    for (double mx : {116.0, 183.0, 253.0, 321.0, 389.0}) {
        c.setColor(kInk, 0.35);
        cairo_arc(c.cr(), mx, H - 67, 29, 0, 2 * M_PI);
        cairo_fill(c.cr());
    }
    // Soldier bay with the armed rifle's figures at x 350 on rows 180, 158, 132.
    inset(c, 296, 40, 210, 262);
    c.text("DMG", 322, H - 132, 10, Weight::Bold, kSand);
    c.text("RLD", 322, H - 158, 10, Weight::Bold, kSand);
    c.text("LIFE", 322, H - 180, 10, Weight::Bold, kSand);
    // Rifle and equipment bays with condition troughs 17 x 97 bottom-centred at x 529.
    for (double base : {271.0, 132.0}) {
        inset(c, 515, H - base - 104, 275, 112);
        inset(c, 520, H - base - 99, 19, 101);
        // Beside the readout: the cards hang over the middle of the bays.
        c.text("COND.", 620, H - base + 14, 10, Weight::Bold, kSand);
    }
    caption(c, "RIFLE", 545, H - 383, 14);
    caption(c, "EQUIPMENT", 545, H - 236, 14);
}

void shopPanel(const Canvas& c) {
    panel(c, 0, 0, 800, 427, Tone::Olive, 81);
    // Tab rail on the left and the page seat at (427, 215), 600 x 340.
    inset(c, 56, 427 - 382, 72, 150);
    // The seat is larger than the page so that a border shows. The page covers x 127 to 727 and y
    // 42 to 382, the seat x 122 to 732 and y 37 to 389.
    c.setColor(kInk, 0.3);
    c.roundedRect(122, 427 - 390, 610, 352, 8);
    cairo_fill(c.cr());
}

// Selection changes just the tone; the body is drawn raised either way, so icon and label keep
// their place when tabs switch. Kind 0 shows rifle 2 as the icon, other kinds show equipment 1.
void tab(const Canvas& c, const std::string& label, int kind, bool selected) {
    buttonBody(c, 0, 0, c.width(), c.height(), selected ? Tone::Rust : Tone::Slate, false);
    if (kind == 0) {
        rifle(c, 2, 6, 8, c.width() - 12, 18);
    } else {
        equipment(c, 1, c.width() / 2 - 13, 4, 26, 26);
    }
    c.embossedText(label, c.width() / 2, c.height() - 16, 12, kBone, c.width() - 8);
}

void pageBacking(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.verticalGradient(0, 0, w, h, hex(0x4B5236), hex(0x30351F));
    // Two rows of item bays (the card layout sits in these coordinates, y up).
    for (double rowTop : {h - 320.0, h - 150.0}) {
        // At height 340 the rows cover y 20 to 170 and 190 to 340, and the columns x 4 to 280 and
        // 320 to 596. The card layout relies on these numbers.
        for (double x : {4.0, 320.0}) {
            c.setColor(kInk, 0.22);
            c.roundedRect(x, rowTop, 276, 150, 8);
            cairo_fill(cr);
            c.setColor(kKhaki, 0.35);
            cairo_set_line_width(cr, 1);
            // The half pixel shift puts the 1 wide line on pixel centres; on whole coordinates it
            // would blur over two pixels.
            c.roundedRect(x + 0.5, rowTop + 0.5, 275, 149, 8);
            cairo_stroke(cr);
        }
    }
    // Grain comes last so that it covers the bays as well as the background.
    c.grain(83, 0.05);
}

// The band fades to nothing at the top and bottom edges and is strongest, at 0.85, along the
// middle row.
void scanLine(const Canvas& c) {
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgba(g, 0, 0.4, 1, 0.5, 0);
    cairo_pattern_add_color_stop_rgba(g, 0.5, 0.6, 1, 0.6, 0.85);
    cairo_pattern_add_color_stop_rgba(g, 1, 0.4, 1, 0.5, 0);
    cairo_set_source(c.cr(), g);
    cairo_rectangle(c.cr(), 0, 0, w, h);
    cairo_fill(c.cr());
    cairo_pattern_destroy(g);
}

void playerFigure(const Canvas& c, int kind) {
    drawSoldierFigure(c, kind, 4, 2, c.height() - 4);
}

void unlockMarker(const Canvas& c, bool lit) {
    cairo_t* cr = c.cr();
    // Small inside its 98 x 104 (the selection frame and mini-map are placed by that size), so
    // the finished levels a few tens of units away stay in view.
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = 24;
    const Rgb col = lit ? hex(0xFFD25A) : kSignal;
    c.setColor(kInk, 0.55);
    cairo_arc(cr, cx, cy, r + 4, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(col);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, r * 0.45, 0, 2 * M_PI);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, 0, -r - 4);
        cairo_line_to(cr, 0, -r * 0.2);
        cairo_restore(cr);
    }
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    if (lit) {
        c.setColor(hex(0xFF5030));
        cairo_arc(cr, cx, cy, 5, 0, 2 * M_PI);
        cairo_fill(cr);
    }
}

void gradeBadge(const Canvas& c, char grade) {
    // Grades other than A and B fall through to the last colour.
    const Rgb col = grade == 'A' ? kSignal : grade == 'B' ? hex(0xB8C4C8) : hex(0xB07A4A);
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The shadow reaches the right and bottom edges; the face is 4 narrower and 5 lower than the
    // picture to leave room for it.
    c.setColor(kInk, 0.55);
    c.roundedRect(3, 5, w - 4, h - 5, 10);
    cairo_fill(cr);
    c.setColor(shade(col, 0.45));
    c.roundedRect(0, 0, w - 4, h - 5, 10);
    cairo_fill(cr);
    c.setColor(col);
    cairo_set_line_width(cr, 3);
    c.roundedRect(4, 4, w - 12, h - 13, 7);
    cairo_stroke(cr);
    // The letter is centred on the face rather than on the picture: (36, 35.5) at 76 x 76.
    c.text(std::string(1, grade), (w - 4) / 2, (h - 5) / 2, h * 0.55, Weight::Bold, col);
}

// The selection frame: four corner brackets, open everywhere else. Its size places the
// mini-map (at (160, 100) on it, underneath) just right of the chosen level; on the marker the
// mini-map stands above its top-right corner. The brackets enclose the level and the mini-map
// in the first place and miss the mini-map in the second, so it always shows whole, and the
// levels around show through the open middle.
void playFrame(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double left = 74, right = 209.5, top = 58, bottom = 136, arm = 11;
    for (const auto& [col, width] : {std::pair{kInk, 5.0}, std::pair{kSignal, 2.5}}) {
        c.setColor(col, 0.9);
        cairo_set_line_width(cr, width);
        for (int i = 0; i < 4; ++i) {
            const double x = i % 2 ? right : left, y = i / 2 ? bottom : top;
            const double dx = i % 2 ? -arm : arm, dy = i / 2 ? -arm : arm;
            cairo_move_to(cr, x, y + dy);
            cairo_line_to(cr, x, y);
            cairo_line_to(cr, x + dx, y);
        }
        cairo_stroke(cr);
    }
}

void levelOverlay(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A map-table frame: border, corner brackets and a compass; the middle stays clear.
    c.setColor(kOliveDark, 0.95);
    cairo_set_line_width(cr, 14);
    // A 14 wide stroke centred 7 from the edge fills exactly the outer 14 pixels.
    cairo_rectangle(cr, 7, 7, w - 14, h - 14);
    cairo_stroke(cr);
    c.setColor(kKhaki);
    cairo_set_line_width(cr, 2);
    cairo_rectangle(cr, 15, 15, w - 30, h - 30);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    for (int i = 0; i < 4; ++i) {
        // The low bit of i chooses left or right and the high bit top or bottom. The arm lengths
        // change sign with them so that brackets point inwards: i = 3 has its corner at (w - 20, h
        // - 20) and its arms run left and up.
        const double x = i % 2 ? w - 20 : 20, y = i / 2 ? h - 20 : 20;
        const double dx = i % 2 ? -30 : 30, dy = i / 2 ? -30 : 30;
        cairo_move_to(cr, x + dx, y);
        cairo_line_to(cr, x, y);
        cairo_line_to(cr, x, y + dy);
    }
    cairo_stroke(cr);
    const double cx = 60, cy = h - 60;
    c.setColor(kKhaki, 0.8);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, cx, cy, 24, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_move_to(cr, cx, cy - 30);
    cairo_line_to(cr, cx + 6, cy);
    cairo_line_to(cr, cx, cy + 30);
    cairo_line_to(cr, cx - 6, cy);
    cairo_close_path(cr);
    cairo_fill(cr);
    c.text("N", cx, cy - 38, 12, Weight::Bold, kKhaki);
}

void revivePanel(const Canvas& c) {
    dialogPanel(c, Tone::Slate, 101);
    c.embossedText("REVIVE?", c.width() / 2.0, 60, 34, kSignal);
    c.text("Full life and full time,", c.width() / 2.0, 118, 20, Weight::Bold, kBone);
    c.text("right where you fell.", c.width() / 2.0, 148, 20, Weight::Bold, kBone);
}

void purchasePanel(const Canvas& c) {
    dialogPanel(c, Tone::Olive, 111);
    const double h = c.height();
    c.embossedText("BUY THIS ITEM?", c.width() / 2.0, 48, 26, kSand);
    // Name plate slot: x 145..245, bottom at y 93 (lower-left origin).
    inset(c, 141, h - 93 - 34, 108, 38);
    // Right of the slot: a name plate may use all of its 100 units.
    c.text("Money is taken at once.", 335, h - 110, 13, Weight::Regular, kSand, 150);
}

}  // namespace

// Paints fixed 800 x 480 coordinates, whatever the canvas size, and covers that area completely
// before anything else is added.
void drawShopBackdrop(const Canvas& c) {
    cairo_t* cr = c.cr();
    c.verticalGradient(0, 0, 800, 480, hex(0x2E3424), hex(0x1C2016));
    // Camouflage blotches.
    Rng rng(121);
    for (int i = 0; i < 160; ++i) {
        const Rgb col = i % 3 == 0 ? hex(0x3F4A2A) : i % 3 == 1 ? hex(0x4F4A32) : hex(0x262B1C);
        c.setColor(col, 0.8);
        // Each blotch is a circle stretched along x, then turned and moved, since cairo applies
        // the last transform to the points first. The fill comes after the restore and still uses
        // the path built under the transform.
        cairo_save(cr);
        cairo_translate(cr, rng.range(0, 800), rng.range(0, 480));
        cairo_rotate(cr, rng.range(0, M_PI));
        cairo_scale(cr, rng.range(1.2, 2.5), 1);
        cairo_arc(cr, 0, 0, rng.range(12, 32), 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    // Title strip across the top.
    c.verticalGradient(0, 0, 800, 56, hex(0x4A5234), hex(0x2A301C));
    c.fillRect(0, 54, 800, 3, kRust);
    // Slanted ticks 14 wide repeat every 28. The last starts at x 784 and ends at 798, inside the
    // picture; cairo_fill closes the open outlines itself.
    for (double x = 0; x < 800; x += 28) {
        c.setColor(kSignal, 0.8);
        cairo_move_to(cr, x, 60);
        cairo_line_to(cr, x + 14, 60);
        cairo_line_to(cr, x + 8, 66);
        cairo_line_to(cr, x - 6, 66);
        cairo_fill(cr);
    }
    c.grain(122, 0.06);
}

void drawLevelPage(const Canvas& c, int page) {
    cairo_t* cr = c.cr();
    const double w = 800, h = 427;
    static constexpr Rgb kGround[3] = {hex(0x8A7E56), hex(0x5E6A44), hex(0x8E9498)};
    Rng rng(130 + page);
    c.verticalGradient(0, 0, w, h, shade(kGround[page - 1], 1.05), shade(kGround[page - 1], 0.8));
    // Terrain contours.
    cairo_set_line_width(cr, 1.2);
    for (int i = 0; i < 14; ++i) {
        const double cx = rng.range(0, w), cy = rng.range(0, h);
        for (int k = 1; k <= 4; ++k) {
            c.setColor(kInk, 0.12);
            cairo_save(cr);
            cairo_translate(cr, cx, cy);
            cairo_scale(cr, 1.6, 1);
            cairo_arc(cr, 0, 0, k * rng.range(10, 16), 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_stroke(cr);
        }
    }
    // Grid of a field map.
    c.setColor(kInk, 0.1);
    for (double x = 0; x < w; x += 50) {
        cairo_move_to(cr, x, 0);
        cairo_line_to(cr, x, h);
    }
    for (double y = 0; y < h; y += 50) {
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, w, y);
    }
    cairo_stroke(cr);
    // The route through the six level places, dashed.
    const auto& places = kPlaces[page == 1 ? 0 : 1];
    c.setColor(kRustDark, 0.9);
    cairo_set_line_width(cr, 5);
    const double dash[2] = {14, 9};
    cairo_set_dash(cr, dash, 2, 0);
    for (int i = 0; i < 6; ++i) {
        const double x = places[i][0], y = h - places[i][1];
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    // Every level place shows a padlock: a level's badge or the next-level marker covers it
    // once the level is open, so what still shows a lock is locked.
    for (int i = 0; i < 6; ++i) {
        const double x = places[i][0], y = h - places[i][1];
        c.setColor(kInk, 0.45);
        cairo_arc(cr, x, y, 20, 0, 2 * M_PI);
        cairo_fill(cr);
        c.setColor(kKhaki, 0.85);
        cairo_set_line_width(cr, 3);
        cairo_arc(cr, x, y - 3, 6, M_PI, 2 * M_PI);
        cairo_stroke(cr);
        c.roundedRect(x - 9, y - 3, 18, 13, 2);
        cairo_fill(cr);
        c.setColor(kInk, 0.8);
        cairo_arc(cr, x, y + 3, 2, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    c.text(numbered("SECTOR ", page), 700, h - 40, 20, Weight::Bold, kInk, 0, 0.6);
    c.grain(140 + page, 0.05);
}

std::vector<Picture> shopPictures(const MapSet& maps) {
    std::vector<Picture> p = {
        {"pause_bg.png", 372, 220, [](Canvas& c) { dialogPanel(c, Tone::Slate, 141); }},
        {"pause_cuntinue.png", 220, 54, [](Canvas& c) { button(c, "CONTINUE", Tone::Olive); }},
        {"pause_returnmenupad.png", 220, 54, [](Canvas& c) { button(c, "RETURN", Tone::Rust); }},
        {"fh_bg.png", 523, 280, revivePanel},
        {"fh_ok.png", 170, 56, [](Canvas& c) { button(c, "REVIVE", Tone::Rust, false, 24); }},
        {"fh_close.png", 40, 40, [](Canvas& c) { closeMark(c, 20, 20, 17); }},
        {"xg_go.png", 48, 64, arrowRight},
        {"shopweapon_bg1.jpg", 800, 480, drawShopBackdrop},
        {"beizhan.png", 320, 48, [](Canvas& c) { titlePlate(c, "BATTLE PREPARATION"); }},
        {"wshop.png", 320, 48, [](Canvas& c) { titlePlate(c, "WEAPONS SHOP"); }},
        {"xg_gk.png", 320, 48, [](Canvas& c) { titlePlate(c, "CHOOSE LEVEL"); }},
        {"shopweaponmoney.png", 170, 40,
         [](Canvas& c) {
             nameTag(c, "");
             cairo_t* cr = c.cr();
             c.setColor(kSignal);
             cairo_arc(cr, 30, 20, 13, 0, 2 * M_PI);
             cairo_fill(cr);
             c.text("$", 30, 20, 17, Weight::Bold, kInk);
             inset(c, 50, 6, 114, 28);
         }},
        {"weaponshop_back.png", 124, 44, [](Canvas& c) { button(c, "BACK", Tone::Slate); }},
        {"shop.png", 116, 50, [](Canvas& c) { button(c, "SHOP", Tone::Olive); }},
        {"start.png", 116, 50, [](Canvas& c) { button(c, "START", Tone::Rust); }},
        {"wshop_bg.png", 800, 427, shopPanel},
        {"p1_1.png", 60, 26, [](Canvas& c) { button(c, "1", Tone::Slate, false, 15); }},
        {"p1_2.png", 60, 26, [](Canvas& c) { button(c, "1", Tone::Rust, true, 15); }},
        {"p2_1.png", 60, 26, [](Canvas& c) { button(c, "2", Tone::Slate, false, 15); }},
        {"p2_2.png", 60, 26, [](Canvas& c) { button(c, "2", Tone::Rust, true, 15); }},
        {"wshop_we_1.png", 60, 62, [](Canvas& c) { tab(c, "RIFLES", 0, false); }},
        {"wshop_we_0.png", 60, 62, [](Canvas& c) { tab(c, "RIFLES", 0, true); }},
        {"wshop_eq_1.png", 60, 62, [](Canvas& c) { tab(c, "GEAR", 1, false); }},
        {"wshop_eq_0.png", 60, 62, [](Canvas& c) { tab(c, "GEAR", 1, true); }},
        {"ne_bg.jpg", 600, 340, pageBacking},
        {"wshop_buy0.png", 116, 26, [](Canvas& c) { buyButton(c, false); }},
        {"wshop_buy1.png", 116, 26, [](Canvas& c) { buyButton(c, true); }},
        {"wshop/wshop_buy1.png", 116, 26, [](Canvas& c) { buyButton(c, true); }},
        // Arm buttons end before x 178, where the armed badge sits beside them.
        {"wshop_armed0.png", 94, 26, [](Canvas& c) { armButton(c, false); }},
        {"wshop_armed1.png", 94, 26, [](Canvas& c) { armButton(c, true); }},
        {"wshop/wshop_armed0.png", 94, 26, [](Canvas& c) { armButton(c, false); }},
        {"wshop/wshop_armed1.png", 94, 26, [](Canvas& c) { armButton(c, true); }},
        {"armed.png", 100, 100,
         [](Canvas& c) {
             cairo_t* cr = c.cr();
             cairo_translate(cr, 50, 50);
             cairo_rotate(cr, -0.25);
             c.setColor(hex(0x3F8A3A), 0.9);
             cairo_set_line_width(cr, 6);
             cairo_arc(cr, 0, 0, 42, 0, 2 * M_PI);
             cairo_stroke(cr);
             c.roundedRect(-46, -16, 92, 32, 4);
             cairo_fill(cr);
             c.text("ARMED", 0, 0, 22, Weight::Bold, kBone, 84);
         }},
        {"wshop_harm.png", 160, 20,
         [](Canvas& c) {
             c.textLeft("DMG", 2, 13, 11, Weight::Bold, kSand, 32);
             c.textLeft("RLD", 86, 13, 11, Weight::Bold, kSand, 30);
         }},
        {"shopweapon_bg2.png", 800, 427, preparationPanel},
        // Centred at x 738: from x 698 on, clear of the cards centred at x 653.
        {"fix1.png", 80, 40, [](Canvas& c) { button(c, "REPAIR", Tone::Olive, false, 15); }},
        {"fix2.png", 80, 40, [](Canvas& c) { button(c, "REPAIR", Tone::Slate, false, 15); }},
        // Centred at x 240: from x 202 on, clear of a four-digit round count printed from 150.
        {"zd_buy.png", 76, 44,
         [](Canvas& c) {
             buttonBody(c, 0, 0, c.width(), c.height(), Tone::Rust, false);
             c.embossedText("+50", 38, 13, 14, kBone, 64);
             c.embossedText("AMMO", 38, 29, 13, kBone, 64);
         }},
        {"scanning.png", 200, 12, scanLine},
        {"xg_bg.png", 800, 427, levelOverlay},
        {"xg_unlock0.png", 98, 104, [](Canvas& c) { unlockMarker(c, false); }},
        {"xg_unlock1.png", 98, 104, [](Canvas& c) { unlockMarker(c, true); }},
        // Levels 3 and 4 stand 44 across and 54 up from each other: badges of 50 and their
        // labels just below them stay apart.
        {"xg_a.png", 50, 50, [](Canvas& c) { gradeBadge(c, 'A'); }},
        {"xg_b.png", 50, 50, [](Canvas& c) { gradeBadge(c, 'B'); }},
        {"xg_c.png", 50, 50, [](Canvas& c) { gradeBadge(c, 'C'); }},
        {"xg_rect.png", 230, 190, playFrame},
        {"p_log_bg.png", 420, 260, purchasePanel},
        {"besure.png", 124, 44, [](Canvas& c) { button(c, "CONFIRM", Tone::Rust); }},
        {"p_cancle.png", 124, 44, [](Canvas& c) { button(c, "CANCEL", Tone::Slate); }},
        {"isexit.png", 300, 50, [](Canvas& c) { plate(c, "QUIT THE GAME?", kSand, 24); }},
    };
    for (int k = 1; k <= 5; ++k) {
        p.push_back({numbered("medal_", k, ".png"), 60, 66, [k](Canvas& c) { medal(c, k); }});
    }
    for (int i = 0; i < 6; ++i) {
        const std::string file = kRifleFiles[i];
        // Cards fit their shop bays (the SY's starts 210 from the bay's right end) and, at 0.8,
        // the preparation screen between the name plate and the repair button.
        p.push_back({"wshop_" + file + ".png", 200, 60, [i](Canvas& c) { rifleCard(c, i); }});
        // Hanging from x 580 on the preparation screen: clear of the condition bar at 538.
        p.push_back({file + ".png", 76, 30, [i](Canvas& c) { nameTag(c, kRifleNames[i]); }});
        p.push_back({"player_" + file + ".png", 150, 214, [i](Canvas& c) { playerFigure(c, i); }});
        const std::string ep = numbered("ep", i + 1);
        // Centred at x 653 (660) on the preparation screen: clear of the repair button at 698.
        p.push_back({ep + ".png", 72, 84, [i](Canvas& c) { gearCard(c, i); }});
        p.push_back({ep + "_name.png", 100, 30, [i](Canvas& c) { nameTag(c, kGearNames[i]); }});
    }
    for (int level = 1; level <= 18; ++level) {
        const Image* map = &maps[level - 1];
        // 88 wide: on level 12's marker it ends at the screen's right edge. On level 6's it
        // runs past the edge, so its number and play sign stand at its left end.
        p.push_back({numbered("lmap_", level, ".png"), 88, 56, [map, level](Canvas& c) {
                         c.fillRect(0, 0, 88, 56, kSignal);
                         c.drawImage(*map, 3, 3, 82, 50);
                         c.fillRect(0, 0, 22, 15, kInk, 0.75);
                         c.text(std::to_string(level), 11, 7.5, 11, Weight::Bold, kBone);
                         // A play button: the mini-map is what starts the battle.
                         cairo_t* cr = c.cr();
                         c.setColor(kRust, 0.95);
                         c.roundedRect(2, 38, 42, 16, 4);
                         cairo_fill(cr);
                         c.setColor(kBone);
                         cairo_move_to(cr, 7, 41);
                         cairo_line_to(cr, 15, 46);
                         cairo_line_to(cr, 7, 51);
                         cairo_close_path(cr);
                         cairo_fill(cr);
                         c.text("PLAY", 29, 46, 10, Weight::Bold, kBone);
                     }});
    }
    return p;
}

}  // namespace assetgen
