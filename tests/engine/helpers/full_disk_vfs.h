#pragma once

// A pass-through SQLite file layer that plays a nearly full disk: it keeps a count of the free
// bytes, a write that grows a file takes its growth from them and fails with SQLite's full-disk
// error when they run out, and truncating or deleting a file gives its bytes back. Writes
// inside a file's present size always succeed, as on a real disk. Installed as the default for
// every connection the process opens while the object lives.
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <mutex>

#include "pass_through_vfs.h"

namespace qm_test {

namespace full_disk_vfs {

inline sqlite3_vfs* underlying = nullptr;
inline sqlite3_vfs vfs;
inline std::mutex mutex;
inline std::int64_t freeBytes = -1;  // -1: no limit
inline std::int64_t refused = 0;     // writes refused for want of room

using pass_through_vfs::File;
using pass_through_vfs::real;

inline sqlite3_int64 sizeOf(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    real(f)->pMethods->xFileSize(real(f), &size);
    return size;
}

inline int write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    {
        std::lock_guard lock(mutex);
        const sqlite3_int64 growth = offset + amount - sizeOf(f);
        if (growth > 0 && freeBytes >= 0) {
            if (growth > freeBytes) {
                ++refused;
                return SQLITE_FULL;
            }
            freeBytes -= growth;
        }
    }
    return real(f)->pMethods->xWrite(real(f), buffer, amount, offset);
}
inline int truncate(sqlite3_file* f, sqlite3_int64 size) {
    std::lock_guard lock(mutex);
    const sqlite3_int64 before = sizeOf(f);
    const int rc = real(f)->pMethods->xTruncate(real(f), size);
    if (rc == SQLITE_OK && freeBytes >= 0 && size < before) {
        freeBytes += before - size;
    }
    return rc;
}
inline int open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    return pass_through_vfs::open(
        underlying, &pass_through_vfs::methods<write, truncate, pass_through_vfs::sync>, name, f,
        flags, outFlags);
}

inline int remove(sqlite3_vfs*, const char* name, int syncDir) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(name, ec);
    const int rc = underlying->xDelete(underlying, name, syncDir);
    std::lock_guard lock(mutex);
    if (rc == SQLITE_OK && !ec && freeBytes >= 0) {
        freeBytes += static_cast<std::int64_t>(size);
    }
    return rc;
}

}  // namespace full_disk_vfs

class FullDiskVfs {
public:
    FullDiskVfs() {
        using namespace full_disk_vfs;
        underlying = sqlite3_vfs_find(nullptr);
        if (underlying == nullptr) {
            return;
        }
        vfs = *underlying;
        vfs.zName = "qm-full-disk";
        vfs.szOsFile = static_cast<int>(sizeof(File)) + underlying->szOsFile;
        vfs.xOpen = open;
        vfs.xDelete = remove;
        installed_ = sqlite3_vfs_register(&vfs, 1) == SQLITE_OK;
    }
    ~FullDiskVfs() {
        if (installed_) {
            sqlite3_vfs_unregister(&full_disk_vfs::vfs);
            sqlite3_vfs_register(full_disk_vfs::underlying, 1);
        }
        setFree(-1);
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    bool installed() const { return installed_; }
    // The bytes files may still grow by; -1 for no limit.
    void setFree(std::int64_t bytes) {
        std::lock_guard lock(full_disk_vfs::mutex);
        full_disk_vfs::freeBytes = bytes;
        full_disk_vfs::refused = 0;
    }
    std::int64_t refusedWrites() const {
        std::lock_guard lock(full_disk_vfs::mutex);
        return full_disk_vfs::refused;
    }

private:
    bool installed_ = false;
};

}  // namespace qm_test
