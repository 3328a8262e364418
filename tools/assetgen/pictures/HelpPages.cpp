// The four help pages (540 x 340): how to zoom, steer, hold the breath, fire, reload, shop and
// earn grades. Each page: a title, a small drawing and a few lines of plain English.
#include <cmath>

#include "pictures/Picture.h"
#include "pictures/Style.h"

namespace assetgen {

using namespace style;

namespace {

// Builds the help pages as deferred pictures: a constant table holds the words and an illustration
// number, and helpPagePictures wraps each row in a Picture whose painter runs when the atlas code
// calls it. The painter, helpPage, lays down the background and title, then has drawIllustration
// fill the left column and prints the six text lines to its right. The table order fixes the file
// number, the illustration and the page number printed at the bottom, so these have to change
// together.
struct HelpPage {
    const char* title;
    // helpPage prints six entries without checking them, so a page with fewer lines needs empty
    // strings; left-out entries would be null pointers.
    const char* lines[6];
    // Also serves as the zero-based page number: helpPage prints drawing + 1 and adds it to the
    // grain number, so it must equal the row index in kPages.
    int drawing;  // which illustration
};

constexpr HelpPage kPages[4] = {
    {"1  ZOOM AND AIM",
     {"Tap the battlefield to zoom into the scope.", "Tap again to zoom back out.",
      "Steer the scope by tilting the device,", "or with the on-screen joystick",
      "(choose the mode in Settings).", "The shot hits what is under the cross hair."},
     0},
    {"2  BREATHE AND FIRE",
     {"Hold BREATH to steady the scope;", "the gauge drains while you hold it.",
      "Press FIRE to shoot. Head shots kill at once.", "The gauge by FIRE shows the reload.",
      "Five rounds per magazine; buy more", "ammunition with the AMMO button."},
     1},
    {"3  STAY ALIVE",
     {"Soldiers shoot back: the screen flashes red", "and your life bar drops.",
      "Buy full life with the LIFE button.", "Kill every soldier before the time runs out.",
      "When life or time runs out you may revive", "with full life and full time."},
     2},
    {"4  SHOP AND GRADES",
     {"Each win pays money and earns a grade:", "A with 30 s or more left, B with 20 s, else C.",
      "Buy six rifles and six pieces of equipment,", "arm them and repair worn rifles in the shop.",
      "Equipment adds life in battle.", "Collect the daily reward every day."},
     3},
};

// (x, y) is the top left of the drawing area, about 130 wide. helpPage passes (20, 70) and starts
// its text at 170, so a wider drawing would run into the words.
void drawIllustration(const Canvas& c, int which, double x, double y) {
    cairo_t* cr = c.cr();
    switch (which) {
        case 0: {
            // Map thumbnail with a tap mark and the scope circle.
            c.fillRect(x, y, 130, 80, hex(0x7A7050));
            c.fillRect(x, y, 130, 24, hex(0x8CA0A8));
            c.fillRect(x + 20, y + 30, 30, 30, hex(0x5A5444));
            c.fillRect(x + 80, y + 22, 36, 40, hex(0x5A5444));
            c.setColor(kSignal);
            cairo_set_line_width(cr, 3);
            cairo_arc(cr, x + 98, y + 40, 12, 0, 2 * M_PI);
            cairo_stroke(cr);
            c.setColor(kInk);
            cairo_arc(cr, x + 65, y + 130, 42, 0, 2 * M_PI);
            cairo_fill(cr);
            c.setColor(hex(0x8A8060));
            cairo_arc(cr, x + 65, y + 130, 36, 0, 2 * M_PI);
            cairo_fill(cr);
            c.setColor(kInk);
            cairo_set_line_width(cr, 1.5);
            cairo_move_to(cr, x + 29, y + 130);
            cairo_line_to(cr, x + 101, y + 130);
            cairo_move_to(cr, x + 65, y + 94);
            cairo_line_to(cr, x + 65, y + 166);
            cairo_stroke(cr);
            break;
        }
        case 1: {
            for (int i = 0; i < 2; ++i) {
                const double cx = x + 35 + i * 66, cy = y + 70;
                c.setColor(i == 0 ? kSlate : kRust);
                cairo_arc(cr, cx, cy, 28, 0, 2 * M_PI);
                cairo_fill(cr);
                c.text(i == 0 ? "BREATH" : "FIRE", cx, cy, 10, Weight::Bold, kBone);
                c.setColor(i == 0 ? hex(0x6FB8D8) : kSignal);
                cairo_set_line_width(cr, 5);
                // Angles are in radians and grow clockwise because y points down: -1.2 to 1.2
                // bulges to the right of BREATH and 1.9 to 4.3 to the left of FIRE, so the two
                // gauges face each other.
                cairo_arc(cr, cx, cy, 34, i == 0 ? -1.2 : 1.9, i == 0 ? 1.2 : 4.3);
                cairo_stroke(cr);
            }
            for (int i = 0; i < 5; ++i) {
                c.fillRect(x + 20 + i * 20, y + 130, 12, 30, hex(0xC89A40));
            }
            break;
        }
        case 2: {
            c.fillRect(x + 10, y + 10, 110, 150, hex(0xA02018), 0.35);
            c.fillRect(x + 40, y + 30, 24, 110, kInk, 0.7);
            // Shares its bottom edge, y + 140, with the dark track above; 60 of 110 pixels shows a
            // life bar a little over half full.
            c.fillRect(x + 40, y + 80, 24, 60, hex(0xC83020));
            c.text("LIFE", x + 52, y + 20, 11, Weight::Bold, kBone);
            c.text("160", x + 95, y + 60, 22, Weight::Bold, kBone);
            c.text("TIME", x + 95, y + 84, 10, Weight::Bold, kSand);
            break;
        }
        // Takes page 3 and also any number without a case of its own.
        default: {
            for (int i = 0; i < 3; ++i) {
                const double cx = x + 25 + i * 42, cy = y + 40;
                c.setColor(i == 0 ? kSignal : i == 1 ? hex(0xB8C4C8) : hex(0xB07A4A));
                cairo_arc(cr, cx, cy, 18, 0, 2 * M_PI);
                cairo_fill(cr);
                c.text(std::string(1, static_cast<char>('A' + i)), cx, cy, 18, Weight::Bold, kInk);
            }
            style::rifle(c, 2, x, y + 80, 130, 40);
            style::equipment(c, 2, x + 40, y + 120, 50, 50);
            break;
        }
    }
}

void helpPage(const Canvas& c, const HelpPage& page) {
    c.verticalGradient(0, 0, 540, 340, hex(0xD8CBA0), hex(0xB8A878));
    c.grain(300 + page.drawing, 0.06);
    c.fillRect(0, 0, 540, 48, kOliveDark);
    c.fillRect(0, 48, 540, 3, kRust);
    c.textLeft(page.title, 18, 24, 22, Weight::Bold, kSand, 500);
    drawIllustration(c, page.drawing, 20, 70);
    for (int i = 0; i < 6; ++i) {
        c.textLeft(page.lines[i], 170, 84 + i * 40, 15, Weight::Bold, kInk, 356);
    }
    c.text(std::to_string(page.drawing + 1) + " / 4", 500, 322, 12, Weight::Bold, kOliveDark);
}

}  // namespace

std::vector<Picture> helpPagePictures() {
    std::vector<Picture> p;
    for (int i = 0; i < 4; ++i) {
        // The painter runs after this loop has ended, so i is captured by value; kPages is static
        // and still there by then.
        p.push_back({numbered("help_", i + 1, ".jpg"), 540, 340,
                     [i](Canvas& c) { helpPage(c, kPages[i]); }});
    }
    return p;
}

}  // namespace assetgen
