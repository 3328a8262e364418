/*
 * Turns frame figures into short lines of text and paints them without a font texture. One step
 * formats the figures as strings; the other measures those strings, queues a backing panel, then
 * looks each character up in a small glyph table and queues its lit pixels as coloured quads on
 * the shared quad renderer. Layout is counted in font pixels and scaled to design units at the
 * end. No state is kept here between calls.
 */
#include "engine/render/StatsOverlay.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "engine/render/QuadRenderer.h"

namespace eng {

namespace {

// A 3 x 5 block font of the characters the overlay writes; rows top to bottom, '#' lit.
struct Glyph {
    char c;
    // Each string needs at least kGlyphW characters, because drawGlyph indexes them by column
    // without checking the length.
    const char* rows[5];
};

constexpr Glyph kGlyphs[] = {
    {'0', {"###", "#.#", "#.#", "#.#", "###"}}, {'1', {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', {"###", "..#", "###", "#..", "###"}}, {'3', {"###", "..#", ".##", "..#", "###"}},
    {'4', {"#.#", "#.#", "###", "..#", "..#"}}, {'5', {"###", "#..", "###", "..#", "###"}},
    {'6', {"###", "#..", "###", "#.#", "###"}}, {'7', {"###", "..#", "..#", ".#.", ".#."}},
    {'8', {"###", "#.#", "###", "#.#", "###"}}, {'9', {"###", "#.#", "###", "..#", "###"}},
    {'.', {"...", "...", "...", "...", ".#."}}, {'-', {"...", "...", "###", "...", "..."}},
    {'A', {".#.", "#.#", "###", "#.#", "#.#"}}, {'B', {"##.", "#.#", "##.", "#.#", "##."}},
    {'C', {".##", "#..", "#..", "#..", ".##"}}, {'D', {"##.", "#.#", "#.#", "#.#", "##."}},
    {'E', {"###", "#..", "##.", "#..", "###"}}, {'F', {"###", "#..", "##.", "#..", "#.."}},
    {'I', {"###", ".#.", ".#.", ".#.", "###"}}, {'J', {"..#", "..#", "..#", "#.#", ".#."}},
    {'M', {"#.#", "###", "###", "#.#", "#.#"}}, {'N', {"##.", "#.#", "#.#", "#.#", "#.#"}},
    {'O', {".#.", "#.#", "#.#", "#.#", ".#."}}, {'P', {"##.", "#.#", "##.", "#..", "#.."}},
    {'Q', {".#.", "#.#", "#.#", "##.", ".##"}}, {'R', {"##.", "#.#", "##.", "#.#", "#.#"}},
    {'S', {".##", "#..", ".#.", "..#", "##."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
    {'U', {"#.#", "#.#", "#.#", "#.#", "###"}}, {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},
    {'W', {"#.#", "#.#", "###", "###", "#.#"}}, {'X', {"#.#", "#.#", ".#.", "#.#", "#.#"}},
};

constexpr int kGlyphW = 3;
constexpr int kGlyphH = 5;
constexpr int kCellW = kGlyphW + 1;  // font pixels per character, spacing included
constexpr int kCellH = kGlyphH + 1;
constexpr float kMargin = 4.0f;  // design units between the panel edge and the text

constexpr uint8_t kPanel[4] = {0, 0, 0, 176};  // premultiplied: black at about 70 %
// At full alpha the premultiplied and the straight form of a colour are the same, so these values
// need no scaling.
constexpr uint8_t kInk[4] = {255, 235, 120, 255};

// A linear search is enough for a table this small. The match is exact, so lower-case letters find
// nothing.
const Glyph* glyphFor(char c) {
    for (const Glyph& g : kGlyphs) {
        if (g.c == c)
            return &g;
    }
    return nullptr;  // spaces and anything unknown stay blank
}

// Corners go bottom-left, bottom-right, top-left, top-right, with y growing upwards. The texture
// coordinates are zero because a colour quad samples no texture.
void rect(float x0, float y0, float x1, float y1, const uint8_t c[4]) {
    const V2F_C4B_T2F v[4] = {
        {x0, y0, c[0], c[1], c[2], c[3], 0, 0},
        {x1, y0, c[0], c[1], c[2], c[3], 0, 0},
        {x0, y1, c[0], c[1], c[2], c[3], 0, 0},
        {x1, y1, c[0], c[1], c[2], c[3], 0, 0},
    };
    QuadRenderer::instance()->addColorQuad(v);
}

// One character with its top-left corner at (x, top); each run of lit pixels in a row is one
// quad.
void drawGlyph(const Glyph& g, float x, float top) {
    constexpr float p = StatsOverlay::kPixel;
    for (int row = 0; row < kGlyphH; ++row) {
        const char* bits = g.rows[row];
        // Rows are stored top first while y grows upwards, so each further row lies one font pixel
        // lower.
        const float y1 = top - static_cast<float>(row) * p;
        for (int col = 0; col < kGlyphW;) {
            if (bits[col] != '#') {
                ++col;
                continue;
            }
            int end = col;
            // Extends the run to the first unlit column, so "###" costs one quad and "#.#" two.
            // The digit 8 therefore takes 1+2+1+2+1 = 7 quads instead of 13.
            while (end < kGlyphW && bits[end] == '#')
                ++end;
            rect(x + static_cast<float>(col) * p, y1 - p, x + static_cast<float>(end) * p, y1,
                 kInk);
            col = end;
        }
    }
}

// The pattern must hold exactly one conversion, and it must take a double. Text beyond 63
// characters is cut off, since snprintf keeps room for the terminator.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

std::vector<std::string> StatsOverlay::lines(const FrameStatsFigures& f) {
    constexpr double kMegabyte = 1024.0 * 1024.0;
    // Keep the wording to characters found in kGlyphs: G, H, K, L, Y, Z and all lower-case letters
    // have no glyph and would show as gaps.
    return {
        format("FPS %.1f", f.fps),
        format("UPDATE %.2f MS", f.updateMs),
        format("VISIT %.2f MS", f.visitMs),
        format("PRESENT %.2f MS", f.presentMs),
        format("FRAME MAX %.2f MS", f.frameMaxMs),
        format("FRAME P99 %.2f MS", f.frameP99Ms),
        "DRAWS " + std::to_string(f.drawCalls) + " QUADS " + std::to_string(f.quads),
        "OBJECTS " + std::to_string(f.liveObjects),
        format("TEXTURES %.1f MB", static_cast<double>(f.textureBytes) / kMegabyte),
    };
}

void StatsOverlay::draw(const std::vector<std::string>& lines) {
    size_t longest = 0;
    for (const std::string& line : lines)
        longest = std::max(longest, line.size());
    // Eight characters give 8 * 4 * 2 + 2 * 4 = 72 units. The spacing column after the last
    // character is counted too, so the right edge has slightly more room than the left.
    const float width = static_cast<float>(longest * kCellW) * kPixel + 2 * kMargin;
    const float height = static_cast<float>(lines.size() * kCellH) * kPixel + 2 * kMargin;
    // The panel is queued before the letters so that they are drawn over it. An empty list still
    // leaves a panel of 8 x 8 units, the margins alone.
    rect(0, 0, width, height, kPanel);
    float top = height - kMargin;
    for (const std::string& line : lines) {
        float x = kMargin;
        for (char c : line) {
            if (const Glyph* g = glyphFor(c))
                drawGlyph(*g, x, top);
            // The advance also happens for characters without a glyph, which is how spaces keep
            // their width.
            x += kCellW * kPixel;
        }
        top -= kCellH * kPixel;
    }
}

}  // namespace eng
