#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/resources/UserDefaultStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

class UserDefaultCheckpointer;

// The SQLite file behind UserDefault on the desktop: one table of key/value rows, WAL journal,
// statements prepared once. Checkpoints run on a worker connection (UserDefaultCheckpointer), so a
// write is one append to the log and never waits for the syncs of folding it into the file. Private
// to UserDefault.
class SqliteStore : public UserDefaultStore {
public:
    // Opens the store file at path and reads every row into rows. Only a file SQLite finds not to
    // be a database, or corrupt, is moved aside to "<path>.corrupt-<n>" and a fresh file started.
    // Returns null, with one line on stderr, when the file cannot be written: locked by another
    // program past a bounded wait, or read-only. rows then holds what could still be read (all
    // of a read-only or write-locked file, nothing of one locked against reading); the file is
    // left as it was.
    // `retry` is set when the file may become writable later in the session: another program
    // holds it locked, or the disk is full; reopen() tries again then.
    static std::unique_ptr<UserDefaultStore> open(const std::string& path, std::vector<Row>& rows,
                                                  bool* retry);
    // One try, without waiting, at opening for writing a file open() could not write; null
    // while it still cannot be.
    static std::unique_ptr<UserDefaultStore> reopen(const std::string& path);

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    // Writes the rows in one transaction; false (and nothing written) on failure. A write that
    // finds the disk full folds the log back into the file, which frees the log's room, and
    // tries once more.
    // SQLite's reason for a failed write, taken before the rollback, is in lastError().
    bool write(const std::vector<std::pair<const std::string*, const Value*>>& rows) override;

private:
    // One try at opening a file: the store on success, else SQLite's result code and reason.
    struct Attempt {
        std::unique_ptr<SqliteStore> store;
        int code = 0;
        std::string why;
        bool loaded = false;  // every row was read, even if the file cannot then be written
        bool full = false;    // what failed found the disk full
    };

    explicit SqliteStore(sqlite3* db);
    // Opens path and reads its rows; forWriting also claims the write lock once and prepares
    // the statements and the checkpoints.
    static Attempt attempt(const std::string& path, std::vector<Row>& rows, bool forWriting,
                           int waitMillis);
    // Files that cannot be the store's log or index (a folder, a device) are moved aside.
    static void clearCompanions(const std::string& path);
    // SQLite's reason, or the full disk it comes from when that is the cause.
    static std::string reason(sqlite3* db);
    bool writeOnce(const std::vector<std::pair<const std::string*, const Value*>>& rows);
    // Folds the whole log into the file and empties it, waiting a bounded time for the worker.
    void foldLog();
    // Reads what it can of a file this process may not write, and says so in one line.
    static void loadWithoutSaving(const std::string& path, const std::string& why,
                                  std::vector<Row>& rows);
    // Keeps a damaged file aside under a new name and starts a fresh one, saying so in one line.
    static std::unique_ptr<UserDefaultStore> startAfresh(const std::string& path,
                                                         const std::string& why,
                                                         std::vector<Row>& rows);
    // Reads the rows from a private copy of a file this process may not write, so SQLite can
    // replay its log without creating files beside it.
    static Attempt readCopy(const std::string& path, std::vector<Row>& rows);
    int read(std::vector<Row>& rows, std::string& why);
    int prepareWrites(const std::string& path, std::string& why);
    static int onCommit(void* context, sqlite3* db, const char* name, int walPages);
    // Steps a statement that returns no rows; on failure keeps SQLite's reason in lastError_.
    bool step(sqlite3_stmt* statement);
    void rollBack();

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    std::unique_ptr<UserDefaultCheckpointer> checkpointer_;
    int walPages_ = 0;       // frames in the log after our last commit
    bool lastFull_ = false;  // the last failed step found the disk full
};

}  // namespace eng
