// Entry point of the font part: the two font files the engine's labels are set in, cut from
// the system's fonts down to the characters the game draws, so the page and the desktop read
// the same few kilobytes and measure text alike.
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "assetgen.h"
#include "engine/resources/Font.h"
#include "fonts/FontSubset.h"

namespace assetgen {

namespace {

// Latin text: printable ASCII and Latin-1, the replacement character for malformed text.
std::u32string latinCharacters() {
    std::u32string text;
    for (char32_t c = 0x20; c <= 0x7E; ++c)
        text += c;
    for (char32_t c = 0xA0; c <= 0xFF; ++c)
        text += c;
    text += U'\uFFFD';
    return text;
}

// The Chinese of the about screen's two lines, with their full-width colon.
constexpr char32_t kChineseCharacters[] = U"游戏名版本号：";

std::vector<std::uint8_t> readFont(const char* path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof())
        throw std::runtime_error(std::string("cannot read ") + path);
    if (bytes.empty())
        throw std::runtime_error(std::string("no font at ") + path);
    return bytes;
}

void writeFile(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void generateFonts(const Context& ctx) {
    std::filesystem::create_directories(ctx.outDir);
    writeFile(ctx.outDir / eng::kDefaultFontFile,
              subsetFont(readFont(eng::kSystemDefaultFontPath), latinCharacters()));
    writeFile(ctx.outDir / eng::kFallbackFontFile,
              subsetFont(readFont(eng::kSystemFallbackFontPath), kChineseCharacters));
}

const std::vector<std::string>& fontFileManifest() {
    static const std::vector<std::string> files = {eng::kDefaultFontFile, eng::kFallbackFontFile};
    return files;
}

}  // namespace assetgen
