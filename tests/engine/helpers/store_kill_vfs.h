#pragma once

// A pass-through SQLite file layer for the store's kill-test child that makes checkpoints
// visible and slow. Writes to the main database file from any thread but the one that installed
// it can only be the checkpoint worker folding the log into the file: before each such page
// write it reports kCheckpointWriting on stdout, after the file's sync it reports
// kCheckpointSynced, and it sleeps between the steps so that a kill lands inside the checkpoint,
// with the file holding some new pages and some old.
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <thread>

namespace qm_test {

// Markers on the child's stdout, beside the (positive) flush numbers.
constexpr std::int64_t kCheckpointWriting = -1;
constexpr std::int64_t kCheckpointSynced = -2;

namespace watch_vfs {

struct File {
    sqlite3_file base;   // first, so SQLite's pointer is ours
    sqlite3_file* real;  // the underlying file, stored right after this struct
    bool mainDb;
};

inline sqlite3_vfs* underlying = nullptr;
inline std::thread::id installer;
constexpr auto kStepPause = std::chrono::microseconds(300);

inline sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

inline bool watched(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->mainDb && std::this_thread::get_id() != installer;
}

inline void report(std::int64_t marker) {
    if (write(STDOUT_FILENO, &marker, sizeof marker) != sizeof marker) {
        _exit(1);
    }
}

inline int close(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
inline int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
}
inline int writePage(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (watched(f)) {
        report(kCheckpointWriting);
        int rc = real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
        std::this_thread::sleep_for(kStepPause);
        return rc;
    }
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
inline int truncate(sqlite3_file* f, sqlite3_int64 size) {
    return real(f)->pMethods->xTruncate(real(f), size);
}
inline int sync(sqlite3_file* f, int flags) {
    int rc = real(f)->pMethods->xSync(real(f), flags);
    if (watched(f)) {
        report(kCheckpointSynced);
    }
    return rc;
}
inline int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
inline int lock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xLock(real(f), level);
}
inline int unlock(sqlite3_file* f, int level) {
    return real(f)->pMethods->xUnlock(real(f), level);
}
inline int checkReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
inline int fileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
inline int sectorSize(sqlite3_file* f) {
    return real(f)->pMethods->xSectorSize(real(f));
}
inline int deviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
inline int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
inline int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
inline void shmBarrier(sqlite3_file* f) {
    real(f)->pMethods->xShmBarrier(real(f));
}
inline int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
inline int fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
inline int unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

inline const sqlite3_io_methods methods = {
    3,
    close,
    read,
    writePage,
    truncate,
    sync,
    fileSize,
    lock,
    unlock,
    checkReservedLock,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    int rc = underlying->xOpen(underlying, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
}

inline sqlite3_vfs vfs;

}  // namespace watch_vfs

// Makes the watching layer the default for every connection the process opens from now on;
// the calling thread is the game's, whose own writes are not watched.
inline bool installCheckpointWatch() {
    using namespace watch_vfs;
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
