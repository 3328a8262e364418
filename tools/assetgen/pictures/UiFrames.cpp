// The ui atlas: scope controls, battle HUD, main menu, daily reward, results, settings, help
// and the level-1 tutorial.
#include <cmath>

#include "common/Rng.h"
#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

using namespace style;

namespace {

// A round control centred at (85.5, 78) from the lower-left corner of a 171 x 156 picture.
void roundControl(const Canvas& c, Rgb base, bool lit, const std::string& label,
                  const std::function<void(double, double)>& icon) {
    cairo_t* cr = c.cr();
    // For the 156-high picture cy is 156 - 78 = 78: Cairo's y runs down from the top, so a height
    // given from the lower edge is subtracted from the picture's height.
    const double cx = 85.5, cy = c.height() - 78.0, r = 60;
    c.setColor(kInk, 0.5);
    cairo_arc(cr, cx + 2, cy + 4, r, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(shade(base, 0.35));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    // The small start circle sits up and left of the centre, so the light seems to fall from the
    // upper left. It has to stay inside the big circle for the blend to cover the whole disc: the
    // offset (18, 22) is about 28.4 long, and with radius 6 that makes 34.4, below 60.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 18, cy - 22, 6, cx, cy, r);
    const Rgb hi = shade(base, lit ? 1.45 : 1.2), lo = shade(base, lit ? 0.9 : 0.6);
    cairo_pattern_add_color_stop_rgb(g, 0, hi.r, hi.g, hi.b);
    cairo_pattern_add_color_stop_rgb(g, 1, lo.r, lo.g, lo.b);
    // The context takes its own reference to the gradient, so the one held here is released after
    // the fill. Each later setColor replaces the gradient as the source.
    cairo_set_source(cr, g);
    // The face is 4 smaller in radius than the dark disc under it, and that leftover band forms
    // the rim.
    cairo_arc(cr, cx, cy, r - 4, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.setColor(kBone, lit ? 0.7 : 0.35);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, r - 9, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The icon comes after the body so that it lies on top. It gets a point 8 above the centre,
    // which leaves room for the label 30 below the centre. The callback sets its own colour and
    // line width, since those of the thin ring are still in force.
    icon(cx, cy - 8);
    c.embossedText(label, cx, cy + 30, 15, kBone, 90);
}

// One flag picks colour, brightness and label together, so the two states differ in all three
// while the icon stays the same.
void breathButton(const Canvas& c, bool held) {
    roundControl(c, held ? hex(0x4F7A8C) : kSlate, held, held ? "HOLDING" : "BREATH",
                 [&](double x, double y) {
                     cairo_t* cr = c.cr();
                     // Two lungs.
                     c.setColor(kBone, 0.9);
                     for (int side : {-1, 1}) {
                         // The circle is added under a stretched coordinate system and filled
                         // after the restore. This works because Cairo stores path points already
                         // transformed and restore leaves the path alone. Each lung becomes 22
                         // wide and 33 high; with centres 12 either side of x, a gap of 2 stays
                         // between them.
                         cairo_save(cr);
                         cairo_translate(cr, x + side * 12, y + 2);
                         cairo_scale(cr, 1, 1.5);
                         cairo_arc(cr, 0, 0, 11, 0, 2 * M_PI);
                         cairo_restore(cr);
                         cairo_fill(cr);
                     }
                     // The windpipe runs from 22 to 6 above the icon's centre. The lungs start
                     // 14.5 above it, so the stroke stands clear of them at the top and reaches
                     // down between them.
                     cairo_set_line_width(cr, 4);
                     cairo_move_to(cr, x, y - 22);
                     cairo_line_to(cr, x, y - 6);
                     cairo_stroke(cr);
                 });
}

// Here the lit look means ready to fire, so `lit` is the opposite of `fired`: after a shot the
// body turns grey, the icon fades to 0.5 and the label changes to RELOAD.
void fireButton(const Canvas& c, bool fired) {
    roundControl(c, fired ? hex(0x5E5A55) : kRust, !fired, fired ? "RELOAD" : "FIRE",
                 [&](double x, double y) {
                     cairo_t* cr = c.cr();
                     c.setColor(kBone, fired ? 0.5 : 0.95);
                     cairo_set_line_width(cr, 3);
                     cairo_arc(cr, x, y, 17, 0, 2 * M_PI);
                     cairo_stroke(cr);
                     // crossArms only adds to the path. The stroke just before has emptied it, so
                     // the next stroke draws the arms alone. They run from 7 to 26 and so cross
                     // the ring at 17, and they stop 4 short of the centre dot of radius 3.
                     crossArms(cr, x, y, 7, 26);
                     cairo_stroke(cr);
                     cairo_arc(cr, x, y, 3, 0, 2 * M_PI);
                     cairo_fill(cr);
                 });
}

void joystickKnob(const Canvas& c) {
    cairo_t* cr = c.cr();
    // The margin of 3 leaves room for the shadow. At 56 x 56 the centre is 28 and r is 25, so the
    // shadow, shifted down by 2, ends at 28 + 2 + 25 = 55, still inside the picture.
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 3;
    c.setColor(kInk, 0.5);
    cairo_arc(cr, cx + 1, cy + 2, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - 8, cy - 9, 2, cx, cy, r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.78, 0.74, 0.6);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.3, 0.32, 0.2);
    cairo_set_source(cr, g);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.setColor(kInk, 0.35);
    cairo_set_line_width(cr, 1.5);
    // Three grip lines at -6, 0 and +6 from the centre. Each cairo_move_to starts a separate piece
    // of the path, so one stroke after the loop draws all three without joining them.
    for (int i = -1; i <= 1; ++i) {
        cairo_move_to(cr, cx - 10, cy + i * 6);
        cairo_line_to(cr, cx + 10, cy + i * 6);
    }
    cairo_stroke(cr);
}

// The sizes follow from the width: at 136 the radius is 64. The khaki ring is 4 wide on radius 62,
// so it covers 60 to 64 and ends exactly at the edge of the translucent disc.
void joystickBase(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 4;
    c.setColor(kSlateDark, 0.55);
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(kKhaki, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * M_PI);
    cairo_stroke(cr);
    c.setColor(kKhaki, 0.35);
    cairo_set_line_width(cr, 1.5);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Direction chevrons.
    c.setColor(kBone, 0.8);
    for (int i = 0; i < 4; ++i) {
        // One chevron is described pointing up and turned by quarter turns about the centre. Save
        // and restore keep the turns from adding up. At r = 64 its tip is 56 from the centre,
        // inside the ring that begins at 60. Only three points are given; the fill closes the
        // triangle by itself.
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, i * M_PI / 2);
        cairo_move_to(cr, -8, -r + 16);
        cairo_line_to(cr, 0, -r + 8);
        cairo_line_to(cr, 8, -r + 16);
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

// A HUD buy button: caption over a price.
void hudBuyButton(const Canvas& c, const std::string& what, const std::string& price, Tone t) {
    // The body keeps a margin of 2 on every side. The two text lines are placed by fractions of
    // the height: in a 56-high picture the caption is at about y 20 and the price at about y 38.
    buttonBody(c, 2, 2, c.width() - 4, c.height() - 4, t, false);
    c.embossedText(what, c.width() / 2.0, c.height() * 0.36, 15, kBone, c.width() - 14);
    c.text(price, c.width() / 2.0, c.height() * 0.68, 13, Weight::Bold, kSignal);
}

// The tag is drawn twice, first as a dark shadow 3 to the right and 3 down, then as the olive
// shape. The right and lower edges are pulled in by 5 so that the shadow still fits: at 136 x 46
// the tag ends at (131, 41) and the shadow at (134, 44).
void menuEntry(const Canvas& c, const std::string& label) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // A stencilled tag with a notch: reads as a military label.
    c.setColor(kInk, 0.5);
    cairo_move_to(cr, 4, 4);
    cairo_line_to(cr, w - 2, 4);
    cairo_line_to(cr, w - 2, h - 2);
    cairo_line_to(cr, 14, h - 2);
    cairo_line_to(cr, 4, h - 12);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 1, 1);
    cairo_line_to(cr, w - 5, 1);
    cairo_line_to(cr, w - 5, h - 5);
    cairo_line_to(cr, 11, h - 5);
    cairo_line_to(cr, 1, h - 15);
    cairo_close_path(cr);
    c.setColor(kOlive);
    // The path is kept after the fill so that the khaki outline follows exactly the same edge; a
    // plain fill would leave the stroke nothing to draw.
    cairo_fill_preserve(cr);
    c.setColor(kKhaki);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The amber bar ends above the cut corner. At h = 46 it runs from y 8 to 33, while the slanted
    // edge crosses x 8 at y 38.
    c.fillRect(8, 8, 5, h - 21, kSignal, 0.9);
    // The label is moved 6 right to make room for the bar, and its height is taken from the tag
    // without its shadow, which is why it uses (h - 5) / 2 and not h / 2.
    c.embossedText(label, w / 2 + 6, (h - 5) / 2, 19, kBone, w - 34);
}

// Builds a soft glow from four strokes along one rectangle, with widths 8, 6, 4, 2 and opacities
// 0.18, 0.36, 0.54, 0.72. The narrower strokes land on the wider ones, so the line is strongest in
// the middle and fades to both sides. The middle of the picture is left untouched. The parameter
// `inset` hides the style function of that name within this body.
void highlightFrame(const Canvas& c, double inset, Rgb col) {
    cairo_t* cr = c.cr();
    for (int i = 0; i < 4; ++i) {
        c.setColor(col, 0.18 + 0.18 * i);
        cairo_set_line_width(cr, 8 - 2 * i);
        c.roundedRect(inset + 3, inset + 3, c.width() - 2 * inset - 6, c.height() - 2 * inset - 6,
                      8);
        cairo_stroke(cr);
    }
}

// `day` must be 1 to 7, since it indexes kAmounts as day - 1 without a check; uiPictures passes
// just those values. It also shifts the panel's seed, so each day hands panel a different one,
// from 701 to 707.
void dayslot(const Canvas& c, int day) {
    static constexpr int kAmounts[7] = {50, 100, 150, 200, 250, 300, 500};
    const double w = c.width(), h = c.height();
    panel(c, 0, 0, w, h, day == 7 ? Tone::Rust : Tone::Olive, 700 + day);
    c.embossedText(numbered("DAY ", day), w / 2, 26, 17, kBone);
    // A stack of coins, taller for bigger rewards.
    cairo_t* cr = c.cr();
    // Day 1 gives 3 coins and day 7 gives 9. The top coin of day 7 is centred at 100 - 8 * 6 = 52
    // and is 8.8 high above its centre, so it reaches y 43, below the day title centred on y 26.
    const int coins = 2 + day;
    for (int i = 0; i < coins; ++i) {
        const double cy = 100 - i * 6;
        // Coins are drawn from the bottom up so that each one overlaps the one beneath. The darker
        // ellipse, 2 lower, shows as the coin's edge. Scaling y by 0.4 turns the circle of radius
        // 22 into an ellipse 44 wide and 17.6 high.
        c.setColor(hex(0x7A5A1E));
        cairo_save(cr);
        cairo_translate(cr, w / 2 - 1, cy + 2);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
        c.setColor(kSignal);
        cairo_save(cr);
        cairo_translate(cr, w / 2 - 1, cy);
        cairo_scale(cr, 1, 0.4);
        cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    c.embossedText(numbered("$", kAmounts[day - 1]), w / 2, h - 30, 20, kSignal);
}

// Every size but the small offsets is a share of r, which is 61 for the 130-wide picture. With the
// shadow 3 lower the stamp ends at 65 + 3 + 61 = 129, just inside.
void gradeStamp(const Canvas& c, char grade) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 4;
    // Anything other than 'A' and 'B' takes the brown colour, so 'C' is the default case and an
    // unexpected grade would look like a C with another letter.
    const Rgb col = grade == 'A' ? kSignal : grade == 'B' ? hex(0xB8C4C8) : hex(0xB07A4A);
    c.setColor(kInk, 0.6);
    cairo_arc(cr, cx + 2, cy + 3, r, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(shade(col, 0.45));
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(col);
    // The ring covers 0.81 r to 0.91 r, which leaves a narrow dark band before the ticks begin at
    // 0.94 r.
    cairo_set_line_width(cr, r * 0.1);
    cairo_arc(cr, cx, cy, r * 0.86, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Laurel ticks.
    for (int i = 0; i < 24; ++i) {
        // Steps of pi / 12, or 15 degrees, put 24 ticks around the full circle. They form one path
        // and share the single stroke after the loop. The line width set there counts for all of
        // them, because Cairo reads it when stroking and not when the path is built.
        const double a = i * M_PI / 12;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.94, cy + std::sin(a) * r * 0.94);
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The dark letter goes first, shifted by (2, 3), so the coloured one covers most of it and the
    // rest shows as a shadow.
    c.text(std::string(1, grade), cx + 2, cy + 3, r * 1.1, Weight::Bold, kInk, 0, 0.6);
    c.text(std::string(1, grade), cx, cy, r * 1.1, Weight::Bold, col);
}

// Everything is laid out about x 165, not about the middle of the 503-wide picture. The grade and
// the reward amount are not drawn here: the winning side only prepares a seat and a slot for them,
// so their places must agree with the code that fills them.
void resultLeft(const Canvas& c, bool won) {
    const double w = c.width(), h = c.height();
    panel(c, 0, 0, w, h, won ? Tone::Olive : Tone::Slate, won ? 31 : 32);
    c.embossedText(won ? "MISSION COMPLETE" : "MISSION FAILED", 165, 52, 26,
                   won ? kSignal : hex(0xE07050), 290);
    c.fillRect(30, 76, 270, 2, kKhaki, 0.6);
    cairo_t* cr = c.cr();
    if (won) {
        caption(c, "GRADE", 138, 118, 16);
        // Grade seat: the grade picture is centred at (165, 180) from the lower-left.
        c.setColor(kInk, 0.35);
        // In the 400-high picture the seat's centre is at y 220. Its radius 68 is 3 more than half
        // the 130-wide grade picture, so a thin dark border stays visible around it.
        cairo_arc(cr, 165, h - 180, 68, 0, 2 * M_PI);
        cairo_fill(cr);
        // The reward's digits start at x 130: the "$" ends before the slot they are printed in.
        caption(c, "REWARD", 20, h - 25, 15);
        // The slot covers x 124 to 194 and y 360 to 390. Its middle, y 375, is the same h - 25
        // used for the caption and the dollar sign, so the whole row shares one centre line.
        inset(c, 124, h - 40, 70, 30);
        c.text("$", 113, h - 25, 17, Weight::Bold, kSignal);
    } else {
        // Where the grade would be: a reticle struck through, drawn whole on a dark seat.
        const double cx = 165, cy = h - 200;
        c.setColor(kInk, 0.35);
        cairo_arc(cr, cx, cy, 68, 0, 2 * M_PI);
        cairo_fill(cr);
        c.setColor(kBone, 0.55);
        cairo_set_line_width(cr, 2);
        // The arms end at 46 and the red ring, 8 wide on radius 54, begins at 50, so they do not
        // touch. The ring's outer edge at 58 stays within the seat of radius 68.
        crossArms(cr, cx, cy, 12, 46);
        cairo_stroke(cr);
        c.setColor(hex(0xE07050));
        cairo_set_line_width(cr, 8);
        // cairo_arc draws a line from the current point to its start if there is one; a new
        // sub-path makes sure the ring begins without such a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, cy, 54, 0, 2 * M_PI);
        cairo_stroke(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The slash runs 38 across and 38 down each way, about 53.7 from the centre, so its ends
        // fall in the middle of the ring's stroke and merge with it.
        cairo_move_to(cr, cx - 38, cy - 38);
        cairo_line_to(cr, cx + 38, cy + 38);
        cairo_stroke(cr);
        // The line cap belongs to the drawing context and outlives this block, so it is put back
        // for whatever is stroked next on the canvas.
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
        c.embossedText("TRY AGAIN, SOLDIER", 165, h - 90, 18, kBone, 280);
    }
}

// Places two button bodies at fixed spots that the tap areas rely on; moving or resizing them here
// means changing those areas too. The emblem is built in layers, disc first, then rifles, then the
// word across them.
void resultRight(const Canvas& c, bool won) {
    const double w = c.width(), h = c.height();
    panel(c, 0, 0, w, h, Tone::Khaki, won ? 41 : 42);
    cairo_t* cr = c.cr();
    // Emblem: crossed rifles under a star / a skull-less cross for the defeat.
    c.setColor(kOliveDark, 0.85);
    cairo_arc(cr, w * 0.62, 150, 80, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_save(cr);
    // The origin moves to the disc's centre so that both rifles turn about it. The box's farthest
    // corner, (70, 18), is about 72 away, so at any angle it stays inside the disc of radius 80.
    cairo_translate(cr, w * 0.62, 150);
    for (int side : {-1, 1}) {
        // Each rifle gets its own saved state. Without it the second turn of +0.55 would add to
        // the first of -0.55 and the second rifle would lie level instead of crossing.
        cairo_save(cr);
        cairo_rotate(cr, side * 0.55);
        rifle(c, won ? 5 : 0, -70, -12, 140, 30);
        cairo_restore(cr);
    }
    cairo_restore(cr);
    c.embossedText(won ? "VICTORY" : "DEFEAT", w * 0.62, 150, 34, won ? kSignal : hex(0xE07050),
                   200);
    c.embossedText(won ? "Area secured" : "You were overrun", w * 0.62, 252, 18, kInk, 260);
    // Buttons under the tap areas (162..286 and 332..456 across, 57..94 up from the bottom).
    const double by = h - 94;
    buttonBody(c, 162, by, 124, 37, Tone::Olive, false);
    c.embossedText("PREPARE", 224, by + 17, 16, kBone, 110);
    buttonBody(c, 332, by, 124, 37, won ? Tone::Rust : Tone::Slate, false);
    c.embossedText(won ? "NEXT LEVEL" : "RETRY", 394, by + 17, 16, kBone, 110);
}

// The track is 2 narrower and 4 lower than the picture, which leaves space for its shadow at the
// right and the bottom. The corner radius is half the track's height, so the ends are fully round.
void toggle(const Canvas& c, bool on) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kInk, 0.5);
    c.roundedRect(1, 3, w - 2, h - 3, h / 2 - 2);
    cairo_fill(cr);
    c.setColor(on ? kOlive : hex(0x4A4A46));
    c.roundedRect(0, 0, w - 2, h - 4, h / 2 - 2);
    cairo_fill(cr);
    c.setColor(kInk, 0.4);
    cairo_set_line_width(cr, 2);
    c.roundedRect(3, 3, w - 8, h - 10, h / 2 - 5);
    cairo_stroke(cr);
    // At 104 x 44 the knob's centre is x 79 when on and x 21 when off, with y 20 as the middle of
    // the 40-high track. Its radius is 16, so it covers 63 to 95 or 5 to 37.
    const double kx = on ? w - h / 2 - 3 : h / 2 - 1, ky = (h - 4) / 2;
    cairo_pattern_t* g = cairo_pattern_create_radial(kx - 5, ky - 6, 2, kx, ky, h / 2 - 4);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.92, 0.82);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.6, 0.56, 0.44);
    cairo_set_source(cr, g);
    cairo_arc(cr, kx, ky, h / 2 - 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The word goes in the half that the knob leaves free: centred on x 30 when on, and on x 68
    // when off.
    c.embossedText(on ? "ON" : "OFF", on ? (w - h) / 2 : w - (w - h) / 2 - 6, ky, 17,
                   on ? kBone : hex(0xC8C4B8));
}

// A transparent overlay with a glowing border, a track and a name tag; no background is filled, so
// what lies under it shows through.
void difficultyMarker(const Canvas& c, const std::string& level) {
    cairo_t* cr = c.cr();
    highlightFrame(c, 0, kSignal);
    // The runner's track: the small figure bobs along it.
    c.setColor(kSignal, 0.35);
    cairo_set_line_width(cr, 2);
    const double h = c.height();
    // In the 144-high picture the track runs from y 124 up to y 4. The runner's centre moves
    // between y 111 and y 12, so it stays on the line at both ends.
    cairo_move_to(cr, 83, h - 20);
    cairo_line_to(cr, 83, h - 140);
    cairo_stroke(cr);
    c.setColor(kSignal);
    c.roundedRect(c.width() - 46, h - 22, 42, 18, 5);
    cairo_fill(cr);
    // The text sits at the middle of its tag: the tag is 42 wide from w - 46 and 18 high from h -
    // 22, which gives w - 25 and h - 13.
    c.text(level, c.width() - 25, h - 13, 11, Weight::Bold, kInk, 38);
}

// `pose` must be 0 to 3, since it indexes both tables unchecked. Poses 0 and 2 hold the same
// angles, so the figure passes through the upright stance between the two strides.
void runner(const Canvas& c, int pose) {
    cairo_t* cr = c.cr();
    // Drawn on a 30 x 40 grid, shrunk to the picture.
    cairo_scale(cr, c.width() / 30.0, c.height() / 40.0);
    const double cx = 15.0;
    // A little stick soldier in olive; pose 0 stands, 1..3 run.
    static constexpr double kLeg[4][2] = {{0.1, -0.1}, {0.6, -0.5}, {0.1, -0.1}, {-0.5, 0.6}};
    // Angles are in radians from straight down, positive to the right. In the strides the arms
    // swing against the legs: in pose 1 the first leg is at 0.6 and the first arm at -0.6.
    static constexpr double kArm[4][2] = {{0.2, -0.2}, {-0.6, 0.6}, {0.2, -0.2}, {0.6, -0.6}};
    c.setColor(kOliveDark);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 5);
    const double hipY = 24, shoulderY = 13;
    for (double a : kLeg[pose]) {
        // Sine gives the sideways part and cosine the downward part, so an angle of 0 hangs
        // straight down. For 0.6 the foot is at 15 + 7.9 = 22.9 across and 24 + 11.6 = 35.6 down.
        cairo_move_to(cr, cx, hipY);
        cairo_line_to(cr, cx + std::sin(a) * 14, hipY + std::cos(a) * 14);
    }
    cairo_stroke(cr);
    c.setColor(kOlive);
    cairo_move_to(cr, cx, shoulderY);
    cairo_line_to(cr, cx, hipY);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 4);
    for (double a : kArm[pose]) {
        cairo_move_to(cr, cx, shoulderY + 1);
        cairo_line_to(cr, cx + std::sin(a) * 10, shoulderY + 1 + std::cos(a) * 10);
    }
    cairo_stroke(cr);
    c.setColor(hex(0xC9A27A));
    cairo_arc(cr, cx, 7, 5, 0, 2 * M_PI);
    cairo_fill(cr);
    c.setColor(kOliveDark);
    // With y pointing down, the arc from pi to 2 pi passes over the top, so this fills the upper
    // half only and makes a helmet over the face drawn before it.
    cairo_arc(cr, cx, 6, 5.5, M_PI, 2 * M_PI);
    cairo_fill(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The background for the settings screen, with coordinates fixed for 800 x 480. The switches and
// the markers are separate pictures, so a panel or caption moved here must still line up with
// where those are placed.
void settingsPanel(const Canvas& c) {
    panel(c, 0, 0, 800, 480, Tone::Olive, 51);
    c.embossedText("SETTINGS", 400, 46, 34, kSand);
    closeMark(c, 771, 68, 17);
    // The chosen panel's marker reaches 11 above its panel and the runner climbs the middle of
    // it: titles stand above the markers, hints below them, the panels carry no text.
    caption(c, "DIFFICULTY", 16, 114, 17);
    static constexpr struct {
        double x;
        const char* label;
        const char* hint;
    } kPanels[3] = {
        {118, "EASY", "more time"}, {334, "MEDIUM", "standard"}, {549, "HARD", "10 s less"}};
    for (int i = 0; i < 3; ++i) {
        const auto& p = kPanels[i];
        // Difficulty panel (x, 206, 130, 133) from the lower-left: top edge at 480 - 339.
        const double top = 141;
        // 480 - 206 - 133 = 141, so the bodies fill y 141 to 274. The title at y 114 is above the
        // marker, whose top is at 141 - 11 = 130, and the hint at y 288 is below the body.
        buttonBody(c, p.x, top, 130, 133, Tone::Khaki, false);
        // Rank chevrons, one to three, right of the runner's track.
        cairo_t* cr = c.cr();
        c.setColor(kOliveDark, 0.8);
        cairo_set_line_width(cr, 6);
        // The count follows the table's order, one for EASY up to three for HARD, so the rows must
        // stay sorted by difficulty. The chevrons are 18 apart, with feet at y 193, 211 and 229
        // and peaks 10 higher.
        for (int k = 0; k <= i; ++k) {
            const double y = top + 52 + 18 * k;
            cairo_move_to(cr, p.x + 88, y);
            cairo_line_to(cr, p.x + 104, y - 10);
            cairo_line_to(cr, p.x + 120, y);
        }
        cairo_stroke(cr);
        c.embossedText(p.label, p.x + 65, 114, 20, kBone, 118);
        c.text(p.hint, p.x + 65, 480 - 192, 13, Weight::Bold, kSand, 118);
    }
    // Toggles hang from y 130 (lower-left origin): captions above them.
    static constexpr struct {
        double x;
        const char* label;
    } kToggles[3] = {{155, "MUSIC"}, {375, "SOUND"}, {600, "TILT CONTROL"}};
    for (const auto& t : kToggles) {
        // The switches begin at 480 - 130 = 350 from the top, and the caption's centre line is 12
        // above that.
        caption(c, t.label, t.x, 480 - 142, 16);
    }
    c.text("Tilt control off = on-screen joystick", 400, 452, 13, Weight::Regular, kSand);
}

// The title is centred on x 390, as is the page seat, rather than on the panel's middle at 400.
// The seat covers x 114 to 666 and y 88 to 440, which keeps it clear of the close mark, whose left
// edge is at 754.
void helpPanel(const Canvas& c) {
    panel(c, 0, 0, 800, 480, Tone::Slate, 61);
    c.embossedText("HOW TO PLAY", 390, 48, 32, kSand);
    closeMark(c, 771, 68, 17);
    // Seat of the page picture, centred at (390, 216) from the lower-left.
    inset(c, 114, 480 - 216 - 176, 552, 352);
}

// Gives two versions of one marker that differ in colour and in the turn of the outer arcs; the
// inner circle and the arrow keep their places, so swapping the pictures does not shift the
// target.
void ring(const Canvas& c, bool bright) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 6;
    const Rgb col = bright ? hex(0xFFD25A) : hex(0xE0902A);
    cairo_set_line_width(cr, 5);
    for (int i = 0; i < 4; ++i) {
        // Each arc is 1 radian long and starts a quarter turn after the last, which leaves gaps of
        // about 0.57. The bright version is turned by 0.4, less than a gap.
        const double a = i * M_PI / 2 + (bright ? 0.4 : 0);
        c.setColor(kInk, 0.5);
        cairo_arc(cr, cx + 1, cy + 1, r, a, a + 1.0);
        cairo_stroke(cr);
        c.setColor(col);
        cairo_arc(cr, cx, cy, r, a, a + 1.0);
        cairo_stroke(cr);
    }
    cairo_set_line_width(cr, 2.5);
    c.setColor(col, 0.9);
    cairo_arc(cr, cx, cy, r * 0.55, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Arrow pointing down at the soldier's head.
    c.setColor(col);
    // At 96 wide r is 42 and the inner circle has radius 23.1. The arrow starts 27.1 below the
    // centre and its tip is at 37.1, so it fits between that circle and the outer arcs, whose
    // inner edge is at 39.5.
    cairo_move_to(cr, cx - 8, cy + r * 0.55 + 4);
    cairo_line_to(cr, cx + 8, cy + r * 0.55 + 4);
    cairo_line_to(cr, cx, cy + r * 0.55 + 14);
    cairo_fill(cr);
}

void device(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kInk, 0.5);
    c.roundedRect(4, 6, w - 6, h - 8, 16);
    cairo_fill(cr);
    c.setColor(hex(0x2A2E30));
    c.roundedRect(2, 2, w - 6, h - 8, 16);
    cairo_fill(cr);
    c.setColor(hex(0x5A6E58));
    // For the 170 x 104 picture the body covers x 2 to 166 and y 2 to 98, and the screen x 18 to
    // 150 and y 12 to 88. That leaves a frame of 16 at the sides, with room for the round dot on
    // the right, and 10 above and below.
    c.roundedRect(18, 12, w - 38, h - 28, 4);
    cairo_fill(cr);
    c.setColor(kBone, 0.25);
    cairo_arc(cr, w - 10, (h - 6) / 2, 4, 0, 2 * M_PI);
    cairo_fill(cr);
    // Curved arrows each side: tilt.
    c.setColor(kSignal);
    cairo_set_line_width(cr, 3);
    // The two arcs mirror each other about straight up, which is 1.5 pi here: one ends and the
    // other begins 0.15 pi away from it. The stroke between them matters, since otherwise the
    // second arc would be joined to the first by a line.
    cairo_arc(cr, w / 2, h * 0.45, h * 0.3, M_PI * 1.1, M_PI * 1.35);
    cairo_stroke(cr);
    cairo_arc(cr, w / 2, h * 0.45, h * 0.3, M_PI * 1.65, M_PI * 1.9);
    cairo_stroke(cr);
}

void deviceDetail(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double cx = c.width() / 2.0, cy = c.height() / 2.0;
    c.setColor(kBone, 0.9);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, 12, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Both hairs go into one stroke, so the half-transparent colour is laid down once where they
    // cross. The longest vertical reach, 18 from the centre at y 20, stays inside the 40-high
    // picture.
    cairo_move_to(cr, cx - 20, cy);
    cairo_line_to(cr, cx + 20, cy);
    cairo_move_to(cr, cx, cy - 18);
    cairo_line_to(cr, cx, cy + 18);
    cairo_stroke(cr);
}

// Arrow from the upper right down to the lower-left corner (a pointer to a lower control).
void pointer(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    // The first pass lays a dark copy 2 right and 2 down, the second the amber arrow on top; the
    // same coordinates serve both through `o`.
    for (int pass = 0; pass < 2; ++pass) {
        c.setColor(pass == 0 ? kInk : kSignal, pass == 0 ? 0.5 : 1.0);
        const double o = pass == 0 ? 2 : 0;
        cairo_set_line_width(cr, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_move_to(cr, w - 12 + o, 12 + o);
        // At 140 x 100 the shaft ends at (26, 70), just inside the head's upper edge, which is at
        // y 67 there. The triangle therefore hides the round end and the two parts read as one
        // arrow.
        cairo_curve_to(cr, w * 0.5 + o, 14 + o, 40 + o, h * 0.4 + o, 26 + o, h - 30 + o);
        cairo_stroke(cr);
        cairo_move_to(cr, 6 + o, h - 6 + o);
        cairo_line_to(cr, 8 + o, h - 42 + o);
        cairo_line_to(cr, 44 + o, h - 24 + o);
        cairo_close_path(cr);
        cairo_fill(cr);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
}

// The shape is flush with the top of the picture and narrows downwards, so it looks hung from the
// upper edge. The shadow uses the same outline moved 2 right and reaches 3 lower.
void hudTimePanel(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kInk, 0.5);
    cairo_move_to(cr, 2, 0);
    cairo_line_to(cr, w, 0);
    cairo_line_to(cr, w - 18, h);
    cairo_line_to(cr, 22, h);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, w - 2, 0);
    cairo_line_to(cr, w - 20, h - 3);
    cairo_line_to(cr, 20, h - 3);
    cairo_close_path(cr);
    c.setColor(kOliveDark);
    cairo_fill_preserve(cr);
    c.setColor(kKhaki);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // Digit window: digits sit on the line 42 up from the bottom, x 50..170, 25 high.
    inset(c, 44, h - 42 - 15, 132, 30);
    // The word sits under the digit window, which ends at y 37. The two thin lines beside it cover
    // x 28 to 88 and 126 to 186, equally far from the middle at 107.
    c.text("TIME", w / 2, h - 12, 10, Weight::Bold, kSand);
    c.fillRect(28, h - 14, 60, 1.5, kKhaki, 0.5);
    c.fillRect(w - 88, h - 14, 60, 1.5, kKhaki, 0.5);
}

void hudEnemyPanel(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kOliveDark, 0.9);
    c.roundedRect(1, 1, w - 2, h - 3, 8);
    cairo_fill(cr);
    c.setColor(kKhaki);
    cairo_set_line_width(cr, 2);
    // The outline's centre line is 1 inside the body's edge and the stroke is 2 wide, so its outer
    // side falls exactly on that edge.
    c.roundedRect(2, 2, w - 4, h - 5, 7);
    cairo_stroke(cr);
    // Enemy icon: a helmeted head in a reticle.
    const double cx = 22, cy = h - 27;
    c.setColor(hex(0xD86A4A));
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, cx, cy, 13, 0, 2 * M_PI);
    cairo_stroke(cr);
    // The icon's centre, h - 27, is also the middle of the 24-high count slot, so icon and digits
    // share a line. The face is 2 lower than the reticle's centre to leave room for the wider half
    // circle of the helmet.
    cairo_arc(cr, cx, cy + 2, 6, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy - 1, 7.5, M_PI, 2 * M_PI);
    cairo_fill(cr);
    inset(c, 40, h - 27 - 12, 120, 24);
}

