#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

namespace eng {

// Folds the store's write-ahead log back into the file on a thread of its own, through a
// connection of its own. A checkpoint syncs the log and the file, which takes milliseconds;
// here it never runs inside a frame. The thread knows nothing of the store's values: it only
// checkpoints the file. Private to the SQLite store (UserDefaultSqlite.h).
class UserDefaultCheckpointer {
public:
    // Opens the worker connection to the store file at path and starts the thread; null when
    // either fails (the store then checkpoints on its own connection).
    static std::unique_ptr<UserDefaultCheckpointer> start(const std::string& path);
    // Stops the thread (after any checkpoint it is running) and joins it.
    ~UserDefaultCheckpointer();
    UserDefaultCheckpointer(const UserDefaultCheckpointer&) = delete;
    UserDefaultCheckpointer& operator=(const UserDefaultCheckpointer&) = delete;

    // Asks for a checkpoint and returns at once.
    void request();
    // Asks for a checkpoint and waits until one that started after this call has finished:
    // for a log that outgrew its bound because writes came faster than checkpoints.
    void catchUp();

private:
    explicit UserDefaultCheckpointer(sqlite3* db) : db_(db) {}
    void run();

    sqlite3* db_ = nullptr;
    std::mutex mutex_;
    std::condition_variable wake_;      // the thread waits here for a request
    std::condition_variable finished_;  // catchUp waits here for a checkpoint to end
    bool requested_ = false;
    bool stopping_ = false;
    std::uint64_t started_ = 0;  // checkpoints begun
    std::uint64_t done_ = 0;     // the last checkpoint finished
    std::thread thread_;
};

}  // namespace eng
