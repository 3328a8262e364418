#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <variant>

#include "engine/platform/Identity.h"
#include "engine/resources/UserDefault.h"
#include "engine/testing/EngineReset.h"

#include "helpers/store_child.h"
#include "helpers/store_write_access.h"
#include "support/TempDir.h"
#include "support/TextLines.h"

namespace fs = std::filesystem;
using eng::UserDefault;

namespace {

// Closes the store without flushing and opens the file again, as a new process would.
UserDefault* reopenIn(const std::string& dir) {
    eng::testing::restartEngine(dir);
    return UserDefault::instance();
}

// TearDown runs before dir_ is destroyed, so the engine has already been restarted away from the
// folder by the time the folder object goes.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override { eng::testing::restartEngine(dir_.path()); }
    void TearDown() override { eng::testing::restartEngine(); }

    UserDefault* reopen() { return reopenIn(dir_.path()); }
    std::string storeFile() const { return dir_.file(UserDefault::fileName()); }

    qm_test::TempDir dir_{"qm-store"};
};

// Binary mode keeps the bytes as they are. A path that cannot be opened gives an empty string,
// just as an empty file does, so a caller that must tell them apart checks for existence
// separately.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Every file of a folder with the size and a hash of its bytes: what "left as it was" compares.
std::map<std::string, std::string> folderBytes(const std::string& dir) {
    // Keyed by file name in a sorted map, so two snapshots compare equal whatever order the
    // directory is listed in, and a file that was added, removed or renamed shows up as well as a
    // changed one.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string bytes = readAll(entry.path().string());
        files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, hash " +
                                                  std::to_string(std::hash<std::string>{}(bytes));
    }
    return files;
}

// The shared-memory index beside the log is lock state, rebuilt by every opener: not the save.
std::map<std::string, std::string> withoutIndex(std::map<std::string, std::string> files) {
    // Erasing by key does nothing when the folder has no index file, so this also works on a
    // snapshot taken after a clean close.
    files.erase(std::string(UserDefault::fileName()) + "-shm");
    return files;
}

// The save a returning player has: a few keys of every type, flushed, the store closed.
void writeSave(const std::string& dir) {
    eng::testing::restartEngine(dir);
    UserDefault* s = UserDefault::instance();
    s->setIntegerForKey("GameMoney", 4321);
    s->setFloatForKey("gun_mosun0", 0.75f);
    s->setStringForKey("name", "sniper");
    // The store is still open on return, with the flush possibly only in the log. Callers restart
    // the engine to close it; the read-only test copies the files before doing so.
    s->flush();
}

// The integer another program reads for `key` in the store file open as `db`; -1 when absent.
std::int64_t storedInteger(sqlite3* db, const char* key) {
    sqlite3_stmt* select = nullptr;
    std::int64_t value = -1;
    if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &select, nullptr) ==
        SQLITE_OK) {
        sqlite3_bind_text(select, 1, key, -1, SQLITE_STATIC);
        if (sqlite3_step(select) == SQLITE_ROW) {
            value = sqlite3_column_int64(select, 0);
        }
    }
    sqlite3_finalize(select);
    return value;
}

// Whether another program's lock keeps this process from reading the store file now.
bool lockedAgainstReading(const std::string& file) {
    sqlite3* db = nullptr;
    bool locked = false;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 0);
        const int rc = sqlite3_exec(db, "SELECT count(*) FROM kv", nullptr, nullptr, nullptr);
        locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    }
    sqlite3_close(db);
    return locked;
}

// Each default differs from the saved value, so a key that was not loaded fails here. 0.75 is
// exact in binary, which makes the plain float comparison valid.
void expectSave(const UserDefault* s) {
    EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 4321);
    EXPECT_EQ(s->getFloatForKey("gun_mosun0", 0.0f), 0.75f);
    EXPECT_EQ(s->getStringForKey("name", ""), "sniper");
}

}  // namespace

