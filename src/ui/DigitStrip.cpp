/*
 * Shows a number as a row of glyph sprites that list_ remembers between redraws. Both draw calls
 * first clear the old row, then fill list_, then let place() position the glyphs and add them to
 * the parent.
 */
#include "ui/DigitStrip.h"

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "ui/NumSet.h"

namespace armoury {

DigitStrip::DigitStrip() : list_(eng::Array::create()) {}

void DigitStrip::clear() {
    for (eng::Ref* r : *list_) {
        static_cast<eng::Node*>(r)->removeFromParentAndCleanup(true);
    }
    list_->removeAllObjects();
}

void DigitStrip::drawNumber(eng::Node* parent, int value, float fraction, const char* image,
                            int cells, eng::Point start, float step, int z) {
    // Must come before the fill: place() adds every entry of list_ to the parent, so leftovers
    // would be added again.
    clear();
    numSetFunc(list_.get(), value, fraction, image, cells);
    place(parent, start, step, z);
}

void DigitStrip::drawText(eng::Node* parent, std::string_view text, const GlyphCells& cells,
                          eng::Point start, float step, int z) {
    clear();
    for (char c : text) {
        // With cells 20 wide, '7' is cut at x = 140 and any non-digit at x = 200.
        const int cell = c >= '0' && c <= '9' ? c - '0' : kPointCell;
        eng::Sprite* glyph = eng::Sprite::create(
            cells.image,
            eng::Rect(cells.width * static_cast<float>(cell), 0.0f, cells.width, cells.height));
        if (glyph == nullptr) {
            // A skipped glyph takes no step, so the later ones close the gap.
            continue;
        }
        glyph->setAnchorPoint({0.0f, 0.5f});
        list_->addObject(glyph);
    }
    place(parent, start, step, z);
}

void DigitStrip::place(eng::Node* parent, eng::Point start, float step, int z) {
    float x = start.x;
    for (eng::Ref* r : *list_) {
        auto* glyph = static_cast<eng::Node*>(r);
        glyph->setPosition(x, start.y);
        parent->addChild(glyph, z);
        x += step;
    }
}

}  // namespace armoury
