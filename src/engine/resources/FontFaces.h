#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

struct stbtt_fontinfo;

namespace eng {

// One opened font file: its bytes and the rasteriser's view of them.
struct FontFace {
    std::vector<unsigned char> bytes;
    std::unique_ptr<stbtt_fontinfo> info;

    FontFace();
    ~FontFace();
    // The glyph of a character; 0 when the font lacks it.
    int glyphFor(char32_t c) const;
};

// The font files opened so far, kept for the engine run (labels are rebuilt often, fonts are
// few).
class FontFaces {
public:
    // The running engine's faces.
    static FontFaces* instance();

    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face of the font `name`, a content file name, opened on first use; where the content
    // folders lack it, the system file `systemPath` (may be empty). Null when neither opens
    // (asked again, it stays null).
    const FontFace* face(const std::string& name, const std::string& systemPath = {});

private:
    friend class Engine;
    FontFaces();

    std::map<std::string, std::unique_ptr<FontFace>> faces_;
};

}  // namespace eng
