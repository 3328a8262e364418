#pragma once

#include <map>
#include <string>

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace eng {

// The FreeType library and the font faces opened so far, kept for the engine run (labels are
// rebuilt often, fonts are few).
class FontFaces {
public:
    // The running engine's faces.
    static FontFaces* instance();

    ~FontFaces();
    FontFaces(const FontFaces&) = delete;
    FontFaces& operator=(const FontFaces&) = delete;

    // The face of the font file at `path`, opened on first use; null when FreeType or the file
    // cannot be opened (asked again, it stays null).
    FT_FaceRec_* face(const std::string& path);

private:
    friend class Engine;
    FontFaces();

    FT_LibraryRec_* library_ = nullptr;
    std::map<std::string, FT_FaceRec_*> faces_;
};

}  // namespace eng
