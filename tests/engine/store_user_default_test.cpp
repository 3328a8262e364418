#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <string>

#include "engine/platform/Identity.h"
#include "engine/resources/UserDefault.h"

#include "helpers/TempDir.h"
#include "helpers/TextLines.h"

namespace fs = std::filesystem;
using eng::UserDefault;

namespace {

// Closes the store without flushing and opens the file again, as a new process would.
UserDefault* reopenIn(const std::string& dir) {
    UserDefault::resetForTests(dir);
    return UserDefault::instance();
}

class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { UserDefault::resetForTests(dir_.path()); }
    void TearDown() override { UserDefault::resetForTests(""); }

    UserDefault* reopen() { return reopenIn(dir_.path()); }
    std::string storeFile() const { return dir_.file(UserDefault::fileName()); }

    qm_test::TempDir dir_{"qm-store"};
};

std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

}  // namespace

TEST_F(StoreTest, AbsentKeysGiveTheCallersDefault) {
    UserDefault* s = UserDefault::instance();
    EXPECT_TRUE(s->getBoolForKey("missing", true));
    EXPECT_FALSE(s->getBoolForKey("missing", false));
    EXPECT_EQ(s->getIntegerForKey("missing", -7), -7);
    EXPECT_EQ(s->getFloatForKey("missing", 2.5f), 2.5f);
    EXPECT_EQ(s->getDoubleForKey("missing", -1.25), -1.25);
    EXPECT_EQ(s->getStringForKey("missing", "dflt"), "dflt");
    EXPECT_EQ(s->getIntegerForKey("missing"), 0);
}

// Every type round-trips exactly, first from memory (before any flush), then from the file.
TEST_F(StoreTest, TypedValuesAreVisibleAtOnceAndSurviveFlushAndReopen) {
    auto write = [](UserDefault* s) {
        s->setBoolForKey("isbgmusicon", true);
        s->setBoolForKey("issoundon", false);
        s->setIntegerForKey("GameMoney", 2000);
        s->setIntegerForKey("Armed_equipment", -1);
        s->setIntegerForKey("max", std::numeric_limits<int>::max());
        s->setIntegerForKey("min", std::numeric_limits<int>::min());
        s->setFloatForKey("gun_mosun0", 0.1f);
        s->setFloatForKey("tiny", std::numeric_limits<float>::denorm_min());
        s->setDoubleForKey("d", 0.1);
        s->setStringForKey("name", "Quellmarks \xe4\xb8\xad\xe6\x96\x87");
        s->setStringForKey("empty", "");
    };
    auto check = [](UserDefault* s) {
        EXPECT_TRUE(s->getBoolForKey("isbgmusicon", false));
        EXPECT_FALSE(s->getBoolForKey("issoundon", true));
        EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 2000);
        EXPECT_EQ(s->getIntegerForKey("Armed_equipment", 0), -1);
        EXPECT_EQ(s->getIntegerForKey("max", 0), std::numeric_limits<int>::max());
        EXPECT_EQ(s->getIntegerForKey("min", 0), std::numeric_limits<int>::min());
        EXPECT_EQ(s->getFloatForKey("gun_mosun0", 0.0f), 0.1f);
        EXPECT_EQ(s->getFloatForKey("tiny", 1.0f), std::numeric_limits<float>::denorm_min());
        EXPECT_EQ(s->getDoubleForKey("d", 0.0), 0.1);
        EXPECT_EQ(s->getStringForKey("name", "x"), "Quellmarks \xe4\xb8\xad\xe6\x96\x87");
        EXPECT_EQ(s->getStringForKey("empty", "x"), "");
    };
    write(UserDefault::instance());
    {
        SCOPED_TRACE("in memory");
        check(UserDefault::instance());
    }
    UserDefault::instance()->flush();
    {
        SCOPED_TRACE("after reopen");
        check(reopen());
    }
}

