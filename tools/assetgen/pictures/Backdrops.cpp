// The jpgs atlas: main menu, daily reward and about backgrounds (800 x 480, opaque).
#include <cmath>

#include "common/Rng.h"
#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

using namespace style;

namespace {

// A dusk skyline with a sniper on a rooftop: the title picture.
void mainBackground(const Canvas& c) {
    cairo_t* cr = c.cr();
    // The sky and ground gradients meet at y 300, which hides behind the buildings drawn later.
    c.verticalGradient(0, 0, 800, 300, hex(0x2C3440), hex(0xB07848));
    c.verticalGradient(0, 300, 800, 180, hex(0x3A3424), hex(0x1C1A12));
    // Sun.
    cairo_pattern_t* g = cairo_pattern_create_radial(250, 260, 10, 250, 260, 140);
    cairo_pattern_add_color_stop_rgba(g, 0, 1, 0.85, 0.55, 0.9);
    cairo_pattern_add_color_stop_rgba(g, 1, 1, 0.6, 0.3, 0);
    cairo_set_source(cr, g);
    // Filling the whole canvas is fine because the outer stop has alpha 0 and the gradient keeps
    // that value beyond radius 140.
    cairo_rectangle(cr, 0, 0, 800, 480);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // The fixed seed makes each run draw the same skyline. Adding, removing or reordering a draw
    // from rng changes every building after it.
    Rng rng(201);
    // Two layers of ruined buildings.
    for (int layer = 0; layer < 2; ++layer) {
        const Rgb col = layer == 0 ? hex(0x4A4438) : hex(0x221F18);
        double x = -20;
        while (x < 820) {
            const double w = rng.range(40, 110);
            // With y pointing down, the far layer's tops fall between 160 and 240 and the near
            // layer's between 220 and 300, so the paler far buildings show above the near ones.
            const double top = (layer == 0 ? 200 : 260) + rng.range(-40, 40);
            c.setColor(col);
            cairo_move_to(cr, x, 480);
            cairo_line_to(cr, x, top);
            cairo_line_to(cr, x + w * 0.4, top + rng.range(-12, 12));
            cairo_line_to(cr, x + w, top + rng.range(-10, 20));
            cairo_line_to(cr, x + w, 480);
            cairo_fill(cr);
            if (layer == 1) {
                for (double wy = top + 15; wy < 440; wy += 26) {
                    // The limit keeps the right edge of an 8 wide window more than 4 units inside
                    // the wall. A building 40 wide gets two columns, at x + 8 and x + 26.
                    for (double wx = x + 8; wx < x + w - 12; wx += 18) {
                        c.fillRect(wx, wy, 8, 12, rng.uniform() < 0.15 ? hex(0xC89048) : kInk, 0.8);
                    }
                }
            }
            x += w + rng.range(0, 20);
        }
    }
    // Sniper silhouette lying on the left rooftop ledge.
    c.fillRect(0, 372, 420, 108, hex(0x14130E));
    c.setColor(hex(0x0A0A08));
    cairo_save(cr);
    // The body is drawn in local coordinates. Its base at 22 lands on y 374, two units below the
    // ledge top at 372, so no gap shows. The restore below puts the rifle back in canvas
    // coordinates.
    cairo_translate(cr, 60, 352);
    cairo_move_to(cr, 0, 20);
    cairo_curve_to(cr, 40, 4, 120, 0, 170, 8);
    cairo_line_to(cr, 200, 14);
    cairo_line_to(cr, 200, 22);
    cairo_line_to(cr, 0, 22);
    cairo_fill(cr);
    cairo_arc(cr, 182, 0, 13, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_restore(cr);
    style::rifle(c, 5, 200, 334, 230, 40);
    c.grain(202, 0.07);
}

void rewardBackground(const Canvas& c) {
    c.verticalGradient(0, 0, 800, 480, hex(0x3E4628), hex(0x20241A));
    panel(c, 14, 14, 772, 452, Tone::Olive, 211);
    c.embossedText("DAILY REWARD", 400, 62, 36, kSand);
    c.text("Come back every day: the reward grows for seven days in a row.", 400, 104, 15,
           Weight::Bold, kBone);
    // Slot places: top-left at (39 + 102 i, 332) from the lower-left, 96 x 150.
    for (int i = 0; i < 7; ++i) {
        // Each inset is the slot grown by 3 on every side, with y flipped to count from the top:
        // 96 x 150 becomes 102 x 156 at y 145. As the step is also 102, neighbouring insets touch.
        inset(c, 36 + 102 * i, 480 - 332 - 3, 102, 156);
        c.text(std::to_string(i + 1), 87 + 102 * i, 480 - 332 + 75, 40, Weight::Bold, kKhaki, 0,
               0.25);
    }
    // Close corner (755, 437, 45, 43) from the lower-left: the top-right corner.
    closeMark(c, 777, 22, 18);
    c.grain(212, 0.05);
}

void aboutBackground(const Canvas& c) {
    c.verticalGradient(0, 0, 800, 480, hex(0x2A3036), hex(0x15181C));
    panel(c, 60, 40, 680, 400, Tone::Slate, 221);
    c.embossedText("ABOUT", 400, 92, 36, kSand);
    // Emblem on the left, the two text lines start at x 242 on 210 and 170 (lower-left).
    cairo_t* cr = c.cr();
    c.setColor(kKhaki, 0.9);
    cairo_set_line_width(cr, 4);
    cairo_new_path(cr);  // the title's text leaves a current point the circle would join
    cairo_arc(cr, 160, 260, 54, 0, 2 * M_PI);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 2);
    cairo_move_to(cr, 100, 260);
    cairo_line_to(cr, 220, 260);
    cairo_move_to(cr, 160, 200);
    cairo_line_to(cr, 160, 320);
    cairo_stroke(cr);
    inset(c, 232, 480 - 240, 420, 90);
    c.text("A sniper game of eighteen missions.", 440, 350, 16, Weight::Bold, kBone);
    c.text("All pictures and sounds are made by the program itself.", 440, 376, 14, Weight::Regular,
           kSand);
    // Close corner (728, 430, 73, 45): the top-right corner.
    closeMark(c, 764, 27, 19);
    c.grain(222, 0.05);
}

}  // namespace

std::vector<Picture> backdropPictures() {
    return {
        {"main_bg.jpg", 800, 480, mainBackground},
        {"eve_bg.jpg", 800, 480, rewardBackground},
        {"about.jpg", 800, 480, aboutBackground},
    };
}

}  // namespace assetgen
