#include "engine/resources/TextureCache.h"

#include <filesystem>

#include "engine/resources/FileUtils.h"
#include "engine/resources/Warn.h"

namespace eng {

TextureCache& TextureCache::instance() {
    static TextureCache cache;
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) const {
    if (!name.empty() && name.front() == '/') {
        std::error_code ec;
        return std::filesystem::is_regular_file(name, ec) ? name : std::string();
    }
    return FileUtils::instance().fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string key = keyFor(name);
    if (key.empty()) {
        resourceWarning("image file not found: " + name);
        return nullptr;
    }
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second.get();
    }
    auto bytes = FileUtils::readFileAtPath(key);
    if (!bytes) {
        resourceWarning("cannot read image file: " + name);
        return nullptr;
    }
    auto image = Image::decode(*bytes, name);
    if (!image) {
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(std::move(*image), key);
    textures_[key] = RefPtr<Texture2D>(texture);
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    const std::string key = keyFor(name);
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    textures_.erase(keyFor(name));
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

int TextureCache::reloadAllTextures() {
    return Texture2D::reloadAllLiveTextures();
}

}  // namespace eng
