// Child program of the store's tests, as another process working on the same store file.
//
//   store_kill_child <folder> [page]
//     Sets every key to the number of the flush it belongs to and flushes, forever, reporting
//     each completed flush on stdout as one binary int64, and each checkpoint step as a negative
//     marker (store_kill_vfs.h); with a page number the checkpoints stop for good after writing
//     that many pages. The kill test kills it at chosen moments and checks that the store always
//     holds one whole flush.
//   store_kill_child --hold <folder> exclusive|exclusive-read|write <milliseconds>
//     Holds a lock on the store file as another program would: "exclusive" keeps every other
//     process from reading it with a write transaction, "exclusive-read" with a read
//     transaction, "write" keeps a write transaction open. Writes one byte on stdout
//     once the lock is held, lets go after the given time (0: holds it until killed).
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "engine/resources/UserDefault.h"

#include "engine/runtime/Engine.h"
#include "store_kill_keys.h"
#include "store_kill_vfs.h"

namespace {

int flushForever(const char* folder, int stopAfterPage) {
    if (!qm_test::installCheckpointWatch(stopAfterPage)) {
        std::fprintf(stderr, "cannot install the checkpoint watch\n");
        return 2;
    }
    eng::EngineDesc desc;
    desc.saveFolder = folder;
    eng::Engine::start(desc);
    eng::UserDefault* store = eng::UserDefault::instance();
    const auto& keys = qm_test::killTestKeys();
    std::int64_t flush = store->getIntegerForKey(keys[0], 0);
    for (;;) {
        ++flush;
        qm_test::writeFlushNumber(*store, static_cast<int>(flush));
        store->flush();
        if (write(STDOUT_FILENO, &flush, sizeof flush) != sizeof flush) {
            return 1;
        }
    }
}

int holdLock(const std::string& folder, const std::string& how, int millis) {
    const std::string path = folder + "/" + eng::UserDefault::fileName();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return 2;
    }
    const char* sql = how == "exclusive"        ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;"
                      : how == "exclusive-read" ? "PRAGMA locking_mode=EXCLUSIVE; BEGIN;"
                                                  " SELECT count(*) FROM kv;"
                                                : "BEGIN IMMEDIATE;";
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        std::fprintf(stderr, "cannot lock %s: %s\n", path.c_str(), sqlite3_errmsg(db));
        return 2;
    }
    const char held = 'L';
    if (write(STDOUT_FILENO, &held, 1) != 1) {
        return 1;
    }
    if (millis == 0) {
        for (;;) {
            pause();
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(millis));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if ((argc == 2 || argc == 3) && std::string(argv[1]) != "--hold") {
        return flushForever(argv[1], argc == 3 ? std::atoi(argv[2]) : 0);
    }
    if (argc == 5 && std::string(argv[1]) == "--hold") {
        return holdLock(argv[2], argv[3], std::atoi(argv[4]));
    }
    std::fprintf(stderr, "usage: %s <store folder> | --hold <store folder> exclusive|write <ms>\n",
                 argv[0]);
    return 2;
}