// The same missing key is asked for with both boolean defaults, so a fixed answer could not pass.
// Without a default argument the integer getter gives 0.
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
        // 0.1 has no exact binary form, so a store that kept too few digits would not give back an
        // equal float. The same value is stored as a double below, where even more digits matter.
        s->setFloatForKey("gun_mosun0", 0.1f);
        // The smallest positive float becomes 0 if it is rounded anywhere on the way.
        s->setFloatForKey("tiny", std::numeric_limits<float>::denorm_min());
        s->setDoubleForKey("d", 0.1);
        s->setStringForKey("name", "Quellmarks \xe4\xb8\xad\xe6\x96\x87");
        // An empty text is a value, not an absent key: the check reads it with the default \"x\"
        // and must still get \"\".
        s->setStringForKey("empty", "");
    };
    // Most defaults here differ from what was written, so a lost key shows as a wrong value. The
    // store is a parameter because the same checks run on the instance before the flush and on the
    // one opened afterwards.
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

    // Memory held level 4 a moment ago. The reopened store gives 3, the flushed value, and abc17
    // gives the default 1 rather than the unflushed 2.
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
    // The count is of keys, not of set calls: three sets touched two keys.
    EXPECT_EQ(s->pendingCount(), 2u);
    s->flush();
    EXPECT_EQ(s->pendingCount(), 0u);
    // A set is compared with the value already held, so writing 2 over 2 adds nothing pending even
    // though the earlier change has been flushed.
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
    // Reals are cut towards zero, so -2.75 reads as -2; rounding down would give -3.
    EXPECT_EQ(s->getIntegerForKey("real", 0), -2);
    EXPECT_EQ(s->getStringForKey("real", ""), "-2.75");
    EXPECT_EQ(s->getIntegerForKey("numeric", 0), 42);
    EXPECT_EQ(s->getDoubleForKey("numeric", 0), 42.0);
    // Text that does not parse as a number gives the caller's default, not 0.
    EXPECT_EQ(s->getIntegerForKey("word", -5), -5);
    EXPECT_EQ(s->getFloatForKey("word", 1.5f), 1.5f);
    EXPECT_TRUE(s->getBoolForKey("word", true));
    // The default is false here, so the text itself has to be understood as true.
    EXPECT_TRUE(s->getBoolForKey("true", false));
    EXPECT_EQ(s->getIntegerForKey("flag", 0), 1);
}

// Reals and numeric texts beyond the integer range read as the nearest end of it, in memory and
// from the file; NaN (which the file keeps as NULL) reads as the default.
TEST_F(StoreTest, OutOfRangeNumbersSaturateWhenReadAsIntegers) {
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* key;
        std::variant<double, const char*> stored;
        int expected;
    };
    // The ends are tested just outside the range: 2147483648.5 is 1.5 above the largest int and
    // -2147483649.5 is 1.5 below the smallest. Converting such a double straight to int is
    // undefined in C++, so the range has to be tested first. The twenty-digit texts do not fit a
    // 64-bit integer either, so parsing them as one would overflow before any clamping.
    const Case cases[] = {
        {"real huge", 1e300, max},
        {"real huge negative", -1e300, min},
        {"real infinite", inf, max},
        {"real infinite negative", -inf, min},
        {"real just past the end", 2147483648.5, max},
        {"real just past the start", -2147483649.5, min},
        {"real in range", -3.99, -3},
        {"real NaN", std::numeric_limits<double>::quiet_NaN(), -7},
        {"text huge", "1e300", max},
        {"text huge negative", "-1e300", min},
        {"text of many digits", "99999999999999999999", max},
        {"text of many digits negative", "-99999999999999999999", min},
        {"text NaN", "nan", -7},
    };
    UserDefault* s = UserDefault::instance();
    for (const Case& c : cases) {
        // The variant's type picks the setter. Texts are stored as texts, so their conversion
        // happens in the getter and not here.
        if (const auto* d = std::get_if<double>(&c.stored)) {
            s->setDoubleForKey(c.key, *d);
        } else {
            s->setStringForKey(c.key, std::get<const char*>(c.stored));
        }
    }
    auto check = [&](const UserDefault* store) {
        for (const Case& c : cases) {
            // The default -7 is expected for the two NaN cases and nowhere else, so a number
            // wrongly treated as unreadable cannot pass.
            EXPECT_EQ(store->getIntegerForKey(c.key, -7), c.expected) << c.key;
        }
    };
    {
        SCOPED_TRACE("in memory");
        check(s);
    }
    s->flush();
    {
        SCOPED_TRACE("after reopen");
        check(reopen());
    }
}

