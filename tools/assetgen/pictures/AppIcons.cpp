// Entry point of the icon part: the installed page's icons (the web app manifest's), a scope's
// cross-hair over the olive field of the game's panels. On the content list with the rest, so
// the page fetches and keeps them offline.
#include <cairo.h>

#include <cmath>

#include "assetgen.h"
#include "common/Canvas.h"
#include "common/ImageIo.h"
#include "pictures/Style.h"

namespace assetgen {

namespace {

using namespace style;

Image drawIcon(int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double s = size;
    // Full bleed, so a launcher's mask may cut any shape out of it.
    canvas.verticalGradient(0, 0, s, s, kOlive, kOliveDark);
    canvas.grain(0x1C0A5u, 0.04);
    const double c = s / 2, r = s * 0.30;
    canvas.setColor(kInk, 0.35);
    cairo_arc(cr, c, c + s * 0.01, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
    canvas.setColor(kSand);
    cairo_arc(cr, c, c, r, 0, 2 * M_PI);
    cairo_set_line_width(cr, s * 0.045);
    cairo_stroke(cr);
    cairo_set_line_width(cr, s * 0.022);
    for (int k = 0; k < 4; ++k) {
        const double dx = (k == 0 ? -1 : k == 1 ? 1 : 0), dy = (k == 2 ? -1 : k == 3 ? 1 : 0);
        cairo_move_to(cr, c + dx * r * 0.25, c + dy * r * 0.25);
        cairo_line_to(cr, c + dx * r * 1.35, c + dy * r * 1.35);
    }
    cairo_stroke(cr);
    canvas.setColor(kRust);
    cairo_arc(cr, c, c, s * 0.035, 0, 2 * M_PI);
    cairo_fill(cr);
    return canvas.toImage();
}

}  // namespace

const std::vector<std::string>& iconFileManifest() {
    static const std::vector<std::string> files = {"icon-192.png", "icon-512.png"};
    return files;
}

void generateIcons(const Context& ctx) {
    std::filesystem::create_directories(ctx.outDir);
    writePng(ctx.outDir / "icon-192.png", drawIcon(192));
    writePng(ctx.outDir / "icon-512.png", drawIcon(512));
}

}  // namespace assetgen