// Draws just the empty holder; its middle is a dark translucent fill with no level shown in it.
void barTrough(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    c.setColor(kInk, 0.75);
    c.roundedRect(0, 0, w, h, 6);
    cairo_fill(cr);
    c.setColor(kKhaki, 0.9);
    cairo_set_line_width(cr, 2);
    c.roundedRect(1.5, 1.5, w - 3, h - 3, 5);
    cairo_stroke(cr);
    // Four pairs of marks split the span from y 4 to y 155 into five equal steps of 30.2. The ends
    // get none, since the outline is already there.
    for (int i = 1; i < 5; ++i) {
        c.fillRect(0, 4 + i * 30.2, 3, 1, kKhaki);
        c.fillRect(w - 3, 4 + i * 30.2, 3, 1, kKhaki);
    }
}

void pauseButton(const Canvas& c) {
    buttonBody(c, 8, 8, 58, 58, Tone::Slate, false);
    // The two bars leave a gap of 8 centred on x 37, the middle of the 58-wide body that starts at
    // 8.
    c.fillRect(25, 21, 8, 28, kBone);
    c.fillRect(41, 21, 8, 28, kBone);
}

// The case, its rim and the bullet are painted in that order. Both gradients run from top to
// bottom, light to dark, which makes the flat shapes look round.
void roundIcon(const Canvas& c) {
    // One round, lying with its tip to the right.
    cairo_t* cr = c.cr();
    const double h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 2, 0, h - 2);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.95, 0.8, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 0.5, 0.75, 0.55, 0.2);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.3, 0.1);
    cairo_set_source(cr, g);
    cairo_rectangle(cr, 2, 3, 36, h - 6);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    c.setColor(hex(0x8A6A3A));
    cairo_rectangle(cr, 0, 2, 4, h - 4);
    cairo_fill(cr);
    // The variable is used again only after the first gradient was released, so each gradient
    // created here is released once.
    g = cairo_pattern_create_linear(0, 4, 0, h - 4);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.85, 0.6, 0.45);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.25, 0.15);
    cairo_set_source(cr, g);
    // The lower curve mirrors the upper one about the middle line. For h = 20 the bullet is 12
    // high where it leaves the case, from y 4 to 16, one less on each side than the case, and it
    // narrows to the tip at x 59.
    cairo_move_to(cr, 38, 4);
    cairo_curve_to(cr, 50, 5, 57, h / 2 - 2, 59, h / 2);
    cairo_curve_to(cr, 57, h / 2 + 2, 50, h - 5, 38, h - 4);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
}

