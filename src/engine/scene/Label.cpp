/*
 * Renders the text to a bitmap of glyph coverage and hands it to the sprite as a texture. Creation
 * and each setter that changes a value end in render(), which sets the texture and its rectangle
 * together.
 */
#include "engine/scene/Label.h"

#include "engine/base/Create.h"
#include "engine/resources/Font.h"

namespace eng {

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return createAutoreleasedWith<Label>([&](Label* label) {
        label->text_ = text;
        label->fontName_ = fontName;
        label->fontSize_ = fontSize;
        return label->init() && label->render();
    });
}

void Label::setString(const std::string& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    render();
}

void Label::setFontSize(float size) {
    if (size == fontSize_) {
        return;
    }
    fontSize_ = size;
    render();
}

void Label::setFontName(const std::string& name) {
    if (name == fontName_) {
        return;
    }
    fontName_ = name;
    render();
}

// Returns false before touching the sprite when no bitmap comes back, so the previous texture and
// rectangle stay.
bool Label::render() {
    auto bitmap = renderText(text_, fontName_, fontSize_);
    if (!bitmap) {
        return false;
    }
    const Size size(float(bitmap->width), float(bitmap->height));
    if (bitmap->width == 0 || bitmap->height == 0) {
        // Nothing to draw, but the label keeps the height of a line for layout.
        setTexture(nullptr);
        // An empty bitmap 20 high gives a rectangle of 0 by 20.
        setTextureRect(Rect(Point(), Size(0, size.height)));
        return true;
    }
    // White glyphs with coverage as alpha, already premultiplied; the colour tints them.
    std::vector<uint8_t> rgba(bitmap->alpha.size() * 4);
    for (size_t i = 0; i < bitmap->alpha.size(); ++i) {
        const uint8_t a = bitmap->alpha[i];
        // One byte of coverage becomes four equal ones: 128 gives (128, 128, 128, 128), which is
        // white multiplied by its alpha.
        rgba[i * 4 + 0] = rgba[i * 4 + 1] = rgba[i * 4 + 2] = rgba[i * 4 + 3] = a;
    }
    Texture2D* texture =
        Texture2D::create(Image(bitmap->width, bitmap->height, std::move(rgba), true));
    setTexture(texture);
    setTextureRect(Rect(Point(), size));
    return true;
}

}  // namespace eng
