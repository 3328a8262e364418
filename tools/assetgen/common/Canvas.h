// A cairo drawing surface with the small helpers every picture uses: colours, rounded shapes,
// gradients and text in the game's one typeface family.
#pragma once

#include <cairo.h>

#include <string>
#include <vector>

#include "common/Image.h"

namespace assetgen {

struct Rgb {
    double r, g, b;
};

// 0xRRGGBB to a colour.
constexpr Rgb hex(unsigned v) {
    return {((v >> 16) & 0xFF) / 255.0, ((v >> 8) & 0xFF) / 255.0, (v & 0xFF) / 255.0};
}
Rgb mix(Rgb a, Rgb b, double t);
Rgb shade(Rgb c, double factor);  // factor < 1 darkens, > 1 lightens

enum class Weight { Regular, Bold };

// Where a picture carries text: the ink of one text call, in pixels from the top-left corner.
struct TextBox {
    int x, y, width, height;
};

// Cairo works y-down from the top-left; all helpers here use that convention.
class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // The pixels as straight-alpha RGBA.
    Image toImage() const;
    // Paints an image (straight alpha) at (x, y), scaled to w x h.
    void drawImage(const Image& image, double x, double y, double w, double h);

    void setColor(Rgb c, double alpha = 1.0) const;
    void roundedRect(double x, double y, double w, double h, double radius) const;
    void fillRect(double x, double y, double w, double h, Rgb c, double alpha = 1.0) const;
    void verticalGradient(double x, double y, double w, double h, Rgb top, Rgb bottom,
                          double alpha = 1.0) const;

    // Text, centred on (cx, cy); shrinks to fit maxWidth (0: no limit). Returns the width used.
    double text(const std::string& s, double cx, double cy, double size, Weight weight, Rgb c,
                double maxWidth = 0, double alpha = 1.0) const;
    // Left-aligned text with its vertical centre on cy.
    double textLeft(const std::string& s, double x, double cy, double size, Weight weight, Rgb c,
                    double maxWidth = 0) const;
    // Text with a dark drop shadow, the look of every label on buttons and plates.
    void embossedText(const std::string& s, double cx, double cy, double size, Rgb c,
                      double maxWidth = 0) const;
    double textWidth(const std::string& s, double size, Weight weight) const;

    // Per-pixel grain: adds deterministic noise of the given strength to opaque pixels.
    void grain(uint32_t seed, double strength) const;

    // Every text drawn so far, where it landed on the canvas (clipped to it), in drawing order.
    const std::vector<TextBox>& textBoxes() const { return textBoxes_; }

private:
    // Records the ink of text just set up at the current point (x, y) with extents `ext`.
    void recordText(double x, double y, const cairo_text_extents_t& ext) const;
    void selectFont(double size, Weight weight) const;
    double fittedSize(const std::string& s, double size, Weight weight, double maxWidth) const;

    int width_, height_;
    cairo_surface_t* surface_;
    cairo_t* cr_;
    mutable std::vector<TextBox> textBoxes_;
};

}  // namespace assetgen
