/*
 * Turns a UTF-8 string into one coverage bitmap in two passes. The text is decoded to code points,
 * a short list of faces is gathered from FontFaces, and the characters are rasterised one by one
 * while the pen position and line widths are tracked. Only then is the bitmap's size known, so a
 * second pass copies the stored glyphs into it.
 */
#include "engine/resources/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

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
    std::vector<uint8_t> bits;
};

// The first face in list order that has the character wins, so the chosen font goes before the
// fallback. When none has it, the front face is returned and its glyph 0, the missing-glyph shape,
// is used. The list must not be empty.
const FontFace* faceFor(char32_t c, const std::vector<const FontFace*>& faces) {
    for (const FontFace* f : faces) {
        if (f->glyphFor(c) != 0) {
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
        // The lead byte's high bits tell how many continuation bytes follow: 0xE4 >> 4 is 14, so
        // two. A stray continuation byte, or 0xF8 and above, gives -1.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // Drops the length bits: E4 B8 AD starts as 4, then becomes 0x138 and finally 0x4E2D.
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
            // Only the lead byte is skipped, so a valid character right after a truncated sequence
            // is still decoded.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::optional<TextBitmap> renderText(const std::string& utf8, const std::string& family,
                                     float pixelSize) {
    const std::u32string text = decodeUtf8(utf8);
    FontFaces* fontFaces = FontFaces::instance();
    std::vector<const FontFace*> faces;
    const bool standard = family.empty() || family == kDefaultFontFile;
    for (const auto& [name, system] :
         {std::pair{standard ? std::string(kDefaultFontFile) : family,
                    std::string(standard ? kSystemDefaultFontPath : "")},
          std::pair{std::string(kFallbackFontFile), std::string(kSystemFallbackFontPath)}}) {
        const FontFace* f = fontFaces->face(name, system);
        // Asking for the fallback font as the family yields the same cached face twice; it is
        // listed once.
        if (f != nullptr && std::find(faces.begin(), faces.end(), f) == faces.end()) {
            faces.push_back(f);
        }
    }
    if (faces.empty()) {
        resourceWarning("no font available for text \"" + utf8 + "\"");
        return std::nullopt;
    }
    // Sizes are whole pixels per em, as a hinting rasteriser would set them.
    const float pixels = std::max(1.0f, std::round(pixelSize));
    // The line box comes from the chosen font, so mixing in fallback glyphs keeps lines even.
    const stbtt_fontinfo* mainInfo = faces.front()->info.get();
    const float mainScale = stbtt_ScaleForMappingEmToPixels(mainInfo, pixels);
    int fontAscent = 0, fontDescent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(mainInfo, &fontAscent, &fontDescent, &lineGap);
    // The descent is negative below the baseline, hence the minus sign below. Each part is rounded
    // up by itself: 9.3 above and 2.4 below give 10 + 3 = 13 rows.
    const int ascent = static_cast<int>(std::ceil(static_cast<double>(fontAscent) * mainScale));
    const int descent = static_cast<int>(std::ceil(-static_cast<double>(fontDescent) * mainScale));
    const int lineHeight = std::max(1, ascent + descent);

    std::vector<PlacedGlyph> glyphs;
    std::vector<int> lineWidths(1, 0);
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
        const FontFace* f = faceFor(c, faces);
        const stbtt_fontinfo* info = f->info.get();
        const int glyph = f->glyphFor(c);
        const float scale = stbtt_ScaleForMappingEmToPixels(info, pixels);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(info, glyph, scale, scale, &x0, &y0, &x1, &y1);
        PlacedGlyph g;
        g.left = pen + x0;
        // The rasteriser's y grows downwards, so a box starting at y0 = -8 has its top 8 pixels
        // above the baseline.
        g.top = -y0;
        g.width = std::max(0, x1 - x0);
        g.rows = std::max(0, y1 - y0);
        g.line = line;
        g.bits.assign(size_t(g.width) * g.rows, 0);
        // A space has an empty box: nothing is drawn, but its advance still moves the pen.
        if (g.width > 0 && g.rows > 0) {
            stbtt_MakeGlyphBitmap(info, g.bits.data(), g.width, g.rows, g.width, scale, scale,
                                  glyph);
        }
        int advance = 0, bearing = 0;
        stbtt_GetGlyphHMetrics(info, glyph, &advance, &bearing);
        // Stays 0 or goes negative when ink starts left of the origin; subtracting it later shifts
        // all lines equally.
        minLeft = std::min(minLeft, g.left);
        lineWidths[line] = std::max(lineWidths[line], g.left + g.width);
        pen += static_cast<int>(std::lround(static_cast<double>(advance) * scale));
        glyphs.push_back(std::move(g));
    }
    // The pen can lie beyond the last ink, as after trailing spaces, so it counts towards the
    // width too.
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
                // Fallback glyphs may reach outside the chosen font's line box; such pixels are
                // clipped.
                if (px < 0 || py < 0 || px >= bitmap.width || py >= bitmap.height) {
                    continue;
                }
                uint8_t& dst = bitmap.alpha[size_t(py) * bitmap.width + px];
                // Neighbouring boxes can overlap, and the maximum keeps one glyph's empty pixels
                // from erasing another's ink.
                dst = std::max(dst, g.bits[size_t(y) * g.width + x]);
            }
        }
    }
    return bitmap;
}

}  // namespace eng
