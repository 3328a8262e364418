#include "game/GameState.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/TextureCache.h"
#include "engine/resources/UserDefault.h"
#include "game/DailyReward.h"
#include "game/GameVariables.h"

// The atlas handles: set when the atlases load.
eng::SpriteFrameCache* frameCache_UI = nullptr;
eng::SpriteFrameCache* shopAndSoOn = nullptr;
eng::SpriteFrameCache* gameLayer = nullptr;
eng::SpriteFrameCache* Jpgs = nullptr;

namespace {

// Formats an indexed key the way the store has always named them.
struct IndexedKey {
    char text[32];
    IndexedKey(const char* pattern, int index) { std::snprintf(text, sizeof text, pattern, index); }
};

eng::UserDefault* store() {
    return eng::UserDefault::instance();
}

void storeFirstRunDefaults() {
    store()->setBoolForKey(kFirstRunDone.key, true);
    storeValue(kRewardStreak, *kRewardStreak.firstRun);
    for (const IntVariable& v : intVariables()) {
        if (v.firstRun)
            *v.place = *v.firstRun;
    }
    for (const BoolVariable& v : boolVariables()) {
        if (v.firstRun)
            *v.place = *v.firstRun;
    }
    for (const FloatFamily& f : floatFamilies()) {
        if (f.firstRun)
            std::fill(f.values, f.values + f.count, *f.firstRun);
    }
    saveData();
}

}  // namespace

void bringChoicesIntoRange() {
    for (const int* choice : {&Armed_weapon, &Armed_equipment, &GameDifficulty, &operationMode}) {
        for (const IntVariable& v : intVariables()) {
            if (v.place == choice)
                *v.place = v.range.apply(*v.place);
        }
    }
}

void readData() {
    if (!store()->getBoolForKey(kFirstRunDone.key, false)) {
        storeFirstRunDefaults();
    }
    for (const IntVariable& v : intVariables()) {
        if (v.key != nullptr)
            *v.place = store()->getIntegerForKey(v.key, v.loadDefault);
    }
    for (const BoolVariable& v : boolVariables()) {
        if (v.key != nullptr)
            *v.place = store()->getBoolForKey(v.key, false);
    }
    for (const FloatFamily& f : floatFamilies()) {
        for (int i = 0; i < f.count; ++i) {
            f.values[i] = store()->getFloatForKey(IndexedKey(f.keyPattern, i).text, f.loadDefault);
        }
    }
    for (const IntFamily& f : intFamilies()) {
        if (f.keyPattern == nullptr)
            continue;
        for (int i = 0; i < f.count; ++i) {
            f.values[i] =
                store()->getIntegerForKey(IndexedKey(f.keyPattern, i).text, f.loadDefault);
        }
    }
    bringIntoRange();
    // The daily reward's streak indexes its table of seven days.
    const int streak = storedValue(kRewardStreak);
    if (const int index = streakIndexOf(streak); index != streak) {
        storeValue(kRewardStreak, index);
        store()->flush();
    }
}

void saveData() {
    for (const IntVariable& v : intVariables()) {
        if (v.saved == Saved::Always)
            store()->setIntegerForKey(v.key, *v.place);
    }
    for (const IntFamily& f : intFamilies()) {
        if (f.keyPattern == nullptr)
            continue;
        for (int i = 0; i < f.count; ++i) {
            store()->setIntegerForKey(IndexedKey(f.keyPattern, i).text, f.values[i]);
        }
    }
    for (const FloatFamily& f : floatFamilies()) {
        for (int i = 0; i < f.count; ++i) {
            store()->setFloatForKey(IndexedKey(f.keyPattern, i).text, f.values[i]);
        }
    }
    for (const BoolVariable& v : boolVariables()) {
        if (v.saved == Saved::Always)
            store()->setBoolForKey(v.key, *v.place);
    }
    store()->flush();
}

namespace {

struct Atlas {
    eng::SpriteFrameCache** handle;
    const char* file;
};
// The four atlases of the game, in load order.
constexpr Atlas kAtlases[] = {
    {&frameCache_UI, "ui.plist"},
    {&shopAndSoOn, "shopandsoon.plist"},
    {&gameLayer, "gamelayer.plist"},
    {&Jpgs, "jpgs.plist"},
};

std::vector<std::string> atlasLists() {
    std::vector<std::string> lists;
    for (const Atlas& atlas : kAtlases) {
        lists.emplace_back(atlas.file);
    }
    return lists;
}

}  // namespace

void prefetchAtlasPages() {
    eng::SpriteFrameCache::instance()->prefetchTexturePages(atlasLists());
}

std::string battlefieldPicture(int level) {
    return "maps/map_" + std::to_string(level) + ".jpg";
}

void prefetchPictures(const std::vector<std::string>& names) {
    eng::TextureCache::instance()->prefetchImages(names);
}

void GameOpenInit() {
    readData();
    // The engine loads no compressed textures, so there is no premultiplied-alpha switch to set
    // for them: PNG and JPEG pages are premultiplied when they are decoded.
    // The four pages decode side by side (already under way when the shell prefetched them);
    // the atlases then load in order from the cache.
    eng::SpriteFrameCache::instance()->preloadTexturePages(atlasLists());
    for (const Atlas& atlas : kAtlases) {
        *atlas.handle = eng::SpriteFrameCache::instance();
        (*atlas.handle)->addSpriteFramesWithFile(atlas.file);
    }
}
