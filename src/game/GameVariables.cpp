/*
 * Defines the game's global variables and describes them in constant tables that hold their
 * addresses, start values, store keys and ranges. Resetting, loading, saving and range checks walk
 * these tables instead of naming variables, so a variable without a row is skipped by them all.
 * The tables are constant-initialized, so they are ready when kStarted runs the reset during
 * static initialization. Storing or reading back a single variable finds its row by comparing
 * addresses.
 */
#include "game/GameVariables.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

#include "engine/resources/UserDefault.h"
#include "game/Catalogue.h"
#include "game/GameState.h"
#include "game/Ownership.h"

// ---- The variables (their values come from the table below) ----
int GameMoney, GameLevel_Index, GameDifficulty, gun_zd, Armed_weapon, Armed_equipment;
// The catalogue's rows point at these ownership variables, so the shop data and the tables below
// share the same storage.
int M91_State, SY_State, M16_State, AUG_State, JTL_State, AWP_State;
int EP1_State, EP2_State, EP3_State, EP4_State, EP5_State, EP6_State;
float gun_mosun[kWeaponCount];
float equipment_mosun[kEquipmentCount];
int abc[kLevelCount];
int dead_npc, head_npc, hit_zd, CJ_deadNpcNum, CJ_baooHead, CJ_xunzhang;
bool MOUNT_MUSIC, MOUNT_SOUND;
int operationMode;
int year, month, day;
int currentMap, getABC, moneyNum, roleHp;
bool isVirgin, isPause, m_bIsGamePad, isExit;
int dayCount;
bool isActionOver, ActionOver;
int GameGuneReloadTime[kWeaponCount];
eng::Point pointOfNPC;
float scaleOfNPC;
int moveDerection, ringDisplay, flag;
int up1, up2, buyNum;
bool isABCTouched, isStartOver;
int littleMapTag;
bool isWShopToggleChanged;
int current_bg_xuanguan, currentPage;

