/*
 * Opens font files on first request and keeps each outcome, failures included, for later lookups
 * by name. A face pairs the file's bytes with the stb_truetype record that points into them, so
 * the bytes must outlive any use of the record.
 */
#include "engine/resources/FontFaces.h"

// The rasteriser's implementation is compiled here, once for the engine.
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "engine/resources/FileUtils.h"
#include "engine/runtime/Engine.h"

namespace eng {

// Constructor and destructor are defined here because the unique_ptr needs the complete
// stbtt_fontinfo, which the header only forward-declares.
FontFace::FontFace() : info(std::make_unique<stbtt_fontinfo>()) {}
FontFace::~FontFace() = default;

int FontFace::glyphFor(char32_t c) const {
    return stbtt_FindGlyphIndex(info.get(), static_cast<int>(c));
}

FontFaces* FontFaces::instance() {
    return Engine::instance()->fontFaces();
}

FontFaces::FontFaces() = default;
FontFaces::~FontFaces() = default;

const FontFace* FontFaces::face(const std::string& name, const std::string& systemPath) {
    if (name.empty())
        return nullptr;
    auto it = faces_.find(name);
    // Only the name is the key: once it is cached, a different systemPath has no effect.
    if (it != faces_.end())
        return it->second.get();
    std::unique_ptr<FontFace> face = std::make_unique<FontFace>();
    const std::string path = FileUtils::instance()->fullPathForFilename(name);
    std::optional<std::vector<uint8_t>> bytes;
    if (!path.empty())
        bytes = FileUtils::readFileAtPath(path);
    if (!bytes && !systemPath.empty())
        bytes = FileUtils::readFileAtPath(systemPath);
    if (bytes) {
        // The bytes are in their final place before stbtt_InitFont, which stores a pointer to
        // them; changing the vector afterwards would leave it dangling.
        face->bytes.assign(bytes->begin(), bytes->end());
        const int offset = stbtt_GetFontOffsetForIndex(face->bytes.data(), 0);
        if (offset < 0 || stbtt_InitFont(face->info.get(), face->bytes.data(), offset) == 0)
            face.reset();
    } else {
        face.reset();
    }
    return (faces_[name] = std::move(face)).get();
}

}  // namespace eng
