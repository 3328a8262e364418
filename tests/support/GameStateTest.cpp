/*
 * Set-up and relaunch restart the engine on the same folder, then reset the game's globals, so
 * after a relaunch a test sees only what had reached the store on disk. The keys are read over a
 * separate read-only SQLite connection, past the engine's own store object.
 */
#include "support/GameStateTest.h"

#include <sqlite3.h>

#include <algorithm>
#include <random>

#include "engine/resources/UserDefault.h"
#include "engine/testing/EngineReset.h"
#include "game/GameState.h"
#include "game/GameVariables.h"

void resetGameVariablesAndAtlases() {
    resetGameVariables();
    // The atlas handles point into an engine; the restart before this has destroyed it.
    frameCache_UI = shopAndSoOn = gameLayer = Jpgs = nullptr;
}

void GameStateTest::SetUp() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() /
           ("qm-app-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
    eng::testing::restartEngine(dir_.string());
    resetGameVariablesAndAtlases();
}

void GameStateTest::TearDown() {
    // The engine moves off the folder before the folder is deleted. A failed removal lands in the
    // error code and is not thrown.
    eng::testing::restartEngine();
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void GameStateTest::relaunch() {
    eng::testing::restartEngine(dir_.string());
    resetGameVariablesAndAtlases();
}

std::set<std::string> GameStateTest::keysOnDisk() const {
    std::set<std::string> keys;
    const std::string path = eng::UserDefault::instance()->filePath();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path;
        // SQLite usually hands back a handle even when opening fails, and closing a null one does
        // nothing.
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
