#include "app/GameState.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "armoury/Ownership.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/resources/UserDefault.h"
#include "menus/DailyReward.h"

// ---- Persisted variables at their values before the first load ----
int GameMoney = 0;
int GameLevel_Index = 1;
int GameDifficulty = 0;
int gun_zd = 100;
int Armed_weapon = 1;
int Armed_equipment = -1;
int M91_State = 2;
int SY_State = 0, M16_State = 0, AUG_State = 0, JTL_State = 0, AWP_State = 0;
int EP1_State = 0, EP2_State = 0, EP3_State = 0, EP4_State = 0, EP5_State = 0, EP6_State = 0;
float gun_mosun[kWeaponCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
float equipment_mosun[kEquipmentCount] = {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f};
int abc[kLevelCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
int dead_npc = 0;
int head_npc = 0;
int hit_zd = 0;
int CJ_deadNpcNum = 0;
int CJ_baooHead = 0;
int CJ_xunzhang = 0;
bool MOUNT_MUSIC = false;
bool MOUNT_SOUND = false;
int operationMode = 0;
int year = 0, month = 0, day = 0;

// ---- Runtime variables ----
int currentMap = 0;
int getABC = 3;
int moneyNum = 0;
int roleHp = 100;
bool isVirgin = false;
bool isPause = false;
bool m_bIsGamePad = true;
bool isExit = false;
int dayCount = 0;
bool isActionOver = false;
bool ActionOver = false;
eng::SpriteFrameCache* frameCache_UI = nullptr;
eng::SpriteFrameCache* shopAndSoOn = nullptr;
eng::SpriteFrameCache* gameLayer = nullptr;
eng::SpriteFrameCache* Jpgs = nullptr;
int GameGuneReloadTime[kWeaponCount] = {42, 66, 24, 36, 6, 78};
eng::Point pointOfNPC{0.0f, 0.0f};
float scaleOfNPC = 1.0f;
int moveDerection = 0;
int ringDisplay = 0;
int flag = 0;
int up1 = 0, up2 = 0;
int buyNum = 0;
bool isABCTouched = false;
bool isStartOver = false;
int littleMapTag = 0;
bool isWShopToggleChanged = false;
int current_bg_xuanguan = 1;
int currentPage = 1;

namespace {

// A persisted int: its key, its variable, the default used when loading it, whether the full
// save writes it (the control mode and the reward date are written only where they change), and
// its range: a stored value outside it loads as the range's lower end.
struct IntEntry {
    const char* key;
    int* value;
    int loadDefault;
    bool fullSave;
    int lo = INT_MIN;
    int hi = INT_MAX;
};

constexpr IntEntry kInts[] = {
    {"operationMode", &operationMode, 0, false},
    {"year", &year, 0, false},
    {"month", &month, 0, false},
    {"day", &day, 0, false},
    {"dead_npc", &dead_npc, 0, true},
    {"head_npc", &head_npc, 0, true},
    {"hit_zd", &hit_zd, 0, true},
    {"GameMoney", &GameMoney, 0, true},
    {"GameLevel_Index", &GameLevel_Index, 0, true},
    {"GameDifficulty", &GameDifficulty, 0, true},
    {"gun_zd", &gun_zd, 0, true},
    {"Armed_weapon", &Armed_weapon, 0, true},
    {"Armed_equipment", &Armed_equipment, 0, true},
    // The first rifle is always owned: bought or armed, never "not owned".
    {"M91_State", &M91_State, 0, true, armoury::kOwned, armoury::kArmedOnce},
    {"SY_State", &SY_State, 0, true},
    {"M16_State", &M16_State, 0, true},
    {"AUG_State", &AUG_State, 0, true},
    {"JTL_State", &JTL_State, 0, true},
    {"AWP_State", &AWP_State, 0, true},
    {"ep1_state", &EP1_State, 0, true},
    {"ep2_state", &EP2_State, 0, true},
    {"ep3_state", &EP3_State, 0, true},
    {"ep4_state", &EP4_State, 0, true},
    {"ep5_state", &EP5_State, 0, true},
    {"ep6_state", &EP6_State, 0, true},
    {"CJ_baooHead", &CJ_baooHead, 0, true},
    {"CJ_deadNpcNum", &CJ_deadNpcNum, 0, true},
    {"CJ_xunzhang", &CJ_xunzhang, 0, true},
};

struct BoolEntry {
    const char* key;
    bool* value;
};

constexpr BoolEntry kBools[] = {
    {"isbgmusicon", &MOUNT_MUSIC},
    {"issoundon", &MOUNT_SOUND},
};

// An indexed family of keys ("abc%d", ...) backed by an array.
template <typename T>
struct ArrayEntry {
    const char* pattern;
    T* values;
    int count;
    T loadDefault;
};

constexpr ArrayEntry<float> kFloatArrays[] = {
    {"gun_mosun%d", gun_mosun, kWeaponCount, 0.0f},
    {"equipment_mosun%d", equipment_mosun, kEquipmentCount, 0.0f},
};

constexpr ArrayEntry<int> kIntArrays[] = {
    {"abc%d", abc, kLevelCount, 1},
};

// Formats an indexed key the way the store has always named them.
struct IndexedKey {
    char text[32];
    IndexedKey(const char* pattern, int index) { std::snprintf(text, sizeof text, pattern, index); }
};

eng::UserDefault* store() {
    return eng::UserDefault::instance();
}

int clampedTo(int value, int lo, int hi, int fallback) {
    return value < lo || value > hi ? fallback : value;
}

// Values from the store index per-item arrays and tables later; a store written by an older
// build, damaged or edited by hand must not send those reads outside the arrays.
void bringIntoRange() {
    bringChoicesIntoRange();
    if (GameLevel_Index < 1) {
        GameLevel_Index = 1;
    } else if (GameLevel_Index > kLevelCount) {
        GameLevel_Index = kLevelCount;
    }
    for (int& grade : abc) {
        grade = clampedTo(grade, 1, 3, 1);
    }
    armoury::bringOwnershipIntoRange();
    GameMoney = std::max(GameMoney, 0);
    gun_zd = std::max(gun_zd, 0);
    for (const auto& family : kFloatArrays) {
        for (int i = 0; i < family.count; ++i) {
            float& c = family.values[i];
            c = std::isnan(c) ? 0.0f : std::fmin(std::fmax(c, 0.0f), 1.0f);
        }
    }
}

void storeFirstRunDefaults() {
    store()->setBoolForKey("isfirstin", true);
    store()->setIntegerForKey("continue", 0);
    isVirgin = true;
    MOUNT_MUSIC = true;
    MOUNT_SOUND = true;
    GameMoney = 2000;
    gun_zd = 100;
    Armed_equipment = -1;
    Armed_weapon = 1;
    GameLevel_Index = 1;
    CJ_deadNpcNum = 0;
    CJ_baooHead = 0;
    CJ_xunzhang = 0;
    for (float& c : gun_mosun) {
        c = 1.0f;
    }
    for (float& c : equipment_mosun) {
        c = 1.0f;
    }
    saveData();
}

}  // namespace

void bringChoicesIntoRange() {
    Armed_weapon = clampedTo(Armed_weapon, 1, kWeaponCount, 1);
    Armed_equipment = clampedTo(Armed_equipment, 1, kEquipmentCount, -1);
    GameDifficulty = clampedTo(GameDifficulty, 0, 2, 0);
    operationMode = clampedTo(operationMode, 0, 2, 0);
}

void readData() {
    if (!store()->getBoolForKey("isfirstin", false)) {
        storeFirstRunDefaults();
    }
    for (const IntEntry& e : kInts) {
        const int stored = store()->getIntegerForKey(e.key, e.loadDefault);
        *e.value = stored < e.lo || stored > e.hi ? e.lo : stored;
    }
    for (const BoolEntry& e : kBools) {
        *e.value = store()->getBoolForKey(e.key, false);
    }
    for (const auto& family : kFloatArrays) {
        for (int i = 0; i < family.count; ++i) {
            family.values[i] =
                store()->getFloatForKey(IndexedKey(family.pattern, i).text, family.loadDefault);
        }
    }
    for (const auto& family : kIntArrays) {
        for (int i = 0; i < family.count; ++i) {
            family.values[i] =
                store()->getIntegerForKey(IndexedKey(family.pattern, i).text, family.loadDefault);
        }
    }
    bringIntoRange();
    // The daily reward's streak indexes its table of seven days.
    const int streak = store()->getIntegerForKey("continue", 0);
    if (const int index = streakIndexOf(streak); index != streak) {
        store()->setIntegerForKey("continue", index);
        store()->flush();
    }
}

void saveData() {
    for (const IntEntry& e : kInts) {
        if (e.fullSave) {
            store()->setIntegerForKey(e.key, *e.value);
        }
    }
    for (const auto& family : kIntArrays) {
        for (int i = 0; i < family.count; ++i) {
            store()->setIntegerForKey(IndexedKey(family.pattern, i).text, family.values[i]);
        }
    }
    for (const auto& family : kFloatArrays) {
        for (int i = 0; i < family.count; ++i) {
            store()->setFloatForKey(IndexedKey(family.pattern, i).text, family.values[i]);
        }
    }
    for (const BoolEntry& e : kBools) {
        store()->setBoolForKey(e.key, *e.value);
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
