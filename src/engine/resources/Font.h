#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// The font used for characters the chosen font lacks (it covers Chinese as well as Latin).
inline constexpr const char* kFallbackFontPath =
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

// The font file fontconfig picks for `family` (empty = the default sans-serif) that best covers
// the characters of `text`; the fallback font when fontconfig finds nothing.
std::string fontPathForText(const std::u32string& text, const std::string& family);

// Renders UTF-8 text, lines split at '\n' and left-aligned, with characters at `pixelSize`
// pixels per em. Characters missing from the chosen font come from the fallback font. Empty
// text gives a bitmap of one line's height and zero width; nullopt plus one warning when no
// font can be opened.
std::optional<TextBitmap> renderText(const std::string& utf8, const std::string& family,
                                     float pixelSize);

}  // namespace eng
