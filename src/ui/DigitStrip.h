// A number on screen: glyph sprites on a parent, replaced as a whole whenever it is redrawn.
#pragma once

#include <string_view>

#include "engine/base/Array.h"
#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"

namespace eng {
class Node;
}

namespace armoury {

// Cells of a digit picture cut by hand (fixed cell size, not the picture's width / cells).
struct GlyphCells {
    const char* image;
    float width;
    float height;
};
// Cell of the decimal point in the hand-cut pictures; "fixnum.png" has its percent sign there.
constexpr int kPointCell = 10;

class DigitStrip {
public:
    DigitStrip();

    // Removes the glyphs from their parent and forgets them.
    void clear();
    // Draws a number with numSetFunc (value >= 0 whole, negative: `fraction` as a percentage),
    // glyph i at start + (step * i, 0), on `parent`.
    void drawNumber(eng::Node* parent, int value, float fraction, const char* image, int cells,
                    eng::Point start, float step, int z = 0);
    // Draws `text` ('0'-'9', '.' and '%' both as cell 10) from hand-cut cells, anchor (0, 0.5).
    void drawText(eng::Node* parent, std::string_view text, const GlyphCells& cells,
                  eng::Point start, float step, int z = 0);

    // The glyph sprites, left to right.
    const eng::Array* glyphs() const { return list_.get(); }

private:
    void place(eng::Node* parent, eng::Point start, float step, int z);

    eng::RefPtr<eng::Array> list_;
};

}  // namespace armoury
