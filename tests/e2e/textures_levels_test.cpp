// A long session keeps only the pictures of the screen on show: each level has its own
// battlefield picture, and coming back to the preparation after another level must not leave
// one more texture in the cache.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "ProgramRun.h"
#include "helpers/TempDir.h"

namespace {

struct CacheFigures {
    long textures;
    long kb;
};

// Levels 1 to 4 take the bot about 6,300 ticks; the bound leaves room and ends the run.
constexpr int kTicks = 8000;

TEST(TexturesOverLevels, TheCacheAtPreparationDoesNotGrowWithTheLevelsPlayed) {
    const char* lsan = std::getenv("LSAN_OPTIONS");
    setenv("LSAN_OPTIONS", (std::string(lsan ? lsan : "") + ":print_suppressions=0").c_str(), 1);
    qm_test::TempDir dir("qm-textures");
    const qm_test::ProgramRun run =
        qm_test::runProgram("--headless --fast --autoplay=joystick --save-dir " + dir.file("save") +
                                " --frames " + std::to_string(kTicks),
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
    for (int level = 1; level <= 4; ++level) {
        ASSERT_TRUE(atPreparation.count(level)) << "level " << level << " not finished\n"
                                                << run.output;
    }
    // The first return may come before pictures that then stay for the session; from level 2
    // on a level only swaps one battlefield picture for another.
    const CacheFigures settled = atPreparation[2];
    for (int level = 3; level <= 4; ++level) {
        EXPECT_LE(atPreparation[level].textures, settled.textures) << "level " << level;
        EXPECT_LE(atPreparation[level].kb, settled.kb) << "level " << level;
    }
}

}  // namespace
