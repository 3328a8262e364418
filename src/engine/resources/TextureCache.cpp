#include "engine/resources/TextureCache.h"

#include <chrono>
#include <filesystem>
#include <future>
#include <optional>
#include <set>
#include <utility>

#include "engine/resources/FileUtils.h"
#include "engine/resources/Warn.h"
#include "engine/runtime/Engine.h"

namespace eng {

TextureCache* TextureCache::instance() {
    return Engine::instance()->textureCache();
}

namespace {

// Reads and decodes one picture, premultiplied and ready to upload; one warning naming it when
// either fails. Runs on worker threads.
std::optional<Image> decodeFile(const FileUtils* files, const std::string& path,
                                const std::string& name) {
    auto bytes = FileUtils::readFileAtPath(path);
    if (!bytes) {
        resourceWarning("cannot read image file: " + name);
        return std::nullopt;
    }
    if (!files->acceptContent(name, *bytes)) {
        return std::nullopt;  // named once as damaged
    }
    auto image = Image::decode(*bytes, name);
    if (image)
        image->premultiplyAlpha();
    return image;
}

// Decoding is independent per file and is most of the start-up time: on worker threads where
// the build has threads; the browser's build has none (any static host must serve it, and
// threads there need special headers), so its pictures decode when first asked for.
#if ENG_NO_THREADS
constexpr std::launch kDecodeLaunch = std::launch::deferred;
#else
constexpr std::launch kDecodeLaunch = std::launch::async;
#endif

}  // namespace

std::string TextureCache::keyFor(const std::string& name) const {
    if (!name.empty() && name.front() == '/') {
        std::error_code ec;
        // The error_code overload does not throw: a missing path or a folder becomes the empty
        // key, which callers treat as not found.
        return std::filesystem::is_regular_file(name, ec) ? name : std::string();
    }
    return FileUtils::instance()->fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    const std::string key = keyFor(name);
    if (key.empty()) {
        if (!FileUtils::instance()->isDamaged(name)) {
            resourceWarning("image file not found: " + name);
        }
        return nullptr;
    }
    if (auto it = textures_.find(key); it != textures_.end()) {
        return it->second.get();
    }
    if (unreadable_.count(key) != 0) {
        return nullptr;  // reported when it first failed
    }
    if (auto it = decoding_.find(key); it != decoding_.end()) {
        auto image = it->second.image.get();
        decoding_.erase(it);
        return store(key, std::move(image));
    }
    return store(key, decodeFile(FileUtils::instance(), key, name));
}

void TextureCache::addImages(const std::vector<std::string>& names) {
    // Two passes, so that the decodes are all started before the first one is waited for.
    prefetchImages(names);
    for (const std::string& name : names) {
        addImage(name);
    }
}

void TextureCache::prefetchImages(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        std::string key = keyFor(name);
        if (key.empty() || textures_.count(key) != 0 || unreadable_.count(key) != 0 ||
            decoding_.count(key) != 0) {
            continue;  // addImage() warns about the missing ones
        }
        // Decoding is independent per file and is most of the start-up time.
        auto image = std::async(kDecodeLaunch, decodeFile, FileUtils::instance(), key, name);
        decoding_.emplace(std::move(key), Decoding{std::move(image)});
    }
}

bool TextureCache::decodeOneAhead() {
#if ENG_NO_THREADS
    for (auto& [key, decoding] : decoding_) {
        if (decoding.image.wait_for(std::chrono::seconds(0)) == std::future_status::deferred) {
            decoding.image.wait();  // runs the deferred decode; get() then takes its result
            return true;
        }
    }
#endif
    return false;
}

Texture2D* TextureCache::store(const std::string& key, std::optional<Image> image) {
    if (!image) {
        unreadable_.insert(key);
        return nullptr;
    }
    Texture2D* texture = Texture2D::create(std::move(*image), key);
    textures_[key] = RefPtr<Texture2D>(texture);
    return texture;
}

size_t TextureCache::bytesHeld() const {
    size_t bytes = 0;
    for (const auto& [key, texture] : textures_) {
        // Widened before multiplying, so the product is not computed in int: 1024 by 512 pixels
        // count as 2097152 bytes.
        bytes += static_cast<size_t>(texture->pixelsWide()) *
                 static_cast<size_t>(texture->pixelsHigh()) * 4;
    }
    return bytes;
}

Texture2D* TextureCache::textureForKey(const std::string& name) const {
    const std::string key = keyFor(name);
    // An unresolved name gives the empty key, which is never stored, so the lookup finds nothing.
    auto it = textures_.find(key);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeTextureForKey(const std::string& name) {
    const std::string key = keyFor(name);
    textures_.erase(key);
    unreadable_.erase(key);
}

void TextureCache::removeUnusedTextures() {
    for (auto it = decoding_.begin(); it != decoding_.end();) {
        if (std::exchange(it->second.sawSceneChange, true)) {
            it = decoding_.erase(it);  // waits for its worker, if it still runs
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second->referenceCount() == 1) {
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    decoding_.clear();  // waits for the workers
    textures_.clear();
    unreadable_.clear();
}

int TextureCache::reloadAllTextures() {
    int failed = 0;
    // reload() must not destroy the texture it runs on: textures leave live_ themselves, and that
    // would invalidate this loop's iterator.
    for (Texture2D* texture : live_) {
        if (!texture->reload())
            ++failed;
    }
    return failed;
}

}  // namespace eng