// Another program holding the file locked is not damage: the store waits a bounded time, then
// loads the save (from a private copy when the lock keeps readers out too) and runs without
// saving, saying so once and leaving the file as it was; once the other program lets go,
// saving resumes with what the player did meanwhile, and one line says so.
TEST_F(StoreTest, AStoreLockedByAnotherProgramIsLoadedAndSavedOnceItIsFree) {
    struct Case {
        const char* name;
        const char* lock;
        const char* holdMillis;  // "0": until the test lets it go
        bool persistent;         // the lock was gone within the open's wait
    };
    const Case cases[] = {
        {"exclusive locking mode, a write transaction", "exclusive", "0", false},
        {"exclusive locking mode, a read transaction", "exclusive-read", "0", false},
        {"a write transaction held open", "write", "0", false},
        {"a lock let go within the wait", "exclusive", "200", true},
    };
    const auto waitOutTheRetryInterval = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::TempDir dir("qm-store-locked");
        writeSave(dir.path());
        eng::testing::restartEngine();

        // A lock let go within the wait must still be held as the open begins, or the open would
        // not wait at all: when a slow run finds it gone, the other program starts again.
        std::optional<qm_test::StoreChild> holder;
        std::map<std::string, std::string> before;
        for (int attempt = 0; attempt < 5 && !holder; ++attempt) {
            holder.emplace(std::vector<std::string>{"--hold", dir.path(), c.lock, c.holdMillis});
            ASSERT_TRUE(holder->running());
            ASSERT_TRUE(holder->waitForOutput(10000)) << "the other program never took its lock";
            before = withoutIndex(folderBytes(dir.path()));
            if (std::string(c.holdMillis) != "0" &&
                !lockedAgainstReading(dir.file(UserDefault::fileName()))) {
                holder.reset();
            }
        }
        ASSERT_TRUE(holder) << "the lock was gone before every open began";

        ::testing::internal::CaptureStderr();
        UserDefault* s = reopenIn(dir.path());
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(s->isPersistent(), c.persistent);
        expectSave(s);
        if (c.persistent) {
            EXPECT_EQ(err, "");
            continue;
        }
        EXPECT_EQ(qm_test::countLines(err), 1) << err;
        EXPECT_NE(err.find("locked"), std::string::npos) << err;

        // Playing on changes nothing on disk while the lock holds, retries included.
        s->setIntegerForKey("GameMoney", 1);
        s->flush();
        waitOutTheRetryInterval();
        ::testing::internal::CaptureStderr();
        s->flush();
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(s->pendingCount(), 1u) << "the change waits for the lock to go";
        EXPECT_EQ(withoutIndex(folderBytes(dir.path())), before)
            << "the store wrote to a file it could not lock";

        int status = 0;
        ASSERT_TRUE(holder->killAndReap(status));
        waitOutTheRetryInterval();
        ::testing::internal::CaptureStderr();
        s->flush();
        err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(qm_test::countLines(err), 1) << err;
        EXPECT_NE(err.find("saving resumed"), std::string::npos) << err;
        EXPECT_TRUE(s->isPersistent());
        EXPECT_EQ(s->pendingCount(), 0u);

        UserDefault* again = reopenIn(dir.path());
        EXPECT_TRUE(again->isPersistent());
        EXPECT_EQ(again->getIntegerForKey("GameMoney", 0), 1) << "what was played meanwhile";
        EXPECT_EQ(again->getStringForKey("name", ""), "sniper");
        EXPECT_FALSE(fs::exists(dir.file(std::string(UserDefault::fileName()) + ".corrupt-1")));
        eng::testing::restartEngine();
    }
}

