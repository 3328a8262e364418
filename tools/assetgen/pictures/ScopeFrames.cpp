// The gamelayer atlas: the four scope pictures. The view circle is transparent, the surround
// opaque with a margin, and the reticle centre is the picture centre (the aim point).
#include <cmath>

#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

using namespace style;

namespace {

constexpr double kCx = 400, kCy = 240, kRadius = 225;

void scope(const Canvas& c, int group, bool held) {
    cairo_t* cr = c.cr();
    // Opaque surround with the view hole cut out (even-odd fill).
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_rectangle(cr, 0, 0, 800, 480);
    cairo_arc(cr, kCx, kCy, kRadius, 0, 2 * M_PI);
    c.setColor(hex(0x070807));
    cairo_fill(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // Lens edge: a dark vignette ring just inside the hole.
    cairo_pattern_t* g = cairo_pattern_create_radial(kCx, kCy, kRadius - 40, kCx, kCy, kRadius);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.85);
    cairo_set_source(cr, g);
    cairo_arc(cr, kCx, kCy, kRadius, 0, 2 * M_PI);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    // Tube rim.
    c.setColor(hex(0x2A2E2C));
    cairo_set_line_width(cr, 10);
    cairo_arc(cr, kCx, kCy, kRadius + 5, 0, 2 * M_PI);
    cairo_stroke(cr);
    c.setColor(hex(0x4A5250), 0.8);
    cairo_set_line_width(cr, 2);
    cairo_arc(cr, kCx, kCy, kRadius + 11, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Reticle: black lines; held breath lights it red for a steadied shot.
    const Rgb ink = held ? hex(0xD02818) : hex(0x050505);
    const double thick = group == 0 ? 2.0 : 1.5;
    c.setColor(ink, 0.95);
    if (group == 0) {
        // Plain cross hair with mil dots.
        cairo_set_line_width(cr, thick);
        cairo_move_to(cr, kCx - kRadius, kCy);
        cairo_line_to(cr, kCx + kRadius, kCy);
        cairo_move_to(cr, kCx, kCy - kRadius);
        cairo_line_to(cr, kCx, kCy + kRadius);
        cairo_stroke(cr);
        for (int i = -4; i <= 4; ++i) {
            if (i == 0) {
                continue;
            }
            cairo_arc(cr, kCx + i * 28, kCy, 3, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_arc(cr, kCx, kCy + i * 28, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    } else {
        // Duplex: heavy posts outside, thin centre cross, a chevron under the aim point.
        cairo_set_line_width(cr, 7);
        crossArms(cr, kCx, kCy, 90, kRadius);
        cairo_stroke(cr);
        cairo_set_line_width(cr, thick);
        crossArms(cr, kCx, kCy, 6, 90);
        cairo_stroke(cr);
        cairo_arc(cr, kCx, kCy, 1.8, 0, 2 * M_PI);
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.2);
        for (int i = 1; i <= 3; ++i) {
            cairo_move_to(cr, kCx - 10 - i * 4, kCy + 14 + i * 16);
            cairo_line_to(cr, kCx + 10 + i * 4, kCy + 14 + i * 16);
        }
        cairo_stroke(cr);
        cairo_arc(cr, kCx, kCy, 60, 0, 2 * M_PI);
        cairo_stroke(cr);
    }
    // Range scale and status text on the surround, low between the lens and the controls in
    // the lower corners: the HUD covers the top corners.
    c.text(group == 0 ? "x3.4  CLASSIC" : "x3.4  TACTICAL", 240, 462, 14, Weight::Bold,
           hex(0x5A625A));
    if (held) {
        c.text("STEADY", 560, 462, 16, Weight::Bold, hex(0xD02818));
    }
}

}  // namespace

std::vector<Picture> scopePictures() {
    std::vector<Picture> p;
    for (int group = 0; group < 2; ++group) {
        for (int held = 0; held < 2; ++held) {
            p.push_back({std::to_string(group) + "_" + std::to_string(held) + ".png", 800, 480,
                         [group, held](Canvas& c) { scope(c, group, held != 0); }});
        }
    }
    return p;
}

}  // namespace assetgen
