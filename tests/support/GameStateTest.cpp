#include "support/GameStateTest.h"

#include <sqlite3.h>

#include <algorithm>
#include <random>

#include "engine/resources/UserDefault.h"
#include "engine/testing/EngineReset.h"
#include "game/GameState.h"

void resetGameVariables() {
    GameMoney = 0;
    GameLevel_Index = 1;
    GameDifficulty = 0;
    gun_zd = 100;
    Armed_weapon = 1;
    Armed_equipment = -1;
    M91_State = 2;
    SY_State = M16_State = AUG_State = JTL_State = AWP_State = 0;
    EP1_State = EP2_State = EP3_State = EP4_State = EP5_State = EP6_State = 0;
    std::fill(std::begin(gun_mosun), std::end(gun_mosun), 1.0f);
    std::fill(std::begin(equipment_mosun), std::end(equipment_mosun), 1.0f);
    std::fill(std::begin(abc), std::end(abc), 1);
    dead_npc = head_npc = hit_zd = 0;
    CJ_deadNpcNum = CJ_baooHead = CJ_xunzhang = 0;
    MOUNT_MUSIC = MOUNT_SOUND = false;
    operationMode = 0;
    year = month = day = 0;
    isVirgin = false;
    // The atlas handles point into an engine; the restart before this has destroyed it.
    frameCache_UI = shopAndSoOn = gameLayer = Jpgs = nullptr;
}

void GameStateTest::SetUp() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("qm-app-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    eng::testing::restartEngine(dir_.string());
    resetGameVariables();
}

void GameStateTest::TearDown() {
    eng::testing::restartEngine();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GameStateTest::relaunch() {
    eng::testing::restartEngine(dir_.string());
    resetGameVariables();
}

std::set<std::string> GameStateTest::keysOnDisk() const {
    std::set<std::string> keys;
    const std::string path = eng::UserDefault::instance()->filePath();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        sqlite3_close(db);
        return keys;
    }
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM kv", -1, &st, nullptr);
    while (st != nullptr && sqlite3_step(st) == SQLITE_ROW) {
        keys.insert(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
    return keys;
}