// A save this process may read but not write is loaded; the game runs without saving, says so
// once, and leaves every file as it was. Each fixture first proves that a write there really
// fails, root included.
TEST_F(StoreTest, AReadOnlySaveIsLoadedAndLeftAsItWas) {
    const std::string name = UserDefault::fileName();
    struct Case {
        const char* name;
        bool folderReadOnly;  // else the file is
        bool keepLog;         // the save still in the log, as a killed game leaves it
    };
    const Case cases[] = {
        {"read-only folder, log left by a killed game", true, true},
        {"read-only folder after a clean exit", true, false},
        {"read-only file", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::TempDir dir("qm-store-readonly");
        const std::string folder = dir.file("save");
        fs::create_directories(folder);
        if (c.keepLog) {
            // The files of a running game, copied as a kill would leave them: the flushes
            // are in the log only.
            qm_test::TempDir live("qm-store-live");
            writeSave(live.path());
            // Without anything in the log this case would be no different from the clean exit
            // below.
            ASSERT_GT(fs::file_size(live.file(name + "-wal")), 0u);
            // Copied while the live store is still open, because closing it folds the log into the
            // main file. The empty suffix is the main file itself.
            for (const char* suffix : {"", "-wal", "-shm"}) {
                fs::copy_file(live.file(name + suffix), folder + "/" + name + suffix);
            }
            eng::testing::restartEngine();
        } else {
            writeSave(folder);
            eng::testing::restartEngine();
        }
        const fs::path target = c.folderReadOnly ? fs::path(folder) : fs::path(folder) / name;
        // Kept so that the exact permissions can be put back after the read-only part.
        const fs::perms writable = fs::status(target).permissions();
        fs::permissions(target,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        {
            // Root normally ignores permission bits. The guard covers just this block, so the
            // permissions are restored below after it has ended.
            qm_test::WithoutWriteOverride noOverride;
            // A read-only folder refuses new entries, so that probe creates a file. A read-only
            // file is probed by opening the existing one for writing.
            int probe = c.folderReadOnly
                            ? ::open((folder + "/probe").c_str(), O_CREAT | O_WRONLY, 0644)
                            : ::open(target.c_str(), O_WRONLY);
            ASSERT_EQ(probe, -1) << "the fixture could not make " << target << " refuse writes";
            // Unlike the lock test, the shared-memory index stays in the comparison: here no file
            // at all may change.
            const auto before = folderBytes(folder);

            ::testing::internal::CaptureStderr();
            UserDefault* s = reopenIn(folder);
            std::string err = ::testing::internal::GetCapturedStderr();

            EXPECT_EQ(qm_test::countLines(err), 1) << err;
            EXPECT_NE(err.find("read-only"), std::string::npos) << err;
            EXPECT_FALSE(s->isPersistent());
            expectSave(s);
            s->setIntegerForKey("GameMoney", 1);
            s->flush();
            // The new value lives on in memory although the flush could not save it. After the
            // permissions return, the reopened store must give 4321 again, not 1.
            EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 1);
            eng::testing::restartEngine();
            EXPECT_EQ(folderBytes(folder), before);
        }
        fs::permissions(target, writable);
        // Writable again, the same files open as the same save.
        UserDefault* s = reopenIn(folder);
        EXPECT_TRUE(s->isPersistent());
        expectSave(s);
    }
}

// A flush the file refuses writes nothing, keeps its keys for the next flush, and its one warning
// gives SQLite's reason. Once the cause is gone, the next flush of the same session writes them.
TEST_F(StoreTest, AFailedFlushSaysWhyWritesNothingAndTheNextFlushWritesItAll) {
    enum class Cause { kDiskFull, kRefusedRow, kAnotherWriter };
    struct Case {
        const char* name;
        Cause cause;
        const char* reason;  // part of SQLite's message
    };
    const Case cases[] = {
        {"the file may not grow, as on a full disk", Cause::kDiskFull, "disk I/O error"},
        {"a row the file refuses", Cause::kRefusedRow, "refuses this key"},
        {"another program in the middle of a write", Cause::kAnotherWriter, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qm_test::TempDir dir("qm-store-refused");
        writeSave(dir.path());
        const std::string file = dir.file(UserDefault::fileName());
        if (c.cause == Cause::kRefusedRow) {
            // Another program's trigger on the table fails the write of one key.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db,
                                   "CREATE TRIGGER refuse BEFORE INSERT ON kv WHEN "
                                   "NEW.key = 'refused' BEGIN SELECT RAISE(ABORT, "
                                   "'the file refuses this key'); END;",
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
            sqlite3_close(db);
        }
        UserDefault* s = reopenIn(dir.path());
        // One flush that succeeds, so the log holds frames and the next one appends to it.
        s->setIntegerForKey("GameMoney", 4321);
        s->setStringForKey("unrelated", "y");
        s->flush();
        s->setIntegerForKey("GameMoney", 99);
        s->setFloatForKey("gun_mosun0", 0.25f);
        const char* third = c.cause == Cause::kRefusedRow ? "refused" : "name";
        s->setStringForKey(third, "x");

        // Another program: its write transaction, or later its reads and its trigger's removal.
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        sqlite3_busy_timeout(other, 2000);
        if (c.cause == Cause::kAnotherWriter) {
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // A full disk: no file of this process may grow past the log's present size (which
        // leaves room for the captured warning).
        const std::string log = file + "-wal";
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        auto oldHandler = signal(SIGXFSZ, SIG_IGN);
        if (c.cause == Cause::kDiskFull) {
            rlimit full = saved;
            full.rlim_cur = static_cast<rlim_t>(fs::file_size(log));
            ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
        }
        ::testing::internal::CaptureStderr();
        s->flush();
        std::string err = ::testing::internal::GetCapturedStderr();
        setrlimit(RLIMIT_FSIZE, &saved);
        signal(SIGXFSZ, oldHandler);

        EXPECT_EQ(qm_test::countLines(err), 1) << err;
        EXPECT_NE(err.find(c.reason), std::string::npos) << err;
        EXPECT_EQ(s->pendingCount(), 3u);
        EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 99);
        // The cause goes away: the other program ends its write, or takes its trigger away.
        if (c.cause == Cause::kAnotherWriter) {
            EXPECT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        // Nothing of the failed flush reached the file (read by the other program: this
        // session goes on).
        EXPECT_EQ(storedInteger(other, "GameMoney"), 4321);
        if (c.cause == Cause::kRefusedRow) {
            EXPECT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr),
                      SQLITE_OK)
                << sqlite3_errmsg(other);
        }
        sqlite3_close(other);
        // The same session saves what the failed flush kept.
        ::testing::internal::CaptureStderr();
        s->flush();
        err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err, "") << "the flush after a failed one failed too";
        EXPECT_EQ(s->pendingCount(), 0u);
        UserDefault* reopened = reopenIn(dir.path());
        EXPECT_EQ(reopened->getIntegerForKey("GameMoney", 0), 99);
        EXPECT_EQ(reopened->getFloatForKey("gun_mosun0", 0.0f), 0.25f);
        EXPECT_EQ(reopened->getStringForKey(third, ""), "x");
    }
}