namespace {

using Rule = Range::Rule;
constexpr Range kAny{};
// A negative stored amount of money or ammunition is lifted to 0.
constexpr Range kNotNegative{Rule::Clamp, 0, INT_MAX};
// Falls back instead of clamping: a stored 7 becomes "not owned", where clamping would turn it
// into the highest state.
constexpr Range kOwnership{Rule::Fallback, armoury::kNotOwned, armoury::kArmedOnce,
                           armoury::kNotOwned};
// The start weapon is always owned: a stored "not owned" would leave the player no rifle.
constexpr Range kStartWeaponOwnership{Rule::Fallback, armoury::kOwned, armoury::kArmedOnce,
                                      armoury::kOwned};
// A missing Armed_weapon key loads as 0, which this range turns into weapon 1, the start weapon.
constexpr Range kItemChoice{Rule::Fallback, 1, kWeaponCount, 1};
// -1 lies outside 1-6 and is replaced by itself, so "none" survives the check.
constexpr Range kOptionalItem{Rule::Fallback, 1, kEquipmentCount, -1};  // -1: none armed
constexpr Range kThreeWay{Rule::Fallback, 0, 2, 0};

// saveData() writes the A rows only. W rows have a key, so they load with the others, but they are
// written singly through storeVariable(). N rows have no key and are neither loaded nor saved.
constexpr auto A = Saved::Always;
constexpr auto W = Saved::WhereChanged;
constexpr auto N = Saved::Never;
// In the first-run column this leaves the variable as it is: M91_State has no first-run value, so
// its start value of 2 is what the first saveData() stores if nothing has changed it.
constexpr std::nullopt_t no = std::nullopt;

// name, place, start, key, saved, load default, first run, range
constexpr IntVariable kInts[] = {
    {"GameMoney", &GameMoney, 0, "GameMoney", A, 0, 2000, kNotNegative},
    {"GameLevel_Index",
     &GameLevel_Index,
     1,
     "GameLevel_Index",
     A,
     0,
     1,
     {Rule::Clamp, 1, kLevelCount}},
    {"GameDifficulty", &GameDifficulty, 0, "GameDifficulty", A, 0, no, kThreeWay},
    {"gun_zd", &gun_zd, 100, "gun_zd", A, 0, 100, kNotNegative},
    {"Armed_weapon", &Armed_weapon, 1, "Armed_weapon", A, 0, 1, kItemChoice},
    {"Armed_equipment", &Armed_equipment, -1, "Armed_equipment", A, 0, -1, kOptionalItem},
    {"M91_State", &M91_State, 2, "M91_State", A, 0, no, kStartWeaponOwnership},
    {"SY_State", &SY_State, 0, "SY_State", A, 0, no, kOwnership},
    {"M16_State", &M16_State, 0, "M16_State", A, 0, no, kOwnership},
    {"AUG_State", &AUG_State, 0, "AUG_State", A, 0, no, kOwnership},
    {"JTL_State", &JTL_State, 0, "JTL_State", A, 0, no, kOwnership},
    {"AWP_State", &AWP_State, 0, "AWP_State", A, 0, no, kOwnership},
    {"EP1_State", &EP1_State, 0, "ep1_state", A, 0, no, kOwnership},
    {"EP2_State", &EP2_State, 0, "ep2_state", A, 0, no, kOwnership},
    {"EP3_State", &EP3_State, 0, "ep3_state", A, 0, no, kOwnership},
    {"EP4_State", &EP4_State, 0, "ep4_state", A, 0, no, kOwnership},
    {"EP5_State", &EP5_State, 0, "ep5_state", A, 0, no, kOwnership},
    {"EP6_State", &EP6_State, 0, "ep6_state", A, 0, no, kOwnership},
    {"dead_npc", &dead_npc, 0, "dead_npc", A, 0, no, kAny},
    {"head_npc", &head_npc, 0, "head_npc", A, 0, no, kAny},
    {"hit_zd", &hit_zd, 0, "hit_zd", A, 0, no, kAny},
    {"CJ_deadNpcNum", &CJ_deadNpcNum, 0, "CJ_deadNpcNum", A, 0, 0, kAny},
    {"CJ_baooHead", &CJ_baooHead, 0, "CJ_baooHead", A, 0, 0, kAny},
    {"CJ_xunzhang", &CJ_xunzhang, 0, "CJ_xunzhang", A, 0, 0, kAny},
    {"operationMode", &operationMode, 0, "operationMode", W, 0, no, kThreeWay},
    {"year", &year, 0, "year", W, 0, no, kAny},
    {"month", &month, 0, "month", W, 0, no, kAny},
    {"day", &day, 0, "day", W, 0, no, kAny},
    {"currentMap", &currentMap, 0, nullptr, N, 0, no, kAny},
    {"getABC", &getABC, 3, nullptr, N, 0, no, kAny},
    {"moneyNum", &moneyNum, 0, nullptr, N, 0, no, kAny},
    {"roleHp", &roleHp, 100, nullptr, N, 0, no, kAny},
    {"dayCount", &dayCount, 0, nullptr, N, 0, no, kAny},
    {"moveDerection", &moveDerection, 0, nullptr, N, 0, no, kAny},
    {"ringDisplay", &ringDisplay, 0, nullptr, N, 0, no, kAny},
    {"flag", &flag, 0, nullptr, N, 0, no, kAny},
    {"up1", &up1, 0, nullptr, N, 0, no, kAny},
    {"up2", &up2, 0, nullptr, N, 0, no, kAny},
    {"buyNum", &buyNum, 0, nullptr, N, 0, no, kAny},
    {"littleMapTag", &littleMapTag, 0, nullptr, N, 0, no, kAny},
    {"current_bg_xuanguan", &current_bg_xuanguan, 1, nullptr, N, 0, no, kAny},
    {"currentPage", &currentPage, 1, nullptr, N, 0, no, kAny},
};

// name, place, start, key, saved, first run (loads default to false)
constexpr BoolVariable kBools[] = {
    {"MOUNT_MUSIC", &MOUNT_MUSIC, false, "isbgmusicon", A, true},
    {"MOUNT_SOUND", &MOUNT_SOUND, false, "issoundon", A, true},
    {"isVirgin", &isVirgin, false, nullptr, N, true},
    {"isPause", &isPause, false, nullptr, N, no},
    {"m_bIsGamePad", &m_bIsGamePad, true, nullptr, N, no},
    {"isExit", &isExit, false, nullptr, N, no},
    {"isActionOver", &isActionOver, false, nullptr, N, no},
    {"ActionOver", &ActionOver, false, nullptr, N, no},
    {"isABCTouched", &isABCTouched, false, nullptr, N, no},
    {"isStartOver", &isStartOver, false, nullptr, N, no},
    {"isWShopToggleChanged", &isWShopToggleChanged, false, nullptr, N, no},
};

// name, values, count, start, key pattern, load default, first run, range
constexpr FloatFamily kFloatFamilies[] = {
    {"gun_mosun", gun_mosun, kWeaponCount, 1.0f, "gun_mosun%d", 0.0f, 1.0f, 0.0f, 1.0f},
    {"equipment_mosun", equipment_mosun, kEquipmentCount, 1.0f, "equipment_mosun%d", 0.0f, 1.0f,
     0.0f, 1.0f},
};

// All entries are written out because a shorter list would still compile and leave the remaining
// levels at 0, which is outside the grades 1-3.
constexpr int kGradeStarts[kLevelCount] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
// The weapons' reload times start from the catalogue's.
constexpr auto kReloadStarts = [] {
    // A function cannot return a plain array, so a struct carries it. The result is a
    // namespace-scope constant, which lets the family table below keep a pointer to its ticks.
    struct {
        int ticks[kWeaponCount];
    } r{};
    for (int i = 0; i < kWeaponCount; ++i)
        r.ticks[i] = armoury::kWeapons[i].reloadTicks;
    return r;
}();

// name, values, count, starts, key pattern, load default, range
constexpr IntFamily kIntFamilies[] = {
    {"abc", abc, kLevelCount, kGradeStarts, "abc%d", 1, {Rule::Fallback, 1, 3, 1}},
    {"GameGuneReloadTime", GameGuneReloadTime, kWeaponCount, kReloadStarts.ticks, nullptr, 0, kAny},
};

// These rows have no key or range, so they take part in the reset but not in loading, saving or
// range checks.
constexpr FloatVariable kFloats[] = {
    {"pointOfNPC.x", &pointOfNPC.x, 0.0f},
    {"pointOfNPC.y", &pointOfNPC.y, 0.0f},
    {"scaleOfNPC", &scaleOfNPC, 1.0f},
};

// Matches by address, so the caller must pass the global itself; a copy with the same value finds
// nothing. Callers name Entry explicitly because it cannot be deduced from a plain array.
template <class Entry, class T>
const Entry* entryOf(std::span<const Entry> entries, const T* place) {
    for (const Entry& e : entries) {
        if (e.place == place)
            return &e;
    }
    return nullptr;
}

// Values before main() runs: the game starts from the table.
[[maybe_unused]] const bool kStarted = (resetGameVariables(), true);

}  // namespace

