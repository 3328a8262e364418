/*
 * Hands out sprites whose animation data is loaded once and then shared. The static
 * AddcreateSprite calls go to the single manager, which is created on first use; CreateSprite gets
 * the data through addSpriteData, from the cache or from the file, and spriteOf wraps it in a new
 * sprite. The cache is keyed by full path, so different names for one file meet in one entry.
 */
#include "spx/SPX_Manager.h"

#include <string>

#include "engine/base/Create.h"
#include "engine/resources/FileUtils.h"
#include "engine/resources/Warn.h"

namespace {

// Holds the creating reference until purged; deliberately not a static owner, so that nothing
// is released (textures included) during the program's static teardown.
SPX_Manager* sharedManager = nullptr;

std::string keyFor(const char* file) {
    return eng::FileUtils::instance()->fullPathForFilename(file);
}

// "npc_1.sprite" -> "npc_1.png"; a name without ".sprite" keeps all of it.
std::string pictureFor(const char* file) {
    std::string picture(file);
    // Cuts at the first ".sprite" and drops what follows: "npc_1.sprite.bak" also gives
    // "npc_1.png".
    if (const size_t cut = picture.find(".sprite"); cut != std::string::npos) {
        picture.resize(cut);
    }
    return picture + ".png";
}

}  // namespace

SPX_Manager* SPX_Manager::sharedSpriteManager() {
    if (sharedManager == nullptr) {
        sharedManager = new SPX_Manager();
        sharedManager->init();
    }
    return sharedManager;
}

// A later sharedSpriteManager call builds a new manager with an empty cache.
void SPX_Manager::purgeSharedSpriteManager() {
    if (sharedManager != nullptr) {
        sharedManager->release();
        sharedManager = nullptr;
    }
}

SPX_Sprite* SPX_Manager::AddcreateSprite(const char* file) {
    return sharedSpriteManager()->CreateSprite(file);
}

SPX_Sprite* SPX_Manager::AddcreateSprite(const char* file, const char* picture) {
    return sharedSpriteManager()->CreateSprite(file, picture);
}

bool SPX_Manager::init() {
    if (cache == nullptr) {
        cache = eng::Dictionary::create();
    }
    return true;
}

SPX_Data* SPX_Manager::addSpriteData(const char* file) {
    if (file == nullptr) {
        return nullptr;
    }
    return addSpriteData(file, pictureFor(file).c_str());
}

SPX_Data* SPX_Manager::addSpriteData(const char* file, const char* picture) {
    if (file == nullptr || cache == nullptr) {
        return nullptr;
    }
    const std::string key = keyFor(file);
    // On a hit the picture argument is not looked at: the data keeps the textures from its first
    // load, whatever picture is named now.
    if (auto* cached = static_cast<SPX_Data*>(cache->objectForKey(key))) {
        return cached;
    }
    // Kept outside the data object, because the warning below needs the code when no object comes
    // back.
    int code = SPX_OK;
    SPX_Data* data = eng::createAutoreleasedWith<SPX_Data>([file, &code](SPX_Data* d) {
        code = d->ReadData(file);
        return code == SPX_OK;
    });
    if (data == nullptr) {
        if (eng::FileUtils::instance()->isDamaged(file)) {
            return nullptr;  // named once as damaged
        }
        // One line per file however many sprites ask for it: the warning list remembers it.
        eng::resourceWarning(code == SPX_NOT_FOUND
                                 ? "animation file not found: " + std::string(file)
                                 : "cannot read animation file " + std::string(file) +
                                       ": damaged or cut short (code " + std::to_string(code) +
                                       ")");
        return nullptr;
    }
    data->LoadBitmap(picture);
    // Only data that was read successfully gets here, so a file that failed is tried again on the
    // next request.
    cache->setObject(data, key);
    return data;
}

SPX_Sprite* SPX_Manager::spriteOf(SPX_Data* data) {
    if (data == nullptr) {
        return nullptr;
    }
    return eng::createAutoreleasedWith<SPX_Sprite>(&SPX_Sprite::InitSprite, data);
}

SPX_Sprite* SPX_Manager::CreateSprite(const char* file) {
    return spriteOf(addSpriteData(file));
}

SPX_Sprite* SPX_Manager::CreateSprite(const char* file, const char* picture) {
    return spriteOf(addSpriteData(file, picture));
}

// Drops the cached data of the file, not a sprite; the next request reads the file again.
void SPX_Manager::ReleaseSprite(const char* file) {
    if (file == nullptr || cache == nullptr) {
        return;
    }
    const std::string key = keyFor(file);
    // A name that resolves to no path has no entry, since its load fails before anything is
    // cached.
    if (!key.empty()) {
        cache->removeObjectForKey(key);
    }
}

void SPX_Manager::DeleteAll() {
    if (cache != nullptr) {
        // Empties the dictionary but keeps it, so the manager can go on loading.
        cache->removeAllObjects();
    }
}
