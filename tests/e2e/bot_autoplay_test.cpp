// The bot plays the built program from a first-run store, headless, through the real input
// path: it must get from the menu through the daily reward, preparation and level select into
// the battles and win the first levels in either control mode, saying nothing on stderr.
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
};

class BotAutoplay : public ::testing::TestWithParam<ModeCase> {};

// Levels 1 to 3 take the bot about 4,000 ticks; the bound leaves room and ends the run.
constexpr int kTicks = 6500;

TEST_P(BotAutoplay, WinsTheFirstThreeLevelsFromAFirstRun) {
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
                                " --save-dir " + save + " --frames " + std::to_string(kTicks),
                            dir);
    ASSERT_EQ(run.status, 0) << run.output;

    // Every line is the bot's own: no warning of a missing frame, file or sound.
    std::istringstream lines(run.output);
    std::string line;
    std::map<int, std::string> grades;
    const std::regex levelLine(R"(^bot level=(\d+) difficulty=0 grade=(\S) .*)");
    while (std::getline(lines, line)) {
        EXPECT_EQ(line.rfind("bot ", 0), 0u) << line;
        std::smatch m;
        if (std::regex_match(line, m, levelLine)) {
            grades[std::stoi(m[1])] = m[2];
        }
    }
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(grades.count(level)) << "level " << level << " not finished\n" << run.output;
        EXPECT_NE(grades[level].find_first_of("ABC"), std::string::npos)
            << "level " << level << " lost\n"
            << run.output;
    }
    // What the player did shows in the store: the reward and the wins paid, levels opened,
    // the chooser's mode kept.
    EXPECT_GE(storedInt(save, "GameLevel_Index"), 4);
    EXPECT_EQ(storedInt(save, "operationMode"), c.storedMode);
    EXPECT_GT(storedInt(save, "dead_npc"), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, BotAutoplay,
                         ::testing::Values(ModeCase{"--autoplay=joystick", 2},
                                           ModeCase{"--autoplay=tilt", 1}),
                         [](const ::testing::TestParamInfo<ModeCase>& param) {
                             return std::string(param.param.storedMode == 1 ? "Tilt" : "Joystick");
                         });

}  // namespace
