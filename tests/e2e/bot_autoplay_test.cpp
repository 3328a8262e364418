// The bot plays the built program from a first-run store, headless, through the real input
// path: it must get from the menu through the daily reward, preparation and level select into
// the battles and win the first levels in either control mode, saying nothing on stderr, and
// leave no battlefield picture in the cache from one level to the next.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

// A stored integer of the game's key/value store, or -1.
long storedInt(const std::string& saveDir, const char* key) {
    sqlite3* db = nullptr;
    long value = -1;
    const std::string file = saveDir + "/UserDefault.sqlite";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &q, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(q, 1, key, -1, SQLITE_STATIC);
            if (sqlite3_step(q) == SQLITE_ROW) {
                value = sqlite3_column_int64(q, 0);
            }
        }
        sqlite3_finalize(q);
    }
    sqlite3_close(db);
    return value;
}

struct ModeCase {
    const char* option;  // --autoplay=...
    int storedMode;      // what the first battle's chooser stores
    int levels;          // the levels it must win
    int ticks;           // the run's bound: room for those levels, and the end of the run
    bool checkCache;     // also the texture cache at each return to the preparation
};

struct CacheFigures {
    long textures;
    long kb;
};

// One battlefield picture in the cache (1000 x 600, 4 bytes a pixel).
constexpr long kBattlefieldKb = 1000L * 600 * 4 / 1024;

class BotAutoplay : public ::testing::TestWithParam<ModeCase> {};

// The joystick run goes on to level 5 (about 8,200 ticks) and serves a second check: a long
// session keeps only the pictures of the screen on show, so each level's own battlefield picture
// must be gone from the cache once the bot is back at the preparation. The tilt run stops after
// level 3 (about 4,000 ticks).
TEST_P(BotAutoplay, WinsTheFirstLevelsFromAFirstRun) {
    const ModeCase& c = GetParam();
    // Under the sanitizer the leak check's list of the suppressions it used would land on
    // stderr among the program's own lines.
    const char* lsan = std::getenv("LSAN_OPTIONS");
    setenv("LSAN_OPTIONS", (std::string(lsan ? lsan : "") + ":print_suppressions=0").c_str(), 1);
    qm_test::TempDir dir("qm-bot");
    const std::string save = dir.file("save");
    // On a set date the headless clock starts at its noon, so the battles, seeded from the
    // clock, are the same on every run and a failure replays.
    const qm_test::ProgramRun run =
        qm_test::runProgram(std::string("--headless --fast --date 2025-06-01 ") + c.option +
                                " --save-dir " + save + " --frames " + std::to_string(c.ticks),
                            dir);
    ASSERT_EQ(run.status, 0) << run.output;

    // Every line is the bot's own: no warning of a missing frame, file or sound. The line of
    // each level won gives the cache's figures back at the preparation.
    std::istringstream lines(run.output);
    std::string line;
    std::map<int, std::string> grades;
    std::map<int, CacheFigures> atPreparation;
    const std::regex levelLine(R"(^bot level=(\d+) difficulty=0 grade=(\S) .*)");
    const std::regex cacheLine(R"(^bot level=(\d+) .* textures=(\d+) texture_kb=(\d+) .*)");
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind("bot ", 0), 0u) << line;
        std::smatch m;
        if (std::regex_match(line, m, levelLine)) {
            grades[std::stoi(m[1])] = m[2];
        }
        if (std::regex_match(line, m, cacheLine)) {
            atPreparation.emplace(std::stoi(m[1]), CacheFigures{std::stol(m[2]), std::stol(m[3])});
        }
    }
    for (int level = 1; level <= c.levels; ++level) {
        ASSERT_TRUE(grades.count(level)) << "level " << level << " not finished\n" << run.output;
        EXPECT_NE(grades[level].find_first_of("ABC"), std::string::npos)
            << "level " << level << " lost\n"
            << run.output;
    }
    // What the player did shows in the store: the reward and the wins paid, levels opened,
    // the chooser's mode kept.
    EXPECT_GE(storedInt(save, "GameLevel_Index"), c.levels + 1);
    EXPECT_EQ(storedInt(save, "operationMode"), c.storedMode);
    EXPECT_GT(storedInt(save, "dead_npc"), 0);

    if (!c.checkCache) {
        return;
    }
    // Small pictures the session keeps come in during the first levels, in an order that
    // varies from run to run. A battlefield picture left behind by each level played is large.
    ASSERT_TRUE(atPreparation.count(2)) << run.output;
    const CacheFigures settled = atPreparation[2];
    for (int level = 3; level <= c.levels; ++level) {
        ASSERT_TRUE(atPreparation.count(level)) << run.output;
        EXPECT_LT(atPreparation[level].kb - settled.kb, kBattlefieldKb)
            << "level " << level << ": " << atPreparation[level].textures << " textures, "
            << settled.textures << " after level 2\n"
            << run.output;
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, BotAutoplay,
                         ::testing::Values(ModeCase{"--autoplay=joystick", 2, 5, 10000, true},
                                           ModeCase{"--autoplay=tilt", 1, 3, 6500, false}),
                         [](const ::testing::TestParamInfo<ModeCase>& param) {
                             return std::string(param.param.storedMode == 1 ? "Tilt" : "Joystick");
                         });

}  // namespace
