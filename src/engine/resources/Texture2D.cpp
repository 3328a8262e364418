#include "engine/resources/Texture2D.h"

#include "engine/render/GLStateCache.h"
#include "engine/render/Renderer.h"
#include "engine/resources/TextureCache.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {

// The running engine's texture cache, which knows its run's live textures; none (and no engine
// started) for a texture that outlives the last shutdown.
TextureCache* runningTextureCache() {
    return Engine::isRunning() ? TextureCache::instance() : nullptr;
}

// GL names may be made or deleted only while the port's surface (its context) exists.
bool glContextCurrent() {
    // A texture can outlive the engine that made it (or go in the engine's last drain): no
    // engine, no renderer, no GL.
    if (!Engine::isRunning())
        return false;
    const Renderer* renderer = Renderer::instance();
    return renderer != nullptr && renderer->surfaceAvailable();
}

}  // namespace

Texture2D* Texture2D::create(Image image, const std::string& sourcePath) {
    auto* texture = new Texture2D();
    if (TextureCache* cache = TextureCache::instance())
        cache->live_.insert(texture);
    texture->sourcePath_ = sourcePath;
    texture->updateImage(std::move(image));
    texture->autorelease();
    return texture;
}

Texture2D::~Texture2D() {
    // A texture of an earlier run is not in this run's set: erasing it changes nothing.
    if (TextureCache* cache = runningTextureCache())
        cache->live_.erase(this);
    if (name_ != 0 && glContextCurrent())
        GLStateCache::instance()->deleteTexture(name_);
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
    GLStateCache::instance()->bindTexture2D(name());
}

void Texture2D::upload() {
    if (name_ == 0) {
        glGenTextures(1, &name_);
    }
    GLStateCache::instance()->bindTexture2D(name_);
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
        GLStateCache::instance()->bindTexture2D(name_);
        applyFilter();
    }
}

void Texture2D::setAliasTexParameters() {
    antiAlias_ = false;
    if (name_ != 0 && pending_.empty() && glContextCurrent()) {
        GLStateCache::instance()->bindTexture2D(name_);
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

}  // namespace eng
