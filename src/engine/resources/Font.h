#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The label fonts, in the content folder: the default (Latin) font and the font of the
// characters it lacks (the game's Chinese). The content generator cuts both from the system
// fonts below, which the engine falls back to where no content folder holds them (tools and
// tests without content); glyph shapes and advances are the same in both.
inline constexpr const char* kDefaultFontFile = "font_sans.ttf";
inline constexpr const char* kFallbackFontFile = "font_cjk.ttf";
inline constexpr const char* kSystemDefaultFontPath =
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kSystemFallbackFontPath =
    "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf";

// Text rendered to coverage values: width x height bytes, rows from the top.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
    // Coverage of pixel (x, y), y counted from the top; 0 outside.
    uint8_t at(int x, int y) const {
        return (x < 0 || y < 0 || x >= width || y >= height) ? 0 : alpha[size_t(y) * width + x];
    }
};

// Decodes UTF-8 into code points; malformed bytes become U+FFFD.
std::u32string decodeUtf8(const std::string& utf8);

// Renders UTF-8 text, lines split at '\n' and left-aligned, with characters at `pixelSize`
// pixels per em, in the font file `family` names (a content file name; empty = the default
// font). Characters missing from it come from the fallback font. One rasteriser on every
// platform (stb_truetype, no hinting), so text measures the same everywhere. Empty text gives
// a bitmap of one line's height and zero width; nullopt plus one warning when no font can be
// opened.
std::optional<TextBitmap> renderText(const std::string& utf8, const std::string& family,
                                     float pixelSize);

}  // namespace eng
