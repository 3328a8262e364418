/*
 * Draws the shared look of the pictures: textured panels, buttons, plates, sunken slots, captions,
 * and the rifle and gear art. Shapes are painted straight onto the canvas from back to front, so
 * shadows and rims have to come before the faces that cover them. The functions button and plate
 * fill the whole canvas, while the others work at the position they are given, and buttonBody also
 * serves callers that place their own label. Colour and line width are left changed on return, so
 * callers set their own before drawing; clips and transforms are undone.
 */
#include "pictures/Style.h"

#include <algorithm>
#include <cmath>

#include "common/Rng.h"

namespace assetgen::style {

// The switch has no default, which lets a compiler warn when a new Tone has no colour here; the
// final return covers values that match no case.
Rgb toneColor(Tone tone) {
    switch (tone) {
        case Tone::Olive:
            return kOlive;
        case Tone::Rust:
            return kRust;
        case Tone::Slate:
            return kSlate;
        case Tone::Khaki:
            return kKhaki;
    }
    return kOlive;
}

// The given box includes the shadow. The rim ends 3 short of the right edge and 4 short of the
// bottom, and the body is inset 4 from the rim on all sides. A change to one of these offsets
// needs the matching change in the others.
void panel(const Canvas& c, double x, double y, double w, double h, Tone tone, uint32_t seed) {
    cairo_t* cr = c.cr();
    const Rgb base = toneColor(tone);
    // Drop shadow, rim, body.
    c.setColor(kInk, 0.45);
    c.roundedRect(x + 3, y + 4, w - 3, h - 4, 12);
    cairo_fill(cr);
    c.setColor(shade(base, 0.45));
    c.roundedRect(x, y, w - 3, h - 4, 12);
    cairo_fill(cr);
    // Gradient coordinates are in canvas space, so they have to start at y rather than at 0 for a
    // panel placed lower down.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    const Rgb hi = shade(base, 1.12), lo = shade(base, 0.78);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    cairo_set_source(cr, g);
    c.roundedRect(x + 4, y + 4, w - 11, h - 12, 9);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Woven canvas texture: faint diagonal strokes.
    cairo_save(cr);
    // Repeats the body outline as a clip, because the diagonals start and end outside the panel.
    c.roundedRect(x + 4, y + 4, w - 11, h - 12, 9);
    cairo_clip(cr);
    // A given seed and size repeat the same weave, so the texture does not depend on what was
    // drawn before.
    Rng rng(seed);
    cairo_set_line_width(cr, 1);
    // Starting at -h lets the first diagonals enter from the left edge; starting at 0 would leave
    // the upper left corner bare. An 800 x 427 panel gets 246 strokes.
    for (double d = -h; d < w; d += 5) {
        c.setColor(rng.uniform() < 0.5 ? kInk : kBone, 0.035 + 0.03 * rng.uniform());
        cairo_move_to(cr, x + d, y + h);
        cairo_line_to(cr, x + d + h, y);
        cairo_stroke(cr);
    }
    // Lifts the clip, which would otherwise confine all later drawing on this context to the panel
    // body.
    cairo_restore(cr);
    // Inner bevel line and rivets.
    c.setColor(kBone, 0.18);
    cairo_set_line_width(cr, 1.5);
    c.roundedRect(x + 7.5, y + 7.5, w - 17, h - 18, 7);
    cairo_stroke(cr);
    // Rivets sit 14 in from the rim on each side; the right and bottom values also take off the 3
    // and 4 kept for the shadow.
    const double rx[2] = {x + 14, x + w - 17};
    const double ry[2] = {y + 14, y + h - 18};
    for (double px : rx) {
        for (double py : ry) {
            // The dark disc is shifted down and right and the glint up and left, so the light
            // seems to come from the upper left.
            c.setColor(kInk, 0.5);
            cairo_arc(cr, px + 0.8, py + 0.8, 3.2, 0, 2 * M_PI);
            cairo_fill(cr);
            c.setColor(kSteel);
            cairo_arc(cr, px, py, 3, 0, 2 * M_PI);
            cairo_fill(cr);
            c.setColor(kBone, 0.6);
            cairo_arc(cr, px - 1, py - 1, 1, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

// The body is 3 lower than the box, which leaves room for the shadow when raised and for sinking
// by 2 when pressed. Both states stay inside the same box, so the two pictures can be swapped in
// place.
void buttonBody(const Canvas& c, double x, double y, double w, double h, Tone tone, bool pressed) {
    cairo_t* cr = c.cr();
    const Rgb base = pressed ? shade(toneColor(tone), 0.75) : toneColor(tone);
    // The cap of 8 takes over from about height 27: a 26 high button gets 7.8 and a 54 high one
    // gets 8.
    const double r = std::min(8.0, h * 0.3);
    const double sink = pressed ? 2 : 0;
    if (!pressed) {
        c.setColor(kInk, 0.55);
        c.roundedRect(x + 1, y + 3, w - 1, h - 3, r);
        cairo_fill(cr);
    }
    const double bx = x, by = y + sink, bw = w - 1, bh = h - 3;
    c.setColor(shade(base, 0.4));
    c.roundedRect(bx, by, bw, bh, r);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, by, 0, by + bh);
    // The raised face is lighter than its base at the top; the pressed one is slightly darker, on
    // a base already dimmed to 0.75.
    const Rgb top = shade(base, pressed ? 0.9 : 1.25), mid = base, bottom = shade(base, 0.7);
    cairo_pattern_add_color_stop_rgb(g, 0, top.r, top.g, top.b);
    cairo_pattern_add_color_stop_rgb(g, 0.5, mid.r, mid.g, mid.b);
    cairo_pattern_add_color_stop_rgb(g, 1, bottom.r, bottom.g, bottom.b);
    cairo_set_source(cr, g);
    c.roundedRect(bx + 1.5, by + 1.5, bw - 3, bh - 3, r - 1);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Top highlight: the bevel that makes it look raised.
    c.setColor(kBone, pressed ? 0.08 : 0.3);
    cairo_set_line_width(cr, 1);
    // The line starts and ends one corner radius in, so it stays clear of the rounded corners.
    cairo_move_to(cr, bx + r, by + 2.5);
    cairo_line_to(cr, bx + bw - r, by + 2.5);
    cairo_stroke(cr);
}

void button(const Canvas& c, const std::string& label, Tone tone, bool pressed, double fontSize) {
    const double w = c.width(), h = c.height();
    buttonBody(c, 0, 0, w, h, tone, pressed);
    // A size of 0 or less means automatic: half the body height, at most 22. Height 44 gives 20.5,
    // while height 54 would give 25.5 and is capped.
    const double size = fontSize > 0 ? fontSize : std::min(22.0, (h - 3) * 0.5);
    const Rgb ink = tone == Tone::Khaki ? kInk : kBone;
    // Khaki takes kInk and plain text in place of embossed kBone. In both branches the label moves
    // by 2 when pressed, the same distance as sink in buttonBody, so these values must change
    // together.
    if (tone == Tone::Khaki) {
        c.text(label, w / 2, (h - 3) / 2 + (pressed ? 2 : 0), size, Weight::Bold, ink, w - 14);
    } else {
        c.embossedText(label, w / 2, (h - 3) / 2 + (pressed ? 2 : 0), size, ink, w - 14);
    }
}

void plate(const Canvas& c, const std::string& text, Rgb textColor, double fontSize) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kInk, 0.78);
    c.roundedRect(1, 1, w - 2, h - 2, h * 0.22);
    cairo_fill(cr);
    c.setColor(kKhaki, 0.85);
    cairo_set_line_width(cr, 2);
    c.roundedRect(3, 3, w - 6, h - 6, h * 0.18);
    cairo_stroke(cr);
    // Hazard ticks at both ends.
    c.setColor(kSignal, 0.8);
    // The ticks mirror each other: 9 to 13 from the left edge and 9 to 13 from the right.
    for (double tx : {9.0, w - 13.0}) {
        cairo_rectangle(cr, tx, h * 0.3, 4, h * 0.4);
        cairo_fill(cr);
    }
    const double size = fontSize > 0 ? fontSize : h * 0.45;
    c.embossedText(text, w / 2, h / 2, size, textColor, w - 36);
}

// Adds four separate lines to the current path and strokes nothing, so the caller picks colour and
// width. The lines run from inner to outer, leaving a gap around the centre; the scope picture
// calls it with 90 to 225 for thick posts and 6 to 90 for thin ones.
void crossArms(cairo_t* cr, double cx, double cy, double inner, double outer) {
    for (const double sign : {-1.0, 1.0}) {
        cairo_move_to(cr, cx + sign * inner, cy);
        cairo_line_to(cr, cx + sign * outer, cy);
        cairo_move_to(cr, cx, cy + sign * inner);
        cairo_line_to(cr, cx, cy + sign * outer);
    }
}

void closeMark(const Canvas& c, double cx, double cy, double radius) {
    cairo_t* cr = c.cr();
    c.setColor(kInk, 0.5);
    cairo_arc(cr, cx + 1, cy + 2, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(kRustDark);
    cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(kRust);
    cairo_arc(cr, cx, cy, radius - 2.5, 0, 2 * M_PI);
    cairo_fill(cr);
    // The cross scales with the disc: radius 17 gives arms of 7.14 each way and a line width of
    // 3.74. Small marks keep a width of at least 3.
    const double a = radius * 0.42;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(3.0, radius * 0.22));
    c.setColor(kBone);
    cairo_move_to(cr, cx - a, cy - a);
    cairo_line_to(cr, cx + a, cy + a);
    cairo_move_to(cr, cx + a, cy - a);
    cairo_line_to(cr, cx - a, cy + a);
    cairo_stroke(cr);
    // Back to cairo's default cap, since round ends would lengthen lines drawn later on this
    // context.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The dark copy is drawn first, 1 down and right, so the sand text covers all but its edge.
void caption(const Canvas& c, const std::string& s, double x, double cy, double size) {
    c.textLeft(s, x + 1, cy + 1, size, Weight::Bold, kInk);
    c.textLeft(s, x, cy, size, Weight::Bold, kSand);
}

void inset(const Canvas& c, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    c.setColor(kInk, 0.6);
    c.roundedRect(x, y, w, h, 4);
    cairo_fill(cr);
    c.setColor(kBone, 0.15);
    cairo_set_line_width(cr, 1);
    c.roundedRect(x + 0.5, y + 0.5, w - 1, h - 1, 4);
    cairo_stroke(cr);
}

namespace {

// Shapes per rifle, in a 100 x 30 unit box: stock length, barrel length, magazine, scope.
struct RifleShape {
    double stock;     // stock length
    double barrel;    // barrel length beyond the body
    double magazine;  // magazine depth (0: none)
    double scope;     // scope length (0: none)
    bool gatling;     // rotating barrels
    // Colour of the stock and handguard, and of the receiver when there is no stock.
    Rgb body;
};

// The kind passed to rifle is the index. Stock and barrel together must stay below 100, because
// the body gets the rest.
constexpr RifleShape kRifles[6] = {
    {26, 34, 0, 22, false, hex(0x6B4A2B)},   // bolt-action with wooden stock
    {24, 30, 7, 24, false, hex(0x5C4630)},   // semi-automatic marksman rifle
    {20, 26, 11, 16, false, hex(0x2E3230)},  // assault rifle
    {0, 22, 10, 20, false, hex(0x4F5A3A)},   // bullpup
    {14, 36, 0, 0, true, hex(0x3A3D3A)},     // gatling gun
    {24, 36, 8, 30, false, hex(0x56603A)},   // heavy sniper rifle
};

}  // namespace

// Draws in a 100 x 30 unit box, stock on the left and muzzle on the right, stretched to w x h;
// line widths stretch with it. Kinds from 6 up wrap around, but a negative kind would give a
// negative index.
void rifle(const Canvas& c, int kind, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    const RifleShape& s = kRifles[kind % 6];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / 100.0, h / 30.0);
    const Rgb metal = hex(0x2B2F2E), edge = hex(0x101210);
    // Uses up the current path: the fill keeps it, the stroke then clears it, so each part starts
    // afresh.
    auto fillShape = [&](Rgb col) {
        c.setColor(col);
        cairo_fill_preserve(cr);
        c.setColor(edge);
        cairo_set_line_width(cr, 0.6);
        cairo_stroke(cr);
    };
    // The first rifle has a body of 100 - 26 - 34 = 40 units starting at 26; the one without a
    // stock has 78 starting at 0.
    const double bodyX = s.stock, bodyW = 100 - s.stock - s.barrel;
    // Stock.
    if (s.stock > 0) {
        cairo_move_to(cr, 0, 14);
        cairo_line_to(cr, s.stock, 13);
        cairo_line_to(cr, s.stock, 22);
        cairo_line_to(cr, 4, 26);
        cairo_line_to(cr, 0, 25);
        cairo_close_path(cr);
        fillShape(s.body);
    }
    // Receiver and grip.
    cairo_rectangle(cr, bodyX, 12, bodyW, 8);
    fillShape(s.stock == 0 ? s.body : metal);
    cairo_move_to(cr, bodyX + bodyW * 0.25, 20);
    cairo_line_to(cr, bodyX + bodyW * 0.4, 20);
    cairo_line_to(cr, bodyX + bodyW * 0.3, 28);
    cairo_line_to(cr, bodyX + bodyW * 0.18, 28);
    cairo_close_path(cr);
    fillShape(metal);
    if (s.magazine > 0) {
        cairo_move_to(cr, bodyX + bodyW * 0.55, 20);
        cairo_line_to(cr, bodyX + bodyW * 0.72, 20);
        cairo_line_to(cr, bodyX + bodyW * 0.78, 20 + s.magazine);
        cairo_line_to(cr, bodyX + bodyW * 0.62, 20 + s.magazine);
        cairo_close_path(cr);
        fillShape(metal);
    }
    // Barrel(s).
    if (s.gatling) {
        for (int i = 0; i < 3; ++i) {
            // The three barrels start at 12.5, 15.1 and 17.7 and end at 19.7, within the
            // receiver's 12 to 20.
            cairo_rectangle(cr, bodyX + bodyW, 12.5 + i * 2.6, s.barrel, 2);
            fillShape(hex(0x4A4E4C));
        }
        cairo_rectangle(cr, bodyX + bodyW + s.barrel * 0.3, 11.5, 3, 9);
        fillShape(metal);
        cairo_rectangle(cr, bodyX + bodyW + s.barrel - 4, 11.5, 3, 9);
        fillShape(metal);
        // Carrying handle.
        cairo_rectangle(cr, bodyX + 4, 7, bodyW - 8, 2.5);
        fillShape(metal);
    } else {
        cairo_rectangle(cr, bodyX + bodyW, 14.5, s.barrel, 2.6);
        fillShape(metal);
        // Stock, body and barrel add up to 100, so the muzzle always ends at the right edge of the
        // box.
        cairo_rectangle(cr, 100 - 4, 13.8, 4, 4);
        fillShape(edge);
        // Handguard.
        cairo_rectangle(cr, bodyX + bodyW, 13, s.barrel * 0.35, 5.5);
        fillShape(s.body);
    }
    if (s.scope > 0) {
        // Two fifths of the scope lie behind the middle of the body. For the first rifle the
        // middle is 46, so the scope runs from 37.2 to 59.2.
        const double sx = bodyX + bodyW * 0.5 - s.scope * 0.4;
        cairo_rectangle(cr, sx + s.scope * 0.3, 9, 2, 3);
        cairo_rectangle(cr, sx + s.scope * 0.65, 9, 2, 3);
        fillShape(metal);
        c.roundedRect(sx, 4.5, s.scope, 5, 2);
        fillShape(hex(0x1E2221));
        c.setColor(hex(0x7FA3B5), 0.8);
        cairo_rectangle(cr, sx + s.scope - 1.5, 5.2, 1.2, 3.6);
        cairo_fill(cr);
    }
    // Highlight along the top.
    c.setColor(kBone, 0.2);
    cairo_rectangle(cr, bodyX, 12.2, bodyW, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws in a 100 x 100 unit box stretched to w x h. The colour wraps by kind % 6 but the shape
// tests use kind itself, so the two belong together for kinds 0 to 5.
void equipment(const Canvas& c, int kind, double x, double y, double w, double h) {
    cairo_t* cr = c.cr();
    static constexpr Rgb kColours[6] = {hex(0x6A7240), hex(0x77693F), hex(0x4D5A3A),
                                        hex(0x5F6668), hex(0x8C7F5A), hex(0x3F4B52)};
    const Rgb col = kColours[kind % 6];
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, w / 100.0, h / 100.0);
    auto outline = [&](Rgb fill) {
        c.setColor(fill);
        cairo_fill_preserve(cr);
        c.setColor(kInk);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    };
    if (kind == 0) {
        // Helmet.
        cairo_move_to(cr, 12, 70);
        // The curve does not reach its control points: the crown peaks at y 32.5, a quarter of 70
        // plus three quarters of 20.
        cairo_curve_to(cr, 12, 20, 88, 20, 88, 70);
        cairo_line_to(cr, 94, 76);
        cairo_line_to(cr, 6, 76);
        cairo_close_path(cr);
        outline(col);
        c.setColor(kInk, 0.3);
        cairo_rectangle(cr, 14, 60, 72, 5);
        cairo_fill(cr);
    } else {
        // Vest family: shoulders, body, plates; heavier pieces get more plates.
        cairo_move_to(cr, 22, 10);
        cairo_line_to(cr, 40, 10);
        cairo_curve_to(cr, 44, 24, 56, 24, 60, 10);
        cairo_line_to(cr, 78, 10);
        cairo_line_to(cr, 86, 30);
        cairo_line_to(cr, 84, 92);
        cairo_line_to(cr, 16, 92);
        cairo_line_to(cr, 14, 30);
        cairo_close_path(cr);
        outline(col);
        // Kinds 1, 2 and 3 get 2, 3 and 4 rows. The cap holds kinds 4 and 5 at 4 rows, which end
        // at y 87; a fifth would reach 101, past the hem at 92.
        const int rows = std::min(kind + 1, 4);
        for (int r = 0; r < rows; ++r) {
            for (int side = 0; side < 2; ++side) {
                c.roundedRect(22 + side * 30, 34 + r * 14, 26, 11, 2);
                outline(shade(col, 0.8));
            }
        }
        if (kind >= 4) {
            // Collar and shoulder guards of the heavy suits.
            cairo_rectangle(cr, 12, 12, 14, 16);
            cairo_rectangle(cr, 74, 12, 14, 16);
            outline(shade(col, 1.15));
        }
        if (kind == 5) {
            c.setColor(kSignal, 0.9);
            cairo_arc(cr, 50, 30, 5, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    cairo_restore(cr);
}

}  // namespace assetgen::style
