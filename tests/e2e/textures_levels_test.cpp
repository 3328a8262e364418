// A long session keeps only the pictures of the screen on show: each level has its own
// battlefield picture, and coming back to the preparation after another level must not leave
// one more texture in the cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/ProgramRun.h"
#include "support/TempDir.h"

namespace {

struct CacheFigures {
    long textures;
    long kb;
};

// One battlefield picture in the cache (1000 x 600, 4 bytes a pixel).
constexpr long kBattlefieldKb = 1000L * 600 * 4 / 1024;
constexpr int kLastLevel = 5;
// Levels 1 to 5 take the bot about 8,200 ticks; the bound leaves room and ends the run.
constexpr int kTicks = 10000;

TEST(TexturesOverLevels, TheCacheAtPreparationDoesNotGrowWithTheLevelsPlayed) {
    const char* lsan = std::getenv("LSAN_OPTIONS");
    setenv("LSAN_OPTIONS", (std::string(lsan ? lsan : "") + ":print_suppressions=0").c_str(), 1);
    qm_test::TempDir dir("qm-textures");
    const qm_test::ProgramRun run =
        // A set date fixes the battles' draws, as in the bot's own test.
        qm_test::runProgram("--headless --fast --date 2025-06-01 --autoplay=joystick --save-dir " +
                                dir.file("save") + " --frames " + std::to_string(kTicks),
                            dir);
    ASSERT_EQ(run.status, 0) << run.output;

    // The bot's line on each return to the preparation gives the cache's figures there.
    std::map<int, CacheFigures> atPreparation;
    const std::regex levelLine(R"(^bot level=(\d+) .* textures=(\d+) texture_kb=(\d+) .*)");
    std::istringstream lines(run.output);
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (std::regex_match(line, m, levelLine)) {
            atPreparation.emplace(std::stoi(m[1]), CacheFigures{std::stol(m[2]), std::stol(m[3])});
        }
    }
    for (int level = 1; level <= kLastLevel; ++level) {
        ASSERT_TRUE(atPreparation.count(level)) << "level " << level << " not finished\n"
                                                << run.output;
    }
    // Small pictures the session keeps come in during the first levels, in an order that
    // varies from run to run. A battlefield picture left behind by each level played is large.
    const CacheFigures settled = atPreparation[2];
    for (int level = 3; level <= kLastLevel; ++level) {
        EXPECT_LT(atPreparation[level].kb - settled.kb, kBattlefieldKb)
            << "level " << level << ": " << atPreparation[level].textures << " textures, "
            << settled.textures << " after level 2\n"
            << run.output;
    }
}

}  // namespace
