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

namespace qm_test {

namespace full_disk_vfs {

struct File {
    sqlite3_file base;   // first, so SQLite's pointer is ours
    sqlite3_file* real;  // the underlying file, stored right after this struct
};

inline sqlite3_vfs* underlying = nullptr;
inline sqlite3_vfs vfs;
inline std::mutex mutex;
inline std::int64_t freeBytes = -1;  // -1: no limit
inline std::int64_t refused = 0;     // writes refused for want of room

inline sqlite3_file* real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

inline sqlite3_int64 sizeOf(sqlite3_file* f) {
    sqlite3_int64 size = 0;
    real(f)->pMethods->xFileSize(real(f), &size);
    return size;
}

inline int close(sqlite3_file* f) {
    return real(f)->pMethods->xClose(real(f));
}
inline int read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buffer, amount, offset);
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
inline int sync(sqlite3_file* f, int flags) {
    return real(f)->pMethods->xSync(real(f), flags);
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
    write,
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
    int rc = underlying->xOpen(underlying, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &methods : nullptr;
    return rc;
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
