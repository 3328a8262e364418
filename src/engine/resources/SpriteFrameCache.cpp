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
    if (failedLists_.count(plist) != 0) {
        return false;  // reported when it first failed
    }
    if (!loadList(plist, textureFile)) {
        failedLists_.insert(plist);
        return false;
    }
    loadedLists_.insert(plist);
    return true;
}

bool SpriteFrameCache::loadList(const std::string& plist, const std::string* textureFile) {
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
    TextureCache* textures = TextureCache::instance();
    if (!textures->hasImageFile(textureName)) {
        if (!FileUtils::instance()->isDamaged(textureName)) {
            resourceWarning("atlas " + plist + " has no texture page " + textureName);
        }
        return false;
    }
    Texture2D* texture = textures->addImage(textureName);
    if (texture == nullptr) {
        return false;  // the texture cache named the page it could not decode
    }
    // A frame reaching past its page would draw whatever the sampler clamps to.
    const Size page = texture->contentSize();
    std::vector<std::string> outside;
    for (const AtlasFrameInfo& info : atlas->frames) {
        const Size covered =
            info.rotated ? Size{info.rect.size.height, info.rect.size.width} : info.rect.size;
        if (info.rect.origin.x < 0 || info.rect.origin.y < 0 ||
            info.rect.origin.x + covered.width > page.width ||
            info.rect.origin.y + covered.height > page.height) {
            outside.push_back(info.name);
            continue;
        }
        frames_[info.name] =
            SpriteFrame::create(texture, info.rect, info.rotated, info.offset, info.sourceSize);
    }
    if (!outside.empty()) {
        resourceWarning("atlas " + plist + ": " + describeFrames(outside) +
                        " a rectangle outside the page " + textureName + " and left out");
    }
    return true;
}

void SpriteFrameCache::preloadTexturePages(const std::vector<std::string>& plists) {
    TextureCache::instance()->addImages(pagesOf(plists));
}

void SpriteFrameCache::prefetchTexturePages(const std::vector<std::string>& plists) {
    TextureCache::instance()->prefetchImages(pagesOf(plists));
}

std::vector<std::string> SpriteFrameCache::pagesOf(const std::vector<std::string>& plists) {
    std::vector<std::string> pages;
    for (const std::string& plist : plists) {
        if (loadedLists_.count(plist) != 0 || failedLists_.count(plist) != 0 ||
            !FileUtils::instance()->isFileExist(plist)) {
            continue;  // a missing list is reported when it is loaded
        }
        auto bytes = FileUtils::instance()->readFile(plist);
        auto atlas = bytes ? parseAtlasPlist(std::string(bytes->begin(), bytes->end()), plist)
                           : std::nullopt;
        if (!atlas) {
            failedLists_.insert(plist);  // the reader has said why
            continue;
        }
        // Missing pages are left to the atlas load, which names the atlas as well.
        std::string page = pageName(plist, atlas->textureFileName);
        if (TextureCache::instance()->hasImageFile(page)) {
            pages.push_back(std::move(page));
        }
    }
    return pages;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame != nullptr) {
        frames_[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    if (it == frames_.end()) {
        // With an atlas that failed to load, its frames are expected to be missing and the
        // atlas was already named.
        if (failedLists_.empty()) {
            resourceWarning("sprite frame not found: " + name);
        }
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
    failedLists_.clear();
}

}  // namespace eng