TEST_F(StoreTest, OnlyFlushedSetsReachTheFile) {
    UserDefault* s = UserDefault::instance();
    s->setIntegerForKey("GameMoney", 100);
    s->setIntegerForKey("GameLevel_Index", 3);
    s->flush();
    s->setIntegerForKey("GameMoney", 250);  // flushed below
    s->flush();
    s->setIntegerForKey("GameLevel_Index", 4);  // never flushed
    s->setIntegerForKey("abc17", 2);            // never flushed
    EXPECT_EQ(s->getIntegerForKey("GameLevel_Index", 0), 4);

    s = reopen();
    EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 250);
    EXPECT_EQ(s->getIntegerForKey("GameLevel_Index", 0), 3);
    EXPECT_EQ(s->getIntegerForKey("abc17", 1), 1);
}

TEST_F(StoreTest, RewritingUnchangedValuesLeavesNothingToFlush) {
    UserDefault* s = UserDefault::instance();
    s->setIntegerForKey("a", 1);
    s->setFloatForKey("b", 0.5f);
    s->setIntegerForKey("a", 2);
    EXPECT_EQ(s->pendingCount(), 2u);
    s->flush();
    EXPECT_EQ(s->pendingCount(), 0u);
    s->setIntegerForKey("a", 2);
    s->setFloatForKey("b", 0.5f);
    EXPECT_EQ(s->pendingCount(), 0u);
    s->setFloatForKey("b", 0.25f);
    EXPECT_EQ(s->pendingCount(), 1u);
}

// A key read as another type than it was set with converts, or falls back to the default.
TEST_F(StoreTest, GetsConvertBetweenTypes) {
    UserDefault* s = UserDefault::instance();
    s->setIntegerForKey("int", 3);
    s->setDoubleForKey("real", -2.75);
    s->setStringForKey("numeric", "42");
    s->setStringForKey("word", "hello");
    s->setStringForKey("true", "true");
    s->setBoolForKey("flag", true);

    EXPECT_EQ(s->getFloatForKey("int", 0), 3.0f);
    EXPECT_EQ(s->getStringForKey("int", ""), "3");
    EXPECT_TRUE(s->getBoolForKey("int", false));
    EXPECT_EQ(s->getIntegerForKey("real", 0), -2);
    EXPECT_EQ(s->getStringForKey("real", ""), "-2.75");
    EXPECT_EQ(s->getIntegerForKey("numeric", 0), 42);
    EXPECT_EQ(s->getDoubleForKey("numeric", 0), 42.0);
    EXPECT_EQ(s->getIntegerForKey("word", -5), -5);
    EXPECT_EQ(s->getFloatForKey("word", 1.5f), 1.5f);
    EXPECT_TRUE(s->getBoolForKey("word", true));
    EXPECT_TRUE(s->getBoolForKey("true", false));
    EXPECT_EQ(s->getIntegerForKey("flag", 0), 1);
}

TEST(StoreLocation, OverrideThenDataHomeUnderTheProgramsSaveFolderName) {
    struct Case {
        const char* override;
        const char* dataHome;
        const char* home;
        std::string expected;
    };
    const Case cases[] = {
        {"/cli", "/xdg", "/home/u", "/cli"},
        {"", "/xdg", "/home/u", "/xdg/somegame"},
        {"", nullptr, "/home/u", "/home/u/.local/share/somegame"},
        {"", "", "/home/u", "/home/u/.local/share/somegame"},
    };
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        value ? setenv(name, value, 1) : unsetenv(name);
    };
    const char* names[] = {"XDG_DATA_HOME", "HOME"};
    std::optional<std::string> before[2];
    for (int i = 0; i < 2; ++i) {
        before[i] = saved(names[i]);
    }
    const eng::Identity previous = eng::identity();
    eng::Identity identity;
    identity.saveFolder = "somegame";
    eng::setIdentity(identity);
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.dataHome);
        put("HOME", c.home);
        UserDefault::setStorageDirectory(c.override);
        EXPECT_EQ(UserDefault::storageDirectory(), c.expected) << "override '" << c.override << "'";
    }
    eng::setIdentity(previous);
    UserDefault::setStorageDirectory("");
    for (int i = 0; i < 2; ++i) {
        put(names[i], before[i] ? before[i]->c_str() : nullptr);
    }
}

