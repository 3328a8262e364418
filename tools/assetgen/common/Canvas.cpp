/*
 * Draws shapes, gradients, pictures and text on a cairo ARGB32 surface and hands the result out as
 * a straight-alpha Image. Text takes one path: fittedSize shrinks the size, selectFont applies it,
 * the measured extents place the baseline, and recordText notes the ink's box. Colour and font
 * stay set in the shared cairo context after a call, so each helper sets what it needs before it
 * draws. Code that touches the pixel memory directly flushes the surface first and marks it dirty
 * after writing.
 */
#include "common/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "common/Rng.h"

namespace assetgen {

namespace {

constexpr const char* kFontFamily = "DejaVu Sans";

// Rounds before limiting, so 99.6 gives 100, 260.4 gives 255 and -3 gives 0. The limits are long
// because lround returns long and clamp takes a single type.
uint8_t clampByte(double v) {
    return static_cast<uint8_t>(std::clamp(std::lround(v), 0l, 255l));
}

}  // namespace

// t = 0 gives a and t = 1 gives b; t itself is not limited here.
Rgb mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb shade(Rgb c, double f) {
    if (f <= 1.0) {
        return {c.r * f, c.g * f, c.b * f};
    }
    // The part of the factor above 1 is the share of white: 1.25 turns a channel of 0.4 into 0.4 +
    // 0.6 * 0.25 = 0.55, and 2 or more gives pure white.
    const double t = std::min(1.0, f - 1.0);
    return mix(c, {1, 1, 1}, t);
}

Canvas::Canvas(int width, int height) : width_(width), height_(height) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cr_ = cairo_create(surface_);
    // A context made on a failed surface carries an error status too, so this one check covers
    // both calls.
    if (cairo_status(cr_) != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cairo: cannot create a surface");
    }
    // Unhinted grey antialiasing renders the same on every machine with the same fonts.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    // The context holds its own reference to the surface, so the pixels stay until both references
    // are dropped.
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
}

Image Canvas::toImage() const {
    // Finishes any pending drawing, so that the memory read below is up to date.
    cairo_surface_flush(surface_);
    Image out(width_, height_);
    const uint8_t* data = cairo_image_surface_get_data(surface_);
    // Rows are stepped by the stride in bytes, which cairo chooses and which need not equal width
    // * 4.
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            // An ARGB32 pixel is one 32-bit number in the machine's byte order with alpha on top,
            // so shifts find the channels on any machine.
            const uint32_t a = p >> 24;
            uint8_t* d = out.pixel(x, y);
            d[3] = static_cast<uint8_t>(a);
            // A fully transparent pixel has no colour to recover, and the divisions below would
            // divide by zero.
            if (a == 0) {
                d[0] = d[1] = d[2] = 0;
                continue;
            }
            // Cairo stores premultiplied alpha; files carry straight alpha.
            d[0] = static_cast<uint8_t>(std::min(255u, (((p >> 16) & 0xFF) * 255 + a / 2) / a));
            // Adding a / 2 rounds to the nearest value: a stored 64 at alpha 128 gives (16320 +
            // 64) / 128 = 128.
            d[1] = static_cast<uint8_t>(std::min(255u, (((p >> 8) & 0xFF) * 255 + a / 2) / a));
            d[2] = static_cast<uint8_t>(std::min(255u, ((p & 0xFF) * 255 + a / 2) / a));
        }
    }
    return out;
}

// Copies the image into a temporary premultiplied surface and paints that through the current
// transform. The image must not be empty, since the scale divides by its width and height.
void Canvas::drawImage(const Image& image, double x, double y, double w, double h) {
    cairo_surface_t* src =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height);
    cairo_surface_flush(src);
    uint8_t* data = cairo_image_surface_get_data(src);
    const int stride = cairo_image_surface_get_stride(src);
    for (int row = 0; row < image.height; ++row) {
        uint32_t* out = reinterpret_cast<uint32_t*>(data + row * stride);
        for (int col = 0; col < image.width; ++col) {
            const uint8_t* p = image.pixel(col, row);
            const uint32_t a = p[3];
            // Premultiplies, rounding down: 200 at alpha 128 becomes 25600 / 255 = 100. No channel
            // can end up above its alpha, which cairo's format requires.
            out[col] = a << 24 | (p[0] * a / 255) << 16 | (p[1] * a / 255) << 8 | (p[2] * a / 255);
        }
    }
    cairo_surface_mark_dirty(src);
    cairo_save(cr_);
    // Moving before scaling keeps x and y in the caller's units. A picture 24 pixels wide drawn
    // with w = 12 is then scaled by 0.5.
    cairo_translate(cr_, x, y);
    cairo_scale(cr_, w / image.width, h / image.height);
    cairo_set_source_surface(cr_, src, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_GOOD);
    cairo_paint(cr_);
    cairo_restore(cr_);
    cairo_surface_destroy(src);
}

void Canvas::setColor(Rgb c, double alpha) const {
    cairo_set_source_rgba(cr_, c.r, c.g, c.b, alpha);
}

void Canvas::roundedRect(double x, double y, double w, double h, double r) const {
    // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 40 x 10
    // box asked for radius 8 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Only builds the path; the caller fills or strokes it. The new sub-path stops cairo from
    // joining an earlier current point to the first arc, and cairo itself adds the straight sides
    // between the arcs.
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::fillRect(double x, double y, double w, double h, Rgb c, double alpha) const {
    setColor(c, alpha);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
}

void Canvas::verticalGradient(double x, double y, double w, double h, Rgb top, Rgb bottom,
                              double alpha) const {
    // Both ends share the same x, so the colour changes only with y.
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y, 0, y + h);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, alpha);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, alpha);
    cairo_set_source(cr_, p);
    cairo_rectangle(cr_, x, y, w, h);
    cairo_fill(cr_);
    // The context keeps its own reference to the pattern while it is the source, so only the one
    // from the create call is dropped.
    cairo_pattern_destroy(p);
}

