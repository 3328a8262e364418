#include "engine/resources/UserDefaultCheckpointer.h"

#include <sqlite3.h>

#include <system_error>

namespace eng {

std::unique_ptr<UserDefaultCheckpointer> UserDefaultCheckpointer::start(const std::string& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    std::unique_ptr<UserDefaultCheckpointer> checkpointer(new UserDefaultCheckpointer(db));
    try {
        checkpointer->thread_ = std::thread([raw = checkpointer.get()] { raw->run(); });
    } catch (const std::system_error&) {
        return nullptr;
    }
    return checkpointer;
}

UserDefaultCheckpointer::~UserDefaultCheckpointer() {
    if (thread_.joinable()) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    sqlite3_close(db_);
}

void UserDefaultCheckpointer::request() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (requested_) {
            return;
        }
        requested_ = true;
    }
    wake_.notify_one();
}

void UserDefaultCheckpointer::catchUp() {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t wanted = started_ + 1;
    requested_ = true;
    wake_.notify_one();
    finished_.wait(lock, [&] { return done_ >= wanted || stopping_; });
}

void UserDefaultCheckpointer::run() {
    // A first read opens the log and its index on this connection.
    sqlite3_exec(db_, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return requested_ || stopping_; });
        if (stopping_) {
            break;
        }
        requested_ = false;
        const std::uint64_t number = ++started_;
        lock.unlock();
        // Passive: copies what no reader still needs and never takes the write lock, so the
        // game's flushes go on appending meanwhile. Once the whole log is in the file, the
        // game's next write starts the log again from its beginning.
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        lock.lock();
        done_ = number;
        finished_.notify_all();
    }
}

}  // namespace eng