// The rows are constant but their place pointers are not to const, so callers such as readData()
// write the variables through them.
std::span<const IntVariable> intVariables() {
    return kInts;
}

std::span<const BoolVariable> boolVariables() {
    return kBools;
}

std::span<const FloatFamily> floatFamilies() {
    return kFloatFamilies;
}

std::span<const IntFamily> intFamilies() {
    return kIntFamilies;
}

std::span<const FloatVariable> floatVariables() {
    return kFloats;
}

// Changes memory only, not the store. It applies start values, not first-run ones: GameMoney
// becomes 0 here, while a first run gives 2000. Static initializers in other source files may run
// before kStarted calls this and would then see zeros.
void resetGameVariables() {
    for (const IntVariable& v : kInts)
        *v.place = v.start;
    for (const BoolVariable& v : kBools)
        *v.place = v.start;
    for (const FloatFamily& f : kFloatFamilies)
        std::fill(f.values, f.values + f.count, f.start);
    // Reads count entries from starts, so the start array must be at least as long as the family.
    for (const IntFamily& f : kIntFamilies)
        std::copy(f.starts, f.starts + f.count, f.values);
    for (const FloatVariable& v : kFloats)
        *v.place = v.start;
}

// Values from the store index per-item arrays and tables later; a store written by an older
// build, damaged or edited by hand must not send those reads outside the arrays.
void bringIntoRange() {
    // GameLevel_Index is clamped to the nearest end: 0, its load default, becomes 1 and 25 becomes
    // 18.
    for (const IntVariable& v : kInts)
        *v.place = v.range.apply(*v.place);
    for (const IntFamily& f : kIntFamilies) {
        for (int i = 0; i < f.count; ++i)
            f.values[i] = f.range.apply(f.values[i]);
    }
    for (const FloatFamily& f : kFloatFamilies) {
        for (int i = 0; i < f.count; ++i) {
            float& c = f.values[i];
            // A NaN condition becomes lo, here 0, so the item loads as fully worn; 1.7 becomes 1.
            c = std::isnan(c) ? f.lo : std::fmin(std::fmax(c, f.lo), f.hi);
        }
    }
}

// Writes the value under its key whether the row is A or W, without flushing. A variable with no
// row or no key is ignored silently.
void storeVariable(const int& variable) {
    const IntVariable* v = entryOf<IntVariable>(kInts, &variable);
    if (v != nullptr && v->key != nullptr)
        eng::UserDefault::instance()->setIntegerForKey(v->key, variable);
}

// The bool overload is needed for the address match: a bool passed as const int& would bind to a
// temporary, whose address is in no row.
void storeVariable(const bool& variable) {
    const BoolVariable* v = entryOf<BoolVariable>(kBools, &variable);
    if (v != nullptr && v->key != nullptr)
        eng::UserDefault::instance()->setBoolForKey(v->key, variable);
}

// Returns what the store holds, which can differ from the variable in memory, and does not apply
// the row's range. A variable with no key gives its current value instead.
int storedVariable(const int& variable) {
    const IntVariable* v = entryOf<IntVariable>(kInts, &variable);
    if (v == nullptr || v->key == nullptr)
        return variable;
    return eng::UserDefault::instance()->getIntegerForKey(v->key, v->loadDefault);
}

// For keys that have no global variable, such as the reward streak. A missing key reads as 0, and
// the value comes back unchecked, which is why readData() passes the streak through
// streakIndexOf().
int storedValue(const StoredValue& value) {
    return eng::UserDefault::instance()->getIntegerForKey(value.key, 0);
}

// Neither checks the value nor flushes; readData() flushes itself after correcting the streak.
void storeValue(const StoredValue& value, int v) {
    eng::UserDefault::instance()->setIntegerForKey(value.key, v);
}
