// Cuts a small TrueType font out of a large one: only the glyphs of the given characters (and
// the glyphs those are built from), with their outlines, metrics and hinting-free tables, so
// the game ships a few kilobytes instead of a whole font. Glyph shapes and advances are copied
// unchanged, so text set in the subset measures and draws exactly as in the original.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The subset of the TrueType (glyf-outline) font `font` that maps `characters`; characters the
// font lacks are left out. Throws std::runtime_error when the font cannot be read.
std::vector<std::uint8_t> subsetFont(const std::vector<std::uint8_t>& font,
                                     const std::u32string& characters);

}  // namespace assetgen
