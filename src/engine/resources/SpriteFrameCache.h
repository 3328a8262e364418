#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/scene/SpriteFrame.h"

namespace eng {

// Frames by name, loaded from atlas property lists. One cache serves the whole program: every
// atlas handle of the game is this same object, so a frame is found whichever atlas holds it
// (a later atlas replaces an earlier frame of the same name).
class SpriteFrameCache {
public:
    // The running engine's cache.
    static SpriteFrameCache* instance();

    SpriteFrameCache(const SpriteFrameCache&) = delete;
    SpriteFrameCache& operator=(const SpriteFrameCache&) = delete;

    // Loads the frames of atlas `plist` with the texture page its metadata names (looked up
    // beside the property list, or the list's name with ".png" when none is named). Loading
    // the same list again does nothing. False plus one warning when the list or its texture
    // is missing or unreadable; asking for a failed list again gives false silently. Frames
    // whose rectangle is unusable or outside the page are left out with one warning.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Same, with the texture page given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Decodes the texture pages of these atlases side by side, so that loading the atlases
    // afterwards finds their pages ready (start-up with several large pages).
    void preloadTexturePages(const std::vector<std::string>& plists);
    // Starts decoding those pages and returns at once (TextureCache::prefetchImages): no frame
    // is loaded and no GL is needed, so it can run while the surface is still being made.
    void prefetchTexturePages(const std::vector<std::string>& plists);
    // Adds (or replaces) one frame under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame called `name`; null plus one warning naming it when there is none (silently
    // once an atlas failed to load: its frames are missing for a reason already given).
    SpriteFrame* spriteFrameByName(const std::string& name) const;
    // Whether a frame called `name` is cached (no warning).
    bool hasSpriteFrame(const std::string& name) const;
    // Number of cached frames.
    size_t size() const { return frames_.size(); }

    // Removes one frame.
    void removeSpriteFrameByName(const std::string& name);
    // Removes every frame and forgets which lists were loaded or failed.
    void removeSpriteFrames();

private:
    friend class Engine;
    SpriteFrameCache() = default;
    bool load(const std::string& plist, const std::string* textureFile);
    bool loadList(const std::string& plist, const std::string* textureFile);
    // The existing texture pages of those atlases not loaded yet; a list that cannot be read
    // counts as failed.
    std::vector<std::string> pagesOf(const std::vector<std::string>& plists);

    std::map<std::string, RefPtr<SpriteFrame>> frames_;
    std::set<std::string> loadedLists_;
    std::set<std::string> failedLists_;  // reported once, not retried
};

}  // namespace eng
