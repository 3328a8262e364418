// The store on a nearly full disk, played by a file layer of ours that counts free bytes, and
// with something that is not a file where its log or index belongs.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/resources/UserDefault.h"
#include "engine/testing/EngineReset.h"
#include "helpers/full_disk_vfs.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace fs = std::filesystem;
using eng::UserDefault;

namespace {

constexpr std::int64_t kPage = 4096;

// A returning player's save, folded into the file by the close.
void writeSave(const std::string& dir) {
    eng::testing::restartEngine(dir);
    UserDefault* s = UserDefault::instance();
    s->setIntegerForKey("GameMoney", 4321);
    s->setStringForKey("name", "sniper");
    s->flush();
    eng::testing::restartEngine();
}

// The log grows by a page a flush while the file itself has room: with three pages free, a
// long session keeps saving, because a write that finds the disk full folds the log back and
// tries again. Nothing is lost and nothing is said.
TEST(StoreDisk, ANearlyFullDiskKeepsSavingByFoldingTheLog) {
    qm_test::TempDir dir("qm-store-full");
    writeSave(dir.path());
    qm_test::FullDiskVfs disk;
    ASSERT_TRUE(disk.installed());
    disk.setFree(3 * kPage);

    ::testing::internal::CaptureStderr();
    eng::testing::restartEngine(dir.path());
    UserDefault* s = UserDefault::instance();
    ASSERT_TRUE(s->isPersistent());
    for (int flush = 1; flush <= 300; ++flush) {
        s->setIntegerForKey("GameMoney", 4321 + flush);
        s->setIntegerForKey("flush", flush);
        s->flush();
        ASSERT_EQ(s->pendingCount(), 0u) << "flush " << flush << " did not reach the file";
    }
    eng::testing::restartEngine();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "");
    EXPECT_GT(disk.refusedWrites(), 0) << "the disk never ran full: the case was not played";

    eng::testing::restartEngine(dir.path());
    EXPECT_EQ(UserDefault::instance()->getIntegerForKey("flush", 0), 300);
    EXPECT_EQ(UserDefault::instance()->getIntegerForKey("GameMoney", 0), 4321 + 300);
    EXPECT_EQ(UserDefault::instance()->getStringForKey("name", ""), "sniper");
    eng::testing::restartEngine();
}

// With no room at all the message names the full disk, the keys wait, and once room is made
// they are saved: nothing the player did is lost.
TEST(StoreDisk, AFullDiskIsNamedAndTheKeysWaitForRoom) {
    qm_test::TempDir dir("qm-store-full");
    writeSave(dir.path());
    qm_test::FullDiskVfs disk;
    ASSERT_TRUE(disk.installed());
    disk.setFree(0);

    eng::testing::restartEngine(dir.path());
    UserDefault* s = UserDefault::instance();
    s->setIntegerForKey("GameMoney", 99);
    ::testing::internal::CaptureStderr();
    s->flush();
    s->flush();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    EXPECT_EQ(s->pendingCount(), 1u);
    EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 99);

    disk.setFree(-1);
    s->flush();
    EXPECT_EQ(s->pendingCount(), 0u);
    eng::testing::restartEngine(dir.path());
    EXPECT_EQ(UserDefault::instance()->getIntegerForKey("GameMoney", 0), 99);
    EXPECT_EQ(UserDefault::instance()->getStringForKey("name", ""), "sniper");

    // No store yet and no room to make one: said in one line naming the full disk.
    qm_test::TempDir empty("qm-store-full");
    disk.setFree(0);
    ::testing::internal::CaptureStderr();
    eng::testing::restartEngine(empty.path());
    EXPECT_FALSE(UserDefault::instance()->isPersistent());
    err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_NE(err.find("the disk is full"), std::string::npos) << err;
    eng::testing::restartEngine();
}

// A folder or a device where the store's log or index belongs holds no save: it is set aside
// with one line, the store loads and saving goes on.
TEST(StoreDisk, ABadFileBesideTheStoreIsSetAsideAndTheSaveLoads) {
    struct Case {
        const char* name;
        const char* suffix;
        bool device;
    };
    const Case cases[] = {
        {"a folder as the log", "-wal", false},
        {"a folder as the index", "-shm", false},
        {"a device as the log", "-wal", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::TempDir dir("qm-store-beside");
        writeSave(dir.path());
        const std::string bad = dir.file(std::string(UserDefault::fileName()) + c.suffix);
        if (c.device) {
            // The null device's numbers: a character device anyone may make a node of as root.
            if (mknod(bad.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
                GTEST_SKIP() << "cannot make a device node here";
            }
        } else {
            fs::create_directories(bad + "/inside");
        }

        ::testing::internal::CaptureStderr();
        eng::testing::restartEngine(dir.path());
        UserDefault* s = UserDefault::instance();
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(qm_test::countLines(err), 1) << err;
        EXPECT_NE(err.find(bad), std::string::npos) << err;
        EXPECT_TRUE(fs::exists(fs::symlink_status(bad + ".aside-1"))) << "set aside, not deleted";
        EXPECT_TRUE(s->isPersistent());
        EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 4321);
        s->setIntegerForKey("GameMoney", 5);
        s->flush();
        EXPECT_EQ(s->pendingCount(), 0u);
        eng::testing::restartEngine(dir.path());
        EXPECT_EQ(UserDefault::instance()->getIntegerForKey("GameMoney", 0), 5);
        eng::testing::restartEngine();
    }
}

}  // namespace
