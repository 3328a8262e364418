#pragma once

#include <future>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/resources/Image.h"
#include "engine/resources/Texture2D.h"

namespace eng {

// Textures by file: each picture is decoded once and shared by everything that draws it. The
// cache does not keep pictures for ever: after every completed scene replacement the director
// calls removeUnusedTextures(), so a texture stays only while a node, a sprite frame (the
// atlases' frames hold their pages) or another holder retains it, and one that was dropped is
// decoded from its file again when asked for.
class TextureCache {
public:
    // The running engine's cache.
    static TextureCache* instance();

    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The texture of resource `name` (or of an already resolved absolute path), decoding it on
    // first use; null plus one warning when the file is missing or cannot be decoded. A file
    // that could not be decoded is remembered: asking again gives null at once, silently. The
    // cache keeps the texture until the next completed scene change at least; callers that keep
    // it beyond that without a sprite or frame holding it retain it.
    Texture2D* addImage(const std::string& name);
    // Decodes the pictures not cached yet side by side on worker threads and caches them (the
    // atlas pages at start-up); missing or broken files warn as addImage does.
    void addImages(const std::vector<std::string>& names);
    // Starts decoding the pictures neither cached nor under way on worker threads and returns at
    // once; the next addImage() of each takes its result, waiting only if it is not done yet.
    // Decoding needs no GL, so this may run before the surface exists (the atlas pages while the
    // window opens). Missing files are left to addImage, which names them.
    // A screen asks ahead for the pictures of the screen it may lead to, so that building that
    // screen does not stall a frame on decoding. In the build without threads the decodes wait
    // until decodeOneAhead() runs them. A prefetched picture nobody asks for is dropped at the
    // second completed scene change after it was asked for, so guesses that did not come true
    // hold no memory for long.
    void prefetchImages(const std::vector<std::string>& names);
    // In the build without threads: decodes one prefetched picture not decoded yet (the director
    // calls it once a frame, so the work of a screen's prefetch is spread over its frames);
    // returns whether there was one. With threads the workers do that and this does nothing.
    bool decodeOneAhead();
    // The cached texture of `name`, or null without loading anything.
    Texture2D* textureForKey(const std::string& name) const;
    // Whether `name` resolves to a file at all (no loading, no warning).
    bool hasImageFile(const std::string& name) const { return !keyFor(name).empty(); }
    // Drops the cache's reference to the texture of `name` (or forgets that it failed).
    void removeTextureForKey(const std::string& name);
    // Drops textures nobody but the cache holds (the director, after each completed scene
    // replacement and pool drain). One walk over the cache; remembered failures stay.
    void removeUnusedTextures();
    // Drops every cached texture and forgets which files could not be decoded (tests, memory
    // warnings).
    void removeAllTextures();
    // Prefetched pictures not asked for yet.
    size_t prefetchedWaiting() const { return decoding_.size(); }
    // Number of cached textures.
    size_t size() const { return textures_.size(); }
    // Pixel bytes of the cached textures (4 per pixel), the frame stats' texture memory.
    size_t bytesHeld() const;

    // After the GL context was lost: decodes every file texture of this run again, cached or
    // not, and re-uploads the generated ones (labels) on next use. Returns how many textures
    // could not be reloaded.
    int reloadAllTextures();

private:
    friend class Engine;
    // Textures enter and leave the set of live textures themselves.
    friend class Texture2D;
    TextureCache() = default;
    std::string keyFor(const std::string& name) const;
    // Caches the decoded picture of `key`, or remembers that it could not be decoded.
    Texture2D* store(const std::string& key, std::optional<Image> image);

    // Every texture alive in this run, cached or not (labels), for reloadAllTextures(). Declared
    // before the cache itself: the cached textures leave it as the cache goes.
    std::set<Texture2D*> live_;
    std::map<std::string, RefPtr<Texture2D>> textures_;  // by full path
    std::set<std::string> unreadable_;                   // full paths that failed to decode
    // Decodes under way, by full path. Declared last, so the cache waits for its workers before
    // anything they report to goes.
    struct Decoding {
        std::future<std::optional<Image>> image;
        bool sawSceneChange = false;  // a completed scene change came since it was asked for
    };
    std::map<std::string, Decoding> decoding_;
};

}  // namespace eng
