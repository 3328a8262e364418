#include "engine/resources/Texture2D.h"

#include <set>

#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Warn.h"

namespace eng {

namespace {

// Never destroyed: textures held by other process-wide objects (the texture cache) are
// released during static destruction, after a registry with a destructor would be gone.
std::set<Texture2D*>& liveTextures() {
    static auto* textures = new std::set<Texture2D*>;
    return *textures;
}

// GL names may be made or deleted only while the port's surface (its context) exists.
bool glContextCurrent() {
    return Renderer::instance().surfaceAvailable();
}

}  // namespace

Texture2D* Texture2D::create(Image image, const std::string& sourcePath) {
    auto* texture = new Texture2D();
    liveTextures().insert(texture);
    texture->sourcePath_ = sourcePath;
    texture->updateImage(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    liveTextures().erase(this);
    if (name_ != 0 && glContextCurrent()) {
        GLStateCache::deleteTexture(name_);
        glDeleteTextures(1, &name_);
    }
}

void Texture2D::updateImage(Image image) {
    image.premultiplyAlpha();
    width_ = image.width();
    height_ = image.height();
    pending_ = image.takePixels();
    if (sourcePath_.empty()) {
        kept_ = pending_;
    }
}

GLuint Texture2D::name() {
    if (!pending_.empty() && glContextCurrent()) {
        upload();
    }
    return name_;
}

void Texture2D::bind() {
    GLStateCache::bindTexture2D(name());
}

void Texture2D::upload() {
    if (name_ == 0) {
        glGenTextures(1, &name_);
    }
    GLStateCache::bindTexture2D(name_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pending_.data());
    // Pictures need not be powers of two, which OpenGL ES 2.0 allows only with edge clamping
    // and without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    applyFilter();
    pending_.clear();
    pending_.shrink_to_fit();
}

void Texture2D::applyFilter() {
    const GLint filter = antiAlias_ ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

void Texture2D::setAntiAliasTexParameters() {
    antiAlias_ = true;
    if (name_ != 0 && pending_.empty() && glContextCurrent()) {
        GLStateCache::bindTexture2D(name_);
        applyFilter();
    }
}

void Texture2D::setAliasTexParameters() {
    antiAlias_ = false;
    if (name_ != 0 && pending_.empty() && glContextCurrent()) {
        GLStateCache::bindTexture2D(name_);
        applyFilter();
    }
}

bool Texture2D::reload() {
    // The old name belonged to the lost context; it is not deleted because the new context
    // may already have handed out the same number to someone else.
    name_ = 0;
    if (!sourcePath_.empty()) {
        auto image = Image::loadFile(sourcePath_);
        if (!image) {
            return false;
        }
        updateImage(std::move(*image));
        return true;
    }
    if (kept_.empty()) {
        return width_ == 0 || height_ == 0;
    }
    pending_ = kept_;
    return true;
}

int Texture2D::reloadAllLiveTextures() {
    int failed = 0;
    for (Texture2D* texture : liveTextures()) {
        if (!texture->reload()) {
            ++failed;
        }
    }
    return failed;
}

size_t Texture2D::liveTextureCount() {
    return liveTextures().size();
}

}  // namespace eng
