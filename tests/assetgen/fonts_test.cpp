// The label fonts the generator cuts: every character the game draws is there, and each draws
// and advances exactly as in the system font it came from, so labels measure the same as the
// whole font would set them.
#include <gtest/gtest.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "AssetFolder.h"
#include "engine/resources/Font.h"
#include "fonts/FontSubset.h"

namespace {

// A file that cannot be opened gives an empty vector, not an error; Face turns that into ok being
// false.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// stb_truetype keeps a pointer into the buffer it is given and copies nothing, so bytes must stay
// alive and unchanged for as long as info is used. A copied Face would still read the original's
// buffer.
struct Face {
    std::vector<std::uint8_t> bytes;
    stbtt_fontinfo info{};
    explicit Face(std::vector<std::uint8_t> b) : bytes(std::move(b)) {
        // The empty test comes first, since stbtt_InitFont reads the header without being told the
        // buffer's length.
        ok = !bytes.empty() && stbtt_InitFont(&info, bytes.data(), 0) != 0;
    }
    bool ok = false;
};

// The advance and the coverage bitmap of one character at 21 pixels per em.
struct Drawn {
    // The advance is in unscaled font units, the box in pixels around the glyph's origin with y
    // growing downwards.
    int advance = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    std::vector<unsigned char> bits;
    bool operator==(const Drawn&) const = default;
};

Drawn draw(const Face& face, char32_t c) {
    Drawn d;
    const int glyph = stbtt_FindGlyphIndex(&face.info, static_cast<int>(c));
    const float scale = stbtt_ScaleForMappingEmToPixels(&face.info, 21.0f);
    int bearing = 0;
    stbtt_GetGlyphHMetrics(&face.info, glyph, &d.advance, &bearing);
    stbtt_GetGlyphBitmapBox(&face.info, glyph, scale, scale, &d.x0, &d.y0, &d.x1, &d.y1);
    // A blank character such as a space has an empty box, so bits stays empty and nothing is
    // rendered.
    d.bits.assign(static_cast<std::size_t>((d.x1 - d.x0) * (d.y1 - d.y0)), 0);
    if (!d.bits.empty())
        stbtt_MakeGlyphBitmap(&face.info, d.bits.data(), d.x1 - d.x0, d.y1 - d.y0, d.x1 - d.x0,
                              scale, scale, glyph);
    return d;
}

}  // namespace

TEST(Fonts, TheGeneratedFontsHoldTheGamesCharactersDrawnAsInTheSystemFonts) {
    const struct {
        const char* file;
        const char* system;
        std::u32string characters;
    } cases[] = {
        {eng::kDefaultFontFile, eng::kSystemDefaultFontPath, U"Quellmarks 1.0_0123456789WAy"},
        {eng::kFallbackFontFile, eng::kSystemFallbackFontPath, U"游戏名版本号："},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const Face cut(readBytes(assetgen_test::assetsDir() / c.file));
        const Face whole(readBytes(c.system));
        ASSERT_TRUE(cut.ok && whole.ok);
        int cutAscent = 0, cutDescent = 0, cutGap = 0, ascent = 0, descent = 0, gap = 0;
        stbtt_GetFontVMetrics(&cut.info, &cutAscent, &cutDescent, &cutGap);
        stbtt_GetFontVMetrics(&whole.info, &ascent, &descent, &gap);
        EXPECT_EQ(cutAscent, ascent);
        EXPECT_EQ(cutDescent, descent);
        for (char32_t ch : c.characters) {
            // Index 0 is the font's missing-character glyph. Without this check, a character
            // absent from both fonts would draw that glyph twice and could pass as equal.
            ASSERT_NE(stbtt_FindGlyphIndex(&cut.info, static_cast<int>(ch)), 0)
                << "U+" << std::hex << static_cast<unsigned>(ch) << " missing";
            EXPECT_TRUE(draw(cut, ch) == draw(whole, ch))
                << "U+" << std::hex << static_cast<unsigned>(ch) << " differs";
        }
    }
}

TEST(Fonts, ASubsetLeavesOutWhatItWasNotAskedForAndRefusesWhatIsNoFont) {
    const auto whole = readBytes(eng::kSystemDefaultFontPath);
    const auto cut = assetgen::subsetFont(whole, U"AB");
    const Face face(cut);
    ASSERT_TRUE(face.ok);
    EXPECT_NE(stbtt_FindGlyphIndex(&face.info, 'A'), 0);
    EXPECT_NE(stbtt_FindGlyphIndex(&face.info, 'B'), 0);
    EXPECT_EQ(stbtt_FindGlyphIndex(&face.info, 'C'), 0);
    // Dropping C from the character map alone would satisfy the check above; the size limit also
    // asks that unused outline data is gone.
    EXPECT_LT(cut.size(), 4096u);
    // Forty zero bytes are no font, and subsetFont must throw rather than return an empty result.
    EXPECT_THROW(assetgen::subsetFont(std::vector<std::uint8_t>(40, 0), U"A"), std::runtime_error);
}
