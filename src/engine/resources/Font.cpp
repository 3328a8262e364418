/*
 * Renders a string into a single coverage bitmap with FreeType, using fontconfig to choose the
 * font files. The text is decoded to code points, a list of faces is gathered with the preferred
 * one first, and a first pass places the glyphs along a pen while recording line widths. Only then
 * is the bitmap size known, so a second pass copies the stored glyphs into it. The faces belong to
 * FontFaces and are shared between calls, which is why their pixel size is set again on each
 * render.
 */
#include "engine/resources/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/resources/FontFaces.h"
#include "engine/resources/Warn.h"

namespace eng {

namespace {

// One glyph placed on the line: its coverage bitmap and where its top-left corner goes.
struct PlacedGlyph {
    int left = 0;  // from the line's pen origin
    int top = 0;   // above the baseline
    int width = 0;
    int rows = 0;
    int line = 0;
    // A copy with no row padding; FreeType reuses the face's glyph slot for the next character
    // loaded.
    std::vector<uint8_t> bits;
};

FT_Face faceFor(char32_t c, const std::vector<FT_Face>& faces) {
    for (FT_Face f : faces) {
        // Glyph index 0 means the face lacks the character. If no face has it, the first one is
        // returned and draws its missing-glyph shape, so the list must not be empty.
        if (FT_Get_Char_Index(f, c) != 0) {
            return f;
        }
    }
    return faces.front();
}

}  // namespace

std::u32string decodeUtf8(const std::string& utf8) {
    std::u32string out;
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t n = utf8.size();
    for (size_t i = 0; i < n;) {
        unsigned char b = s[i];
        // The leading bits give the number of continuation bytes: 110 means one, 1110 two, 11110
        // three. A stray continuation byte gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask keeps the payload of the lead byte. For C3 A9, C3 & 1F is 3, and (3 << 6) | 29
        // hex gives E9, the letter é.
        char32_t cp = extra == 0 ? b : (b & (0x3F >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            if (i + k >= n || (s[i + k] & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!ok) {
            out.push_back(U'\uFFFD');
            // Just the lead byte is skipped, so E2 41 becomes U+FFFD followed by "A" and the good
            // character is not lost.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string fontPathForText(const std::u32string& text, const std::string& family) {
    // fontconfig is one per process: its configuration loads once and lives until the exit.
    static const bool ready = FcInit() == FcTrue;
    std::string path;
    if (ready) {
        FcPattern* pattern = FcPatternCreate();
        FcPatternAddString(
            pattern, FC_FAMILY,
            reinterpret_cast<const FcChar8*>(family.empty() ? "sans-serif" : family.c_str()));
        // Asking for the text's characters makes fontconfig prefer a font that has them all.
        FcCharSet* chars = FcCharSetCreate();
        for (char32_t c : text) {
            if (c > U' ') {
                FcCharSetAddChar(chars, c);
            }
        }
        FcPatternAddCharSet(pattern, FC_CHARSET, chars);
        // Both substitutions must run before the match, since they apply the configuration's rules
        // and fill in the defaults that matching expects.
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                // The string belongs to the match pattern, so it is copied before that pattern is
                // destroyed.
                path = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcCharSetDestroy(chars);
        FcPatternDestroy(pattern);
    }
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        path = kFallbackFontPath;
    }
    return path;
}

std::optional<TextBitmap> renderText(const std::string& utf8, const std::string& family,
                                     float pixelSize) {
    const std::u32string text = decodeUtf8(utf8);
    FontFaces* fontFaces = FontFaces::instance();
    std::vector<FT_Face> faces;
    for (const std::string& path :
         {fontPathForText(text, family), std::string(kFallbackFontPath)}) {
        FT_Face f = fontFaces->face(path);
        // The chosen font may be the fallback itself; the same path yields the same face pointer,
        // so it is listed once.
        if (f != nullptr && std::find(faces.begin(), faces.end(), f) == faces.end()) {
            faces.push_back(f);
        }
    }
    // The font that suits the text as a whole may still lack a few of its characters (the
    // CJK fallback has no digits): each of those comes from the font fontconfig has for it.
    for (char32_t c : text) {
        if (c <= U' ' || faces.empty() || FT_Get_Char_Index(faceFor(c, faces), c) != 0) {
            continue;
        }
        FT_Face f = fontFaces->face(fontPathForText(std::u32string(1, c), family));
        // fontconfig returns its nearest match even when no font has the character, so coverage is
        // checked before the face is added.
        if (f != nullptr && FT_Get_Char_Index(f, c) != 0 &&
            std::find(faces.begin(), faces.end(), f) == faces.end()) {
            faces.push_back(f);
        }
    }
    if (faces.empty()) {
        resourceWarning("no font available for text \"" + utf8 + "\"");
        return std::nullopt;
    }
    const FT_UInt pixels = static_cast<FT_UInt>(std::max(1.0f, std::round(pixelSize)));
    int ascent = 0, descent = 0;
    for (FT_Face f : faces) {
        FT_Set_Pixel_Sizes(f, 0, pixels);
    }
    // The line box comes from the chosen font, so mixing in fallback glyphs keeps lines even.
    ascent = static_cast<int>(
        std::ceil(static_cast<double>(faces.front()->size->metrics.ascender) / 64.0));
    // FreeType metrics are in 1/64 pixel and the descender is negative. An ascender of 928 and a
    // descender of -220 give 15 and 4, a line height of 19.
    descent = static_cast<int>(
        std::ceil(-static_cast<double>(faces.front()->size->metrics.descender) / 64.0));
    const int lineHeight = std::max(1, ascent + descent);

    std::vector<PlacedGlyph> glyphs;
    std::vector<int> lineWidths(1, 0);
    // Goes below zero when a glyph sticks out left of the pen origin; the whole bitmap is then
    // shifted right by that amount.
    int minLeft = 0;
    int pen = 0;
    int line = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            lineWidths[line] = std::max(lineWidths[line], pen);
            lineWidths.push_back(0);
            ++line;
            pen = 0;
            continue;
        }
        FT_Face f = faceFor(c, faces);
        if (FT_Load_Char(f, c, FT_LOAD_RENDER) != 0) {
            continue;
        }
        FT_GlyphSlot slot = f->glyph;
        PlacedGlyph g;
        g.left = pen + slot->bitmap_left;
        g.top = slot->bitmap_top;
        g.width = static_cast<int>(slot->bitmap.width);
        g.rows = static_cast<int>(slot->bitmap.rows);
        g.line = line;
        g.bits.resize(size_t(g.width) * g.rows);
        for (int y = 0; y < g.rows; ++y) {
            // The distance between rows in FreeType's buffer can differ from the width, so rows
            // are copied one at a time.
            const unsigned char* row = slot->bitmap.buffer + y * slot->bitmap.pitch;
            std::copy(row, row + g.width, g.bits.begin() + size_t(y) * g.width);
        }
        minLeft = std::min(minLeft, g.left);
        // A slanted glyph can reach past its advance, so ink counts here; the pen position is
        // added at the end of the line so trailing spaces count too.
        lineWidths[line] = std::max(lineWidths[line], g.left + g.width);
        pen += static_cast<int>(std::lround(static_cast<double>(slot->advance.x) / 64.0));
        glyphs.push_back(std::move(g));
    }
    lineWidths[line] = std::max(lineWidths[line], pen);

    TextBitmap bitmap;
    bitmap.width = *std::max_element(lineWidths.begin(), lineWidths.end()) - minLeft;
    bitmap.height = lineHeight * static_cast<int>(lineWidths.size());
    bitmap.alpha.assign(size_t(bitmap.width) * bitmap.height, 0);
    for (const PlacedGlyph& g : glyphs) {
        const int x0 = g.left - minLeft;
        const int y0 = g.line * lineHeight + ascent - g.top;
        for (int y = 0; y < g.rows; ++y) {
            for (int x = 0; x < g.width; ++x) {
                const int px = x0 + x, py = y0 + y;
                // Glyphs from another face can be taller than the first font's line box, and what
                // falls outside the bitmap is clipped.
                if (px < 0 || py < 0 || px >= bitmap.width || py >= bitmap.height) {
                    continue;
                }
                uint8_t& dst = bitmap.alpha[size_t(py) * bitmap.width + px];
                // Where glyphs overlap the stronger coverage wins, which cannot overflow a byte as
                // a sum could.
                dst = std::max(dst, g.bits[size_t(y) * g.width + x]);
            }
        }
    }
    return bitmap;
}

}  // namespace eng