TEST_F(StoreTest, CreatesTheStorageFolderOnFirstUse) {
    std::string nested = dir_.file("a/b/quellmarks");
    UserDefault::resetForTests(nested);
    UserDefault::instance()->setIntegerForKey("GameMoney", 5);
    UserDefault::instance()->flush();
    EXPECT_TRUE(UserDefault::instance()->isPersistent());
    EXPECT_TRUE(fs::exists(nested + "/" + UserDefault::fileName()));
}

// A file the store cannot read is moved aside whole, a fresh store starts, and one line says so.
TEST_F(StoreTest, UnreadableFilesAreKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        void (*damage)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes",
         [](const std::string& path) {
             std::ofstream(path, std::ios::binary) << std::string(5000, '\x5a') << "not a store";
         }},
        {"a damaged page",
         [](const std::string& path) {
             // A real store of several pages, then a page in its middle overwritten.
             UserDefault::resetForTests(fs::path(path).parent_path().string());
             for (int i = 0; i < 400; ++i) {
                 UserDefault::instance()->setStringForKey("key" + std::to_string(i),
                                                          std::string(200, 'v'));
             }
             UserDefault::instance()->flush();
             UserDefault::destroyInstance();  // the last close folds the log into the file
             ASSERT_GT(fs::file_size(path), 4u * 4096);
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             f.seekp(2 * 4096 + 10);
             f << std::string(3000, '\xff');
         }},
        {"a folder in its place",
         [](const std::string& path) { fs::create_directories(path + "/inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::TempDir dir("qm-store-bad");
        std::string path = dir.file(UserDefault::fileName());
        c.damage(path);
        UserDefault::resetForTests(dir.path());
        std::string damagedBytes = fs::is_regular_file(path) ? readAll(path) : "";

        ::testing::internal::CaptureStderr();
        UserDefault* s = UserDefault::instance();
        std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(qm_test::countLines(err), 1) << err;
        EXPECT_NE(err.find(".corrupt-1"), std::string::npos) << err;
        ASSERT_TRUE(fs::exists(path + ".corrupt-1"));
        if (!damagedBytes.empty()) {
            EXPECT_EQ(readAll(path + ".corrupt-1"), damagedBytes);
        }
        EXPECT_TRUE(s->isPersistent());
        EXPECT_EQ(s->getStringForKey("key1", "fresh"), "fresh");

        s->setIntegerForKey("GameMoney", 77);
        s->flush();
        EXPECT_EQ(reopenIn(dir.path())->getIntegerForKey("GameMoney", 0), 77);
    }
}

TEST_F(StoreTest, EachCorruptFileGetsItsOwnName) {
    std::string path = storeFile();
    for (int round = 1; round <= 2; ++round) {
        UserDefault::destroyInstance();
        std::ofstream(path, std::ios::binary) << "round " << round << std::string(4000, '#');
        ::testing::internal::CaptureStderr();
        UserDefault::instance();
        ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(readAll(path + ".corrupt-" + std::to_string(round)).substr(0, 7),
                  "round " + std::to_string(round));
    }
}

TEST_F(StoreTest, AFolderThatCannotBeCreatedGivesAMemoryOnlyStore) {
    std::string blocker = dir_.file("file");
    std::ofstream(blocker) << "x";
    UserDefault::resetForTests(blocker + "/sub");
    ::testing::internal::CaptureStderr();
    UserDefault* s = UserDefault::instance();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_FALSE(s->isPersistent());
    s->setIntegerForKey("GameMoney", 9);
    s->flush();
    EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 9);
}
