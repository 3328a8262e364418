#pragma once

// A pass-through SQLite file layer for the store's kill-test child that makes checkpoints
// visible and can stop one half done. Writes to the main database file from any thread but the
// one that installed it can only be the checkpoint worker folding the log into the file: before
// each such page write it reports kCheckpointWriting on stdout, after the file's sync it reports
// kCheckpointSynced. Given a page number, the worker stops for good right after writing that
// page of the process's checkpoints and reports kCheckpointStopped: a kill then lands inside the
// checkpoint for certain, with the file holding some new pages and some old.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

#include "pass_through_vfs.h"

namespace qm_test {

// Markers on the child's stdout, beside the (positive) flush numbers.
constexpr std::int64_t kCheckpointWriting = -1;
constexpr std::int64_t kCheckpointSynced = -2;
constexpr std::int64_t kCheckpointStopped = -3;

namespace watch_vfs {

inline sqlite3_vfs* underlying = nullptr;
inline std::thread::id installer;
inline int stopAfterPage = 0;  // 0: never stop
inline int pagesWritten = 0;   // by the checkpoint worker, the one thread that writes them

using pass_through_vfs::File;
using pass_through_vfs::real;

inline bool watched(sqlite3_file* f) {
    return pass_through_vfs::isMainDb(f) && std::this_thread::get_id() != installer;
}

inline void report(std::int64_t marker) {
    if (write(STDOUT_FILENO, &marker, sizeof marker) != sizeof marker) {
        _exit(1);
    }
}

inline int writePage(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (watched(f)) {
        report(kCheckpointWriting);
        int rc = real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
        if (++pagesWritten == stopAfterPage) {
            report(kCheckpointStopped);
            for (;;) {
                pause();  // until the kill
            }
        }
        return rc;
    }
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
inline int sync(sqlite3_file* f, int flags) {
    int rc = real(f)->pMethods->xSync(real(f), flags);
    if (watched(f)) {
        report(kCheckpointSynced);
    }
    return rc;
}
inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    return pass_through_vfs::open(
        underlying, &pass_through_vfs::methods<writePage, pass_through_vfs::truncate, sync>, name,
        f, flags, outFlags);
}

inline sqlite3_vfs vfs;

}  // namespace watch_vfs

// Makes the watching layer the default for every connection the process opens from now on;
// the calling thread is the game's, whose own writes are not watched. With `stopAfter` > 0 the
// checkpoint worker stops after writing that many pages.
inline bool installCheckpointWatch(int stopAfter = 0) {
    using namespace watch_vfs;
    stopAfterPage = stopAfter;
    underlying = sqlite3_vfs_find(nullptr);
    if (!underlying) {
        return false;
    }
    installer = std::this_thread::get_id();
    vfs = *underlying;
    vfs.zName = "qm-checkpoint-watch";
    vfs.szOsFile = static_cast<int>(sizeof(File)) + underlying->szOsFile;
    vfs.xOpen = open;
    return sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
}

}  // namespace qm_test