TEST(StoreLocation, TheFolderSetElseTheProgramsSaveFolderName) {
    const eng::Identity previous = eng::identity();
    eng::Identity identity;
    identity.saveFolder = "somegame";
    eng::setIdentity(identity);
    UserDefault::setStorageDirectory("/cli");
    EXPECT_EQ(UserDefault::storageDirectory(), "/cli");
    UserDefault::setStorageDirectory("");
    EXPECT_EQ(UserDefault::storageDirectory(), "somegame");
    eng::setIdentity(previous);
}

TEST_F(StoreTest, CreatesTheStorageFolderOnFirstUse) {
    // None of the three levels exists yet, so creating just the last one would fail.
    std::string nested = dir_.file("a/b/quellmarks");
    eng::testing::restartEngine(nested);
    UserDefault::instance()->setIntegerForKey("GameMoney", 5);
    UserDefault::instance()->flush();
    EXPECT_TRUE(UserDefault::instance()->isPersistent());
    EXPECT_TRUE(fs::exists(nested + "/" + UserDefault::fileName()));
}

// A file the store cannot read is moved aside whole, a fresh store starts, and one line says so.
TEST_F(StoreTest, UnreadableFilesAreKeptAsideAndAFreshStoreStarts) {
    struct Case {
        const char* name;
        // Lambdas that capture nothing convert to this plain function pointer. Each gets the path
        // of the store file, not of its folder.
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
             eng::testing::restartEngine(fs::path(path).parent_path().string());
             // 400 values of 200 bytes are at least 80000 bytes, about twenty pages of 4096, so
             // the file has pages well beyond its header.
             for (int i = 0; i < 400; ++i) {
                 UserDefault::instance()->setStringForKey("key" + std::to_string(i),
                                                          std::string(200, 'v'));
             }
             UserDefault::instance()->flush();
             // The last close folds the log into the file.
             eng::testing::restartEngine(fs::path(path).parent_path().string());
             ASSERT_GT(fs::file_size(path), 4u * 4096);
             std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
             // Offset 8202 lies in the third 4096-byte page, which spans 8192 to 12287, and the
             // 3000 bytes end at 11201, inside that page. The file header stays intact, so
             // checking the header alone would not reveal the damage.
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
        eng::testing::restartEngine(dir.path());
        // Read after the restart and before instance() opens the file, so these are the bytes the
        // store will find. The folder case gives an empty string and skips the byte comparison.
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
        // key1 was in the damaged store, so getting the default shows that the new store starts
        // empty rather than with salvaged rows.
        EXPECT_EQ(s->getStringForKey("key1", "fresh"), "fresh");

        s->setIntegerForKey("GameMoney", 77);
        s->flush();
        EXPECT_EQ(reopenIn(dir.path())->getIntegerForKey("GameMoney", 0), 77);
    }
}

