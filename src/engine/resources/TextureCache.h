#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/resources/Texture2D.h"

namespace eng {

// Textures by file: each picture is decoded once and shared by everything that draws it.
class TextureCache {
public:
    // The process-wide cache.
    static TextureCache& instance();

    // The texture of resource `name` (or of an already resolved absolute path), decoding it on
    // first use; null plus one warning when the file is missing or cannot be decoded. The
    // cache keeps the texture; callers retain it if they outlive the cache entry.
    Texture2D* addImage(const std::string& name);
    // Decodes the pictures not cached yet side by side on worker threads and caches them (the
    // atlas pages at start-up); missing or broken files warn as addImage does.
    void addImages(const std::vector<std::string>& names);
    // The cached texture of `name`, or null without loading anything.
    Texture2D* textureForKey(const std::string& name) const;
    // Drops the cache's reference to the texture of `name`.
    void removeTextureForKey(const std::string& name);
    // Drops textures nobody but the cache holds.
    void removeUnusedTextures();
    // Drops every cached texture (tests, memory warnings).
    void removeAllTextures();
    // Number of cached textures.
    size_t size() const { return textures_.size(); }
    // Pixel bytes of the cached textures (4 per pixel), the frame stats' texture memory.
    size_t bytesHeld() const;

    // After the GL context was lost: decodes every file texture again and re-uploads the
    // generated ones (labels) on next use. Returns how many textures could not be reloaded.
    int reloadAllTextures();

private:
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;

    std::map<std::string, RefPtr<Texture2D>> textures_;  // by full path
};

}  // namespace eng
