/*
 * Opens font files through one FreeType library handle and caches the resulting faces by path,
 * failures included. The cache owns the faces, so callers must not release them.
 */
#include "engine/resources/FontFaces.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/runtime/Engine.h"

namespace eng {

FontFaces* FontFaces::instance() {
    return Engine::instance()->fontFaces();
}

FontFaces::FontFaces() {
    if (FT_Init_FreeType(&library_) != 0)
        library_ = nullptr;
}

FontFaces::~FontFaces() {
    // Faces go before the library, because closing the library destroys the faces still open in
    // it.
    for (auto& [path, face] : faces_) {
        if (face != nullptr)
            FT_Done_Face(face);
    }
    if (library_ != nullptr)
        FT_Done_FreeType(library_);
}

FT_Face FontFaces::face(const std::string& path) {
    if (library_ == nullptr || path.empty())
        return nullptr;
    auto it = faces_.find(path);
    if (it != faces_.end())
        return it->second;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path.c_str(), 0, &face) != 0)
        face = nullptr;
    faces_[path] = face;
    return face;
}

}  // namespace eng
