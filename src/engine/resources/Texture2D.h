#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GL.h"
#include "engine/resources/Image.h"

namespace eng {

// A picture on the GPU: RGBA with premultiplied alpha, linear (default) or nearest filtering.
// The pixels reach GL lazily, the first time name() is asked for while the drawing surface
// exists, so textures (and the sprites cut from them) also exist in logic-only runs and tests.
class Texture2D : public Ref {
public:
    // A texture of `image` (premultiplied here if it is not yet); autoreleased. `sourcePath`
    // is the file it came from, so it can be decoded again after the context is lost; without
    // one the pixels are kept in memory for that purpose.
    static Texture2D* create(Image image, const std::string& sourcePath = {});

    ~Texture2D() override;

    // Width in pixels.
    int pixelsWide() const { return width_; }
    // Height in pixels.
    int pixelsHigh() const { return height_; }
    // Size in design units (one pixel is one unit).
    Size contentSize() const { return Size{float(width_), float(height_)}; }
    // Colours are always stored multiplied by alpha.
    bool hasPremultipliedAlpha() const { return true; }
    // The file the texture was decoded from (empty for generated textures such as labels).
    const std::string& sourcePath() const { return sourcePath_; }

    // The GL texture name, uploading the pixels first if needed; 0 without a current context.
    GLuint name();
    // Binds the texture on unit 0 through the GL state cache (uploading it if needed).
    void bind();
    // Smooth scaling (GL_LINEAR), the default.
    void setAntiAliasTexParameters();
    // Pixel-exact scaling (GL_NEAREST), for pictures drawn at whole multiples.
    void setAliasTexParameters();
    // True when filtering is GL_LINEAR.
    bool isAntiAliased() const { return antiAlias_; }

    // Replaces the pixels (a label re-rendered with new text); uploaded on the next name().
    void updateImage(Image image);
    // Forgets the GL name (the context was lost) and re-reads the pixels from the source file
    // or from the kept copy; the upload happens on the next name().
    bool reload();

private:
    Texture2D() = default;
    void upload();
    void applyFilter();

    GLuint name_ = 0;
    int width_ = 0;
    int height_ = 0;
    std::vector<uint8_t> pending_;  // pixels waiting for upload
    std::vector<uint8_t> kept_;     // pixels of textures without a source file
    std::string sourcePath_;
    bool antiAlias_ = true;
};

}  // namespace eng
