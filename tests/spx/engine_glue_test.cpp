// The two GE_ functions that reach into the engine: resource lookup and the shared clock.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/base/Clock.h"
#include "engine/resources/FileUtils.h"
#include "io/GE_Path.h"
#include "spx/GE_Engine.h"

namespace fs = std::filesystem;

namespace {

// Checks resource lookup and engine time against the engine's own shared objects. The fixture
// fills a temporary folder, named by process id so that concurrent runs stay apart, and makes it
// the engine's single search path; TearDown clears the path and deletes the folder. The lookup
// tests turn wide names into files there, and the time test sets the shared clock by hand.
class ResourcePathTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("qm_spx_glue_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "a");
        std::ofstream(dir_ / "x.png") << "x";
        std::ofstream(dir_ / "a" / "b") << "b";
        std::ofstream(dir_ / "\xE9t\xE9.png") << "latin";  // one byte per character
        eng::FileUtils::instance().setSearchPaths({dir_.string()});
    }
    void TearDown() override {
        eng::FileUtils::instance().setSearchPaths({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

}  // namespace

TEST_F(ResourcePathTest, ResolvesThroughTheEngine) {
    std::wstring out;
    ASSERT_TRUE(GE_GetResourcePath(L"x.png", out));
    EXPECT_EQ(out, GE_A2U(eng::FileUtils::instance().fullPathForFilename("x.png")));
    EXPECT_TRUE(fs::is_regular_file(GE_U2A(out)));
    ASSERT_TRUE(GE_GetResourcePath(L"a/b", out));
    EXPECT_TRUE(fs::is_regular_file(GE_U2A(out)));
    ASSERT_TRUE(GE_GetResourcePath(L"\u00E9t\u00E9.png", out)) << "characters up to 255 are bytes";
    EXPECT_TRUE(fs::is_regular_file(GE_U2A(out)));
}

TEST_F(ResourcePathTest, MissingOrUnnamableResourcesAreNotFound) {
    std::wstring out = L"untouched";
    EXPECT_FALSE(GE_GetResourcePath(L"missing.png", out));
    EXPECT_FALSE(GE_GetResourcePath(L"", out));
    // 0x12F keeps '/' in its low 8 bits: a truncated name would find the file a/b.
    EXPECT_FALSE(GE_GetResourcePath(L"a\u012Fb", out));
    // x.png exists in the folder, so cutting 0x22E to its low byte 0x2E would find a file that was
    // not asked for.
    EXPECT_FALSE(GE_GetResourcePath(L"x\u022Epng", out)) << "0x22E would become '.'";
    EXPECT_EQ(out, L"untouched");
}

TEST(EngineTime, MillisecondsOfTheEngineClockWrappedTo32Bits) {
    eng::Clock* clock = eng::Clock::instance();
    struct Case {
        uint64_t ms;
        int expected;
    };
    // The low 32 bits are kept and read as a signed number: 2^32 + 5 becomes 5, and 2^31 + 7
    // becomes -2147483641.
    const Case cases[] = {
        {1234, 1234},
        {(1ull << 32) + 5, 5},
        {(1ull << 31) + 7, static_cast<int>(0x80000007u)},
        {1766448000123ull, static_cast<int>(static_cast<uint32_t>(1766448000123ull))},
    };
    for (const Case& c : cases) {
        clock->setMilliseconds(c.ms);
        EXPECT_EQ(GE_GetTime(), c.expected) << c.ms;
    }
    clock->setMilliseconds(1000);
    // The step is in seconds: 1000 ms plus 0.25 s is 1250 ms.
    clock->advance(0.25);
    EXPECT_EQ(GE_GetTime(), 1250);
    // The clock is shared, so a time set by hand must not leak into later tests.
    clock->reset();
}
