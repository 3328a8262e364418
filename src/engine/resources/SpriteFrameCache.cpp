#include "engine/resources/SpriteFrameCache.h"

#include <filesystem>

#include "engine/resources/AtlasPlist.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/Warn.h"
#include "engine/runtime/Engine.h"

namespace eng {

SpriteFrameCache* SpriteFrameCache::instance() {
    return Engine::instance()->spriteFrameCache();
}

namespace {

// The texture page of an atlas: named relative to the property list's own folder, or the
// list's name with ".png" when the list names none.
std::string pageName(const std::string& plist, const std::string& textureFileName) {
    if (textureFileName.empty()) {
        return std::filesystem::path(plist).replace_extension(".png").string();
    }
    return (std::filesystem::path(plist).parent_path() / textureFileName).string();
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return load(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist,
                                               const std::string& textureFile) {
    return load(plist, &textureFile);
}

bool SpriteFrameCache::load(const std::string& plist, const std::string* textureFile) {
    if (loadedLists_.count(plist) != 0) {
        return true;
    }
    auto bytes = FileUtils::instance()->readFile(plist);
    if (!bytes) {
        return false;
    }
    auto atlas = parseAtlasPlist(std::string(bytes->begin(), bytes->end()), plist);
    if (!atlas) {
        return false;
    }
    const std::string textureName =
        textureFile != nullptr ? *textureFile : pageName(plist, atlas->textureFileName);
    Texture2D* texture = TextureCache::instance()->addImage(textureName);
    if (texture == nullptr) {
        resourceWarning("atlas " + plist + " has no texture page " + textureName);
        return false;
    }
    for (const AtlasFrameInfo& info : atlas->frames) {
        frames_[info.name] =
            SpriteFrame::create(texture, info.rect, info.rotated, info.offset, info.sourceSize);
    }
    loadedLists_.insert(plist);
    return true;
}

void SpriteFrameCache::preloadTexturePages(const std::vector<std::string>& plists) {
    std::vector<std::string> pages;
    for (const std::string& plist : plists) {
        if (loadedLists_.count(plist) != 0) {
            continue;
        }
        // Unreadable lists are skipped here; loading them reports the problem.
        auto bytes = FileUtils::instance()->readFile(plist);
        auto atlas = bytes ? parseAtlasPlist(std::string(bytes->begin(), bytes->end()), plist)
                           : std::nullopt;
        if (atlas) {
            pages.push_back(pageName(plist, atlas->textureFileName));
        }
    }
    TextureCache::instance()->addImages(pages);
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        resourceWarning("sprite frame not found: " + name);
        return nullptr;
    }
    return it->second.get();
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return frames_.count(name) != 0;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    frames_.clear();
    loadedLists_.clear();
}

}  // namespace eng