void Canvas::selectFont(double size, Weight weight) const {
    cairo_select_font_face(
        cr_, kFontFamily, CAIRO_FONT_SLANT_NORMAL,
        weight == Weight::Bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr_, size);
}

// Returns the advance, which includes the space around the ink, and leaves this font selected in
// the context.
double Canvas::textWidth(const std::string& s, double size, Weight weight) const {
    selectFont(size, weight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    return ext.x_advance;
}

double Canvas::fittedSize(const std::string& s, double size, Weight weight, double maxWidth) const {
    if (maxWidth <= 0) {
        return size;
    }
    const double w = textWidth(s, size, weight);
    // Width grows in step with size, because hinting is off. Text 120 wide at size 20 with a limit
    // of 90 comes down to size 15.
    return w > maxWidth ? size * maxWidth / w : size;
}

double Canvas::text(const std::string& s, double cx, double cy, double size, Weight weight, Rgb c,
                    double maxWidth, double alpha) const {
    size = fittedSize(s, size, weight, maxWidth);
    // fittedSize measures at the size asked for, so the font has to be selected again at the size
    // it returned.
    selectFont(size, weight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_font_extents_t fe;
    cairo_font_extents(cr_, &fe);
    // Centre capitals optically: the baseline sits half the cap height below the centre.
    const double capHeight = size * 0.73;
    setColor(c, alpha);
    // At size 20 the cap height is 14.6, which puts the baseline 7.3 below cy.
    cairo_move_to(cr_, cx - ext.x_advance / 2, cy + capHeight / 2);
    recordText(cx - ext.x_advance / 2, cy + capHeight / 2, ext);
    cairo_show_text(cr_, s.c_str());
    return ext.x_advance;
}

double Canvas::textLeft(const std::string& s, double x, double cy, double size, Weight weight,
                        Rgb c, double maxWidth) const {
    size = fittedSize(s, size, weight, maxWidth);
    selectFont(size, weight);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    setColor(c);
    // x is where the pen starts; the ink itself may begin slightly beside it, by the first glyph's
    // bearing.
    cairo_move_to(cr_, x, cy + size * 0.73 / 2);
    recordText(x, cy + size * 0.73 / 2, ext);
    cairo_show_text(cr_, s.c_str());
    return ext.x_advance;
}

void Canvas::recordText(double x, double y, const cairo_text_extents_t& ext) const {
    // Empty text or spaces alone leave no ink and get no box.
    if (ext.width <= 0 || ext.height <= 0) {
        return;
    }
    // The ink's corners through whatever transform the painter set up.
    const double xs[2] = {x + ext.x_bearing, x + ext.x_bearing + ext.width};
    const double ys[2] = {y + ext.y_bearing, y + ext.y_bearing + ext.height};
    // The box starts inside out so that the first corner sets it. All four corners are needed,
    // since under a rotation any of them can be the outermost.
    double left = width_, top = height_, right = 0, bottom = 0;
    for (double px : xs) {
        for (double py : ys) {
            double dx = px, dy = py;
            cairo_user_to_device(cr_, &dx, &dy);
            left = std::min(left, dx);
            right = std::max(right, dx);
            top = std::min(top, dy);
            bottom = std::max(bottom, dy);
        }
    }
    // Rounds outwards so the box covers partly inked pixels: 10.3 to 20.2 becomes 10 to 21. Text
    // wholly off the canvas ends with no width or height and is dropped below.
    const int l = std::max(0, static_cast<int>(std::floor(left)));
    const int t = std::max(0, static_cast<int>(std::floor(top)));
    const int r = std::min(width_, static_cast<int>(std::ceil(right)));
    const int b = std::min(height_, static_cast<int>(std::ceil(bottom)));
    if (r > l && b > t) {
        textBoxes_.push_back({l, t, r - l, b - t});
    }
}

void Canvas::embossedText(const std::string& s, double cx, double cy, double size, Rgb c,
                          double maxWidth) const {
    // The shadow goes first so the label covers it. Both calls pass through text, so a visible
    // label adds two boxes to textBoxes_.
    text(s, cx + 1, cy + 1.5, size, Weight::Bold, {0, 0, 0}, maxWidth, 0.7);
    text(s, cx, cy, size, Weight::Bold, c, maxWidth);
}

void Canvas::grain(uint32_t seed, double strength) const {
    cairo_surface_flush(surface_);
    uint8_t* data = cairo_image_surface_get_data(surface_);
    const int stride = cairo_image_surface_get_stride(surface_);
    for (int y = 0; y < height_; ++y) {
        uint32_t* row = reinterpret_cast<uint32_t*>(data + y * stride);
        for (int x = 0; x < width_; ++x) {
            const uint32_t p = row[x];
            const uint32_t a = p >> 24;
            if (a == 0) {
                continue;
            }
            // Colours are premultiplied, so the noise is scaled by alpha to look equally strong at
            // any opacity. One value serves all three channels, which shifts brightness rather
            // than hue.
            const double n = (latticeValue(seed, x, y) - 0.5) * 2 * strength * a;
            // The limit of a keeps the channel from rising above its alpha, as premultiplied
            // pixels demand.
            const uint8_t r = std::min<uint8_t>(a, clampByte(((p >> 16) & 0xFF) + n));
            const uint8_t g = std::min<uint8_t>(a, clampByte(((p >> 8) & 0xFF) + n));
            const uint8_t b = std::min<uint8_t>(a, clampByte((p & 0xFF) + n));
            row[x] = a << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
        }
    }
    cairo_surface_mark_dirty(surface_);
}

}  // namespace assetgen