TEST_F(StoreTest, EachCorruptFileGetsItsOwnName) {
    std::string path = storeFile();
    for (int round = 1; round <= 2; ++round) {
        // Closes the fresh store of the previous round before its file is overwritten, so that
        // closing it cannot write over the new garbage.
        eng::testing::restartEngine(dir_.path());
        std::ofstream(path, std::ios::binary) << "round " << round << std::string(4000, '#');
        ::testing::internal::CaptureStderr();
        // Called only for its effect: opening the file finds the damage and moves it aside.
        UserDefault::instance();
        ::testing::internal::GetCapturedStderr();
        // \"round 1\" is seven characters long. In the second round .corrupt-1 is taken, so the
        // file has to land in .corrupt-2.
        EXPECT_EQ(readAll(path + ".corrupt-" + std::to_string(round)).substr(0, 7),
                  "round " + std::to_string(round));
    }
}

TEST_F(StoreTest, AFolderThatCannotBeCreatedGivesAMemoryOnlyStore) {
    // A regular file used as a parent folder makes creation fail for every user, root included,
    // which permission bits would not.
    std::string blocker = dir_.file("file");
    std::ofstream(blocker) << "x";
    eng::testing::restartEngine(blocker + "/sub");
    ::testing::internal::CaptureStderr();
    UserDefault* s = UserDefault::instance();
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(qm_test::countLines(err), 1) << err;
    EXPECT_FALSE(s->isPersistent());
    s->setIntegerForKey("GameMoney", 9);
    s->flush();
    // The flush has nowhere to write, yet the value must stay readable for the rest of the run.
    EXPECT_EQ(s->getIntegerForKey("GameMoney", 0), 9);
}
