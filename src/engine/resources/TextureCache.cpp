#include "engine/resources/TextureCache.h"

#include <filesystem>
#include <future>
#include <optional>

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

void TextureCache::addImages(const std::vector<std::string>& names) {
    struct Pending {
        std::string key;
        std::string name;
        std::future<std::optional<Image>> image;
    };
    std::vector<Pending> pending;
    for (const std::string& name : names) {
        std::string key = keyFor(name);
        if (key.empty() || textures_.count(key) != 0) {
            continue;  // addImage() below warns about the missing ones
        }
        // Decoding is independent per file and is most of the start-up time.
        auto decode = [key, name] {
            auto bytes = FileUtils::readFileAtPath(key);
            return bytes ? Image::decode(*bytes, name) : std::nullopt;
        };
        pending.push_back({key, name, std::async(std::launch::async, decode)});
    }
    for (Pending& p : pending) {
        if (auto image = p.image.get()) {
            textures_[p.key] = RefPtr<Texture2D>(Texture2D::create(std::move(*image), p.key));
        }
    }
    for (const std::string& name : names) {
        addImage(name);
    }
}

size_t TextureCache::bytesHeld() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) {
        bytes += static_cast<size_t>(texture->pixelsWide()) *
                 static_cast<size_t>(texture->pixelsHigh()) * 4;
    }
    return bytes;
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
