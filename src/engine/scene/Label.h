#pragma once

#include <string>

#include "engine/scene/Sprite.h"

namespace eng {

// Text in a font at a size, rendered (engine/resources/Font.h) into a texture of its own and
// drawn as a sprite (white glyphs tinted by the colour). Text is UTF-8; '\n' starts a new line.
// The font is a font file of the content folder (empty: the default font); characters it lacks
// come from the fallback font, which covers the game's Chinese.
class Label : public Sprite {
public:
    // A label showing `text` in `fontName` (empty = the default font) at `fontSize` pixels;
    // autoreleased, null when no font can be opened.
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    // Same, in the default font.
    static Label* create(const std::string& text, float fontSize) {
        return create(text, std::string(), fontSize);
    }

    // Changes the text (the texture is rendered again when it differs).
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    // Changes the size in pixels per em.
    void setFontSize(float size);
    float fontSize() const { return fontSize_; }
    // Changes the font (a content font file name; empty: the default font).
    void setFontName(const std::string& name);
    const std::string& fontName() const { return fontName_; }

protected:
    Label() = default;
    friend class CreateAccess;

private:
    bool render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12.0f;
};

}  // namespace eng