void cartridgeCase(const Canvas& c) {
    cairo_t* cr = c.cr();
    const double w = c.width(), h = c.height();
    cairo_pattern_t* g = cairo_pattern_create_linear(2, 0, w - 2, 0);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.5, 0.34, 0.1);
    cairo_pattern_add_color_stop_rgb(g, 0.35, 0.98, 0.84, 0.5);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.3, 0.1);
    cairo_set_source(cr, g);
    cairo_move_to(cr, w * 0.3, 2);
    cairo_line_to(cr, w * 0.7, 2);
    cairo_line_to(cr, w * 0.72, 16);
    cairo_line_to(cr, w - 3, 24);
    cairo_line_to(cr, w - 3, h - 6);
    cairo_line_to(cr, 3, h - 6);
    cairo_line_to(cr, 3, 24);
    cairo_line_to(cr, w * 0.28, 16);
    cairo_close_path(cr);
    cairo_fill(cr);
    // The base is drawn last and starts 2 above the body's lower end, so no gap shows between
    // them. It is also 2 wider on each side.
    c.fillRect(1, h - 8, w - 2, 6, hex(0x8A6424));
    cairo_pattern_destroy(g);
}

}  // namespace

// Returns the list of pictures as name, size and drawing function; the functions defined above are
// stored here, not run. Several of them use fixed coordinates that fit just the size given in
// their entry, such as 800 x 480 for the settings and help panels, so a size changed here needs
// the function changed as well.
std::vector<Picture> uiPictures() {
    std::vector<Picture> p = {
        {"huxi_0.png", 171, 156, [](Canvas& c) { breathButton(c, false); }},
        {"huxi_1.png", 171, 156, [](Canvas& c) { breathButton(c, true); }},
        {"hit_0.png", 171, 156, [](Canvas& c) { fireButton(c, false); }},
        {"hit_1.png", 171, 156, [](Canvas& c) { fireButton(c, true); }},
        {"t_u_0.png", 56, 56, joystickKnob},
        {"t_d.png", 136, 136, joystickBase},
        {"gl_time_bg.png", 214, 64, hudTimePanel},
        {"gl_pause.png", 70, 70, pauseButton},
        {"gl_zd.png", 74, 56, [](Canvas& c) { hudBuyButton(c, "AMMO", "$200", Tone::Olive); }},
        {"gl_xue.png", 74, 56, [](Canvas& c) { hudBuyButton(c, "LIFE", "$500", Tone::Rust); }},
        {"gl_enemy.png", 170, 44, hudEnemyPanel},
        {"gl_rect.png", 49, 157, barTrough},
        {"bullet_0.png", 26, 72, cartridgeCase},
        {"bullet_1.png", 60, 20, roundIcon},
        // Centred at x 690: at most 220 wide keeps it on the screen, clear of the right edge.
        {"headhit.png", 210, 60, [](Canvas& c) { plate(c, "HEAD SHOT!", hex(0xFF6A4A), 27); }},
        {"no_money.png", 290, 56, [](Canvas& c) { plate(c, "NOT ENOUGH MONEY", kSignal, 22); }},
        {"no_zd.png", 260, 56, [](Canvas& c) { plate(c, "OUT OF AMMO", kSignal, 24); }},
        {"operation_zhongli.png", 280, 60,
         [](Canvas& c) { button(c, "TILT CONTROL", Tone::Olive); }},
        // The "recommended" tag covers this button's right end (x 460 on): its label stays left.
        {"operation_yaogan.png", 280, 60,
         [](Canvas& c) {
             // The body is drawn directly instead of through button() so that the label can be
             // centred at x 100 rather than at 140, the middle of the picture.
             buttonBody(c, 0, 0, c.width(), c.height(), Tone::Olive, false);
             c.embossedText("JOYSTICK CONTROL", 100, 28.5, 17, kBone, 180);
         }},
        {"operation_picked.png", 292, 72, [](Canvas& c) { highlightFrame(c, 0, kSignal); }},
        {"operation_2.png", 250, 48,
         [](Canvas& c) { plate(c, "Steer with the joystick", kBone, 17); }},
        {"tuijian.png", 160, 48,
         [](Canvas& c) { button(c, "RECOMMENDED", Tone::Rust, false, 18); }},
        {"wshop_life.png", 60, 34, [](Canvas& c) { caption(c, "LIFE", 2, 10, 13); }},
        {"main_name.png", 420, 96,
         [](Canvas& c) {
             cairo_t* cr = c.cr();
             c.setColor(kInk, 0.55);
             c.roundedRect(6, 10, 408, 78, 10);
             cairo_fill(cr);
             // The dark copy, 3 right and 3 down, must come before the sand-coloured name, or it
             // would cover the letters it is meant to shadow.
             c.text("QUELLMARKS", 213, 45, 54, Weight::Bold, kInk, 390, 0.8);
             c.text("QUELLMARKS", 210, 42, 54, Weight::Bold, kSand, 390);
             c.fillRect(20, 74, 380, 3, kRust);
             c.text("SNIPER  OPERATIONS", 210, 84, 11, Weight::Bold, kKhaki);
         }},
        {"main_set.png", 136, 46, [](Canvas& c) { menuEntry(c, "SETTINGS"); }},
        {"main_about.png", 136, 46, [](Canvas& c) { menuEntry(c, "ABOUT"); }},
        {"main_help.png", 136, 46, [](Canvas& c) { menuEntry(c, "HELP"); }},
        {"main_exit.png", 136, 46, [](Canvas& c) { menuEntry(c, "EXIT"); }},
        {"main_picked.png", 136, 46, [](Canvas& c) { highlightFrame(c, 0, kSignal); }},
        {"main_start1.png", 210, 56, [](Canvas& c) { button(c, "START", Tone::Rust, false, 28); }},
        {"main_start2.png", 210, 56, [](Canvas& c) { button(c, "START", Tone::Rust, true, 28); }},
        {"eve_01.png", 190, 54, [](Canvas& c) { button(c, "COLLECT", Tone::Rust, false, 24); }},
        {"ev_picked.png", 96, 160, [](Canvas& c) { highlightFrame(c, 0, kSignal); }},
        {"lose_left.png", 503, 400, [](Canvas& c) { resultLeft(c, false); }},
        {"lose_right.png", 482, 400, [](Canvas& c) { resultRight(c, false); }},
        {"win_left.png", 503, 400, [](Canvas& c) { resultLeft(c, true); }},
        {"win_right.png", 482, 400, [](Canvas& c) { resultRight(c, true); }},
        {"win_a.png", 130, 130, [](Canvas& c) { gradeStamp(c, 'A'); }},
        {"win_b.png", 130, 130, [](Canvas& c) { gradeStamp(c, 'B'); }},
        {"win_c.png", 130, 130, [](Canvas& c) { gradeStamp(c, 'C'); }},
        {"set_bgadadad.png", 800, 480, settingsPanel},
        {"set_easy.png", 151, 144, [](Canvas& c) { difficultyMarker(c, "EASY"); }},
        {"set_mid.png", 151, 144, [](Canvas& c) { difficultyMarker(c, "MEDIUM"); }},
        {"set_hard.png", 151, 144, [](Canvas& c) { difficultyMarker(c, "HARD"); }},
        {"set_on.png", 104, 44, [](Canvas& c) { toggle(c, true); }},
        {"set_off.png", 104, 44, [](Canvas& c) { toggle(c, false); }},
        {"help_bg.png", 800, 480, helpPanel},
        {"newfresh1.png", 96, 96, [](Canvas& c) { ring(c, false); }},
        {"newfresh2.png", 96, 96, [](Canvas& c) { ring(c, true); }},
        {"newfresh3.png", 170, 104, device},
        {"newfresh4.png", 60, 40, deviceDetail},
        {"newfresh5.png", 320, 52,
         [](Canvas& c) { plate(c, "Tilt the device to aim", kBone, 20); }},
        {"newfresh6.png", 140, 100, pointer},
        {"newfresh7.png", 300, 52,
         [](Canvas& c) { plate(c, "Hold to steady your breath", kBone, 18); }},
        {"newfresh8.png", 200, 48, [](Canvas& c) { plate(c, "Tap to fire", kBone, 19); }},
    };
    // The four poses match the four rows of the runner's tables. `i` is captured by value because
    // the function runs after the loop has ended, when a reference to the counter would no longer
    // be valid; the loops below do the same.
    for (int i = 0; i < 4; ++i) {
        // The runner bobs with its centre 33 to 132 up the 144-high marker: at most 24 high
        // keeps it inside the marker.
        p.push_back({numbered("set_d", i, ".png"), 18, 24, [i](Canvas& c) { runner(c, i); }});
    }
    // The file number is the day itself, from 1 to 7, which is also the range dayslot needs for
    // its table of amounts.
    for (int day = 1; day <= 7; ++day) {
        p.push_back(
            {numbered("eve_", day, ".png"), 96, 150, [day](Canvas& c) { dayslot(c, day); }});
    }
    for (int step = 1; step <= 6; ++step) {
        p.push_back({numbered("b_", step, ".png"), 64, 64,
                     [step](Canvas& c) { drawEffectBlood(c, step); }});
    }
    for (int step = 1; step <= 4; ++step) {
        p.push_back(
            {numbered("a_", step, ".png"), 64, 64, [step](Canvas& c) { drawEffectPuff(c, step); }});
    }
    // The loop variable is a plain reference so that each entry can really be moved; through a
    // const one std::move would end in a copy. The help pages come last in the list.
    for (Picture& page : helpPagePictures()) {
        p.push_back(std::move(page));
    }
    return p;
}

}  // namespace assetgen
