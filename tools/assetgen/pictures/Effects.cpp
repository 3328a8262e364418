// Hit effects and the player's soldier figure.
#include <cmath>

#include "common/Rng.h"
#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

using namespace style;

void drawEffectBlood(const Canvas& c, int step) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    // The splash grows for three steps, then its drops fall apart and fade.
    const double grow = std::min(1.0, step / 3.0);
    // Full strength through step 3, then a quarter less per step: 0.75 at step 4, 0.25 at step 6
    // and nothing at step 7.
    const double fade = step <= 3 ? 1.0 : 1.0 - (step - 3) * 0.25;
    // Reseeding with the same number on each call gives every drop the same angle and base
    // distance in all steps, so the frames read as one moving splash. The count and order of draws
    // must not depend on step.
    Rng rng(900);
    c.setColor(kBlood, 0.9 * fade);
    cairo_arc(cr, cx, cy, 6 + 8 * grow * (step <= 3 ? 1 : 0.7), 0, 2 * M_PI);
    cairo_fill(cr);
    for (int i = 0; i < 14; ++i) {
        const double a = rng.range(0, 2 * M_PI);
        const double d = rng.range(6, 26) * grow + (step > 3 ? (step - 3) * 3 : 0);
        const double r = rng.range(1.5, 4.5) * (step > 4 ? 0.8 : 1.0);
        c.setColor(i % 3 ? kBlood : hex(0xB0281C), 0.9 * fade);
        // After step 3 the drops also shift down by step units, as if falling.
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d + (step > 3 ? step : 0), r, 0,
                  2 * M_PI);
        cairo_fill(cr);
    }
}

void drawEffectPuff(const Canvas& c, int step) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    Rng rng(800);
    const double spread = 8 + step * 5;
    // Falls from 1 at step 1 to 0.12 at step 5, the last step where it is above zero.
    const double alpha = 1.0 - (step - 1) * 0.22;
    for (int i = 0; i < 10; ++i) {
        const double a = rng.range(0, 2 * M_PI);
        // The random fraction is the same in every step while spread grows from 13 at step 1 by 5
        // per step, so each disc drifts outwards.
        const double d = rng.range(0, spread);
        const double r = rng.range(6, 11) + step * 2;
        c.setColor(mix(kSand, hex(0x8A7E66), rng.uniform()), 0.55 * alpha);
        cairo_arc(cr, cx + std::cos(a) * d, cy + std::sin(a) * d * 0.7 - step * 2, r, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    if (step == 1) {
        // Muzzle-bright spark at the impact.
        c.setColor(hex(0xFFE8A0), 0.9);
        cairo_arc(cr, cx, cy, 6, 0, 2 * M_PI);
        cairo_fill(cr);
    }
    // Flying chips.
    c.setColor(hex(0x4A4030), alpha);
    for (int i = 0; i < 6; ++i) {
        // Negative angles point up because y runs down; the 0.1 to 0.9 range keeps chips off the
        // horizontal.
        const double a = -M_PI * rng.range(0.1, 0.9);
        const double d = spread + 4 + rng.range(0, 6);
        cairo_rectangle(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, 3, 3);
        cairo_fill(cr);
    }
}

// A standing soldier holding his rifle across the chest, feet at (x, y + h), facing right.
void drawSoldierFigure(const Canvas& c, int rifleKind, double x, double y, double h) {
    cairo_t* cr = c.cr();
    // The figure is laid out on a grid 100 units high. With h = 200, u is 2 and a grid x of 30
    // lies 60 pixels right of x.
    const double u = h / 100.0;
    auto limb = [&](double x0, double y0, double x1, double y1, double width, Rgb col) {
        c.setColor(col);
        cairo_set_line_width(cr, width * u);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, x + x0 * u, y + y0 * u);
        cairo_line_to(cr, x + x1 * u, y + y1 * u);
        cairo_stroke(cr);
    };
    const Rgb uniform = hex(0x556038), dark = hex(0x353D22), skin = hex(0xC8A07A);
    // Boots and legs.
    limb(30, 62, 26, 96, 12, dark);
    limb(42, 62, 48, 96, 12, dark);
    c.fillRect(x + 18 * u, y + 94 * u, 14 * u, 6 * u, kInk);
    c.fillRect(x + 42 * u, y + 94 * u, 14 * u, 6 * u, kInk);
    // Torso with vest.
    c.setColor(uniform);
    c.roundedRect(x + 22 * u, y + 22 * u, 30 * u, 44 * u, 6 * u);
    cairo_fill(cr);
    c.setColor(hex(0x6B6A44));
    c.roundedRect(x + 24 * u, y + 28 * u, 26 * u, 26 * u, 4 * u);
    cairo_fill(cr);
    // Pouches start at 26, 34 and 42 and end at 48, inside the vest's 24 to 50.
    for (int i = 0; i < 3; ++i) {
        c.fillRect(x + (26 + i * 8) * u, y + 44 * u, 6 * u, 8 * u, dark);
    }
    c.fillRect(x + 22 * u, y + 58 * u, 30 * u, 5 * u, hex(0x3A3224));
    // Head, helmet, goggles.
    c.setColor(skin);
    cairo_arc(cr, x + 38 * u, y + 14 * u, 8 * u, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(dark);
    // From pi to two pi is the upper half of the circle with y down, which gives the helmet dome
    // over the head.
    cairo_arc(cr, x + 38 * u, y + 11 * u, 10 * u, M_PI, 2 * M_PI);
    cairo_fill(cr);
    c.fillRect(x + 27 * u, y + 10 * u, 22 * u, 3 * u, dark);
    // Arms and rifle.
    limb(26, 28, 36, 44, 8, uniform);
    // Starts where the upper arm ends, at (36, 44); the round caps close the elbow.
    limb(36, 44, 56, 40, 7, uniform);
    limb(48, 28, 60, 40, 8, uniform);
    // Drawn after the arms and before the hands, so the fingers lie over the rifle.
    style::rifle(c, rifleKind, x + 10 * u, y + 30 * u, 90 * u, 22 * u);
    c.setColor(skin);
    cairo_arc(cr, x + 56 * u, y + 41 * u, 3.5 * u, 0, 2 * M_PI);
    cairo_arc(cr, x + 62 * u, y + 41 * u, 3.5 * u, 0, 2 * M_PI);
    cairo_fill(cr);
    // The line cap is state of the shared cairo context; without this reset, later strokes would
    // keep the round ends set by limb.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

}  // namespace assetgen
