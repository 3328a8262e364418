#include "engine/resources/UserDefaultSqlite.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/resources/UserDefaultCheckpointer.h"

namespace eng {

namespace fs = std::filesystem;

namespace {

const char* const kSetup =
    // WAL makes a commit one append to the log: a process killed mid-write leaves a log tail
    // without a commit frame, which the next open ignores. NORMAL syncs only at checkpoints, so
    // a commit costs no fsync; the OS still holds every completed write when the process dies.
    "PRAGMA synchronous=NORMAL;"
    // Above the size the log reaches between checkpoints, so restarting the log never truncates
    // it inside a flush; only a log that grew past it (a reader held it) is cut back.
    "PRAGMA journal_size_limit=16777216;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

const char* const kNoSave = "values will not be saved";

// How long opening waits for another program to let go of the file.
constexpr int kOpenWaitMillis = 1000;
// Log frames (about one per flush of the game's save) after which the worker checkpoints.
constexpr int kCheckpointPages = 1000;
// A log this long means flushes outran the worker; the next flush waits for it to catch up, so
// the log restarts instead of growing without end.
constexpr int kCatchUpPages = 3000;

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Only these say the bytes are not a store; anything else (locked, read-only, no space, I/O)
// leaves the file where it is.
bool isCorrupt(int code) {
    return (code & 0xff) == SQLITE_NOTADB || (code & 0xff) == SQLITE_CORRUPT;
}

bool isBusy(int code) {
    return (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED;
}

// SQLite reports a full disk as such when a write finds it, but growing the index or the log
// at open shows only as an I/O error: the system's error tells.
bool isFull(int code, sqlite3* db) {
    const int error = db != nullptr ? sqlite3_system_errno(db) : 0;
    return (code & 0xff) == SQLITE_FULL || error == ENOSPC || error == EDQUOT;
}

constexpr const char* kFullDisk = "the disk is full";

std::string folderOf(const std::string& path) {
    std::string folder = fs::path(path).parent_path().string();
    return folder.empty() ? "." : folder;
}

bool mayWrite(const std::string& path) {
    // The effective identity and capabilities, which are what the writes themselves get checked
    // against (plain access() lets a root user pass whatever the file's modes say).
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// Why this process may not write the store, or empty when it may. Also says so for a read-only
// file system.
std::string writeRefusal(const std::string& path, bool exists) {
    if (!mayWrite(folderOf(path))) {
        return std::string("cannot write in its folder: ") + std::strerror(errno);
    }
    if (exists && !mayWrite(path)) {
        return std::string("cannot write the file: ") + std::strerror(errno);
    }
    return {};
}

// Moves the store file and its journal files aside under the first free "<path>.corrupt-<n>".
std::string moveAside(const std::string& path) {
    for (int n = 1; n < 10000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (fileExists(aside)) {
            continue;
        }
        std::error_code ec;
        fs::rename(path, aside, ec);
        if (ec) {
            return {};
        }
        for (const char* suffix : {"-wal", "-shm"}) {
            if (fileExists(path + suffix)) {
                fs::rename(path + suffix, aside + suffix, ec);
                if (ec) {
                    fs::remove(path + suffix, ec);
                }
            }
        }
        return aside;
    }
    return {};
}

sqlite3_stmt* prepareStatement(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        return nullptr;
    }
    return statement;
}

// Runs a one-row statement and gives its first column as text; SQLite's code on failure.
int stepText(sqlite3* db, const char* sql, std::string& text) {
    sqlite3_stmt* statement = prepareStatement(db, sql);
    if (!statement) {
        return sqlite3_extended_errcode(db);
    }
    int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* column = sqlite3_column_text(statement, 0);
        text = column ? reinterpret_cast<const char*>(column) : "";
    }
    sqlite3_finalize(statement);
    return rc == SQLITE_ROW ? SQLITE_OK : sqlite3_extended_errcode(db);
}

}  // namespace

std::unique_ptr<UserDefaultStore> SqliteStore::open(const std::string& path, std::vector<Row>& rows,
                                                    bool* retry) {
    rows.clear();
    if (retry != nullptr) {
        *retry = false;
    }
    clearCompanions(path);
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    const bool exists = fs::exists(status);
    if (exists && !fs::is_regular_file(status)) {
        // A folder or device where the store should be can never be read as one.
        return startAfresh(path, "not a regular file", rows);
    }
    if (std::string refusal = writeRefusal(path, exists); !refusal.empty()) {
        if (exists) {
            loadWithoutSaving(path, refusal, rows);
        } else {
            std::fprintf(stderr, "UserDefault: cannot create the store %s (%s); %s\n", path.c_str(),
                         refusal.c_str(), kNoSave);
        }
        return nullptr;
    }
    Attempt first = attempt(path, rows, true, kOpenWaitMillis);
    if (first.store) {
        return std::move(first.store);
    }
    if (isCorrupt(first.code)) {
        return startAfresh(path, first.why, rows);
    }
    if (isBusy(first.code) || (exists && first.full)) {
        // Neither lasts: saving resumes when the other program lets go or room is made.
        if (retry != nullptr) {
            *retry = true;
        }
        const char* loaded = "loaded it";
        if (!first.loaded) {
            // A program holding the file locked keeps even readers out; a private copy of the
            // file and its log holds the same save.
            Attempt copy = readCopy(path, rows);
            loaded = copy.loaded ? "loaded a copy of it" : "started from defaults";
            if (!copy.loaded) {
                rows.clear();
            }
        }
        std::fprintf(stderr, "UserDefault: the store %s %s (%s); %s, and %s until it can be\n",
                     path.c_str(),
                     first.full ? "cannot be written" : "is locked by another program",
                     first.why.c_str(), loaded, kNoSave);
        return nullptr;
    }
    // Neither damaged nor locked (no permission, no space, an I/O error): the file may still be
    // readable.
    if (exists) {
        loadWithoutSaving(path, first.why, rows);
    } else {
        rows.clear();
        std::fprintf(stderr, "UserDefault: cannot create the store %s (%s); %s\n", path.c_str(),
                     first.why.c_str(), kNoSave);
    }
    return nullptr;
}

void SqliteStore::loadWithoutSaving(const std::string& path, const std::string& why,
                                    std::vector<Row>& rows) {
    Attempt copy = readCopy(path, rows);
    if (copy.loaded) {
        std::fprintf(stderr,
                     "UserDefault: the store %s is read-only here (%s); loaded it, but %s\n",
                     path.c_str(), why.c_str(), kNoSave);
    } else {
        rows.clear();
        std::fprintf(stderr, "UserDefault: cannot read the store %s (%s; %s); %s\n", path.c_str(),
                     why.c_str(), copy.why.c_str(), kNoSave);
    }
}

std::unique_ptr<UserDefaultStore> SqliteStore::startAfresh(const std::string& path,
                                                           const std::string& why,
                                                           std::vector<Row>& rows) {
    rows.clear();
    std::string aside = moveAside(path);
    if (aside.empty()) {
        std::fprintf(stderr,
                     "UserDefault: cannot read the store %s (%s) and cannot move it aside; %s\n",
                     path.c_str(), why.c_str(), kNoSave);
        return nullptr;
    }
    Attempt fresh = attempt(path, rows, true, kOpenWaitMillis);
    if (fresh.store) {
        std::fprintf(stderr,
                     "UserDefault: cannot read the store %s (%s); kept it as %s and started a "
                     "fresh store\n",
                     path.c_str(), why.c_str(), aside.c_str());
        return std::move(fresh.store);
    }
    rows.clear();
    std::fprintf(stderr,
                 "UserDefault: cannot read the store %s (%s); kept it as %s, and a fresh store "
                 "cannot be created either (%s); %s\n",
                 path.c_str(), why.c_str(), aside.c_str(), fresh.why.c_str(), kNoSave);
    return nullptr;
}

std::unique_ptr<UserDefaultStore> SqliteStore::reopen(const std::string& path) {
    std::vector<Row> rows;
    Attempt again = attempt(path, rows, true, 0);
    return std::move(again.store);
}

void SqliteStore::clearCompanions(const std::string& path) {
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string companion = path + suffix;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(companion, ec);
        if (!fs::exists(status) || fs::is_regular_file(status)) {
            continue;
        }
        // SQLite would fail on it and the save would look unreadable; it holds no save.
        for (int n = 1; n < 10000; ++n) {
            const std::string aside = companion + ".aside-" + std::to_string(n);
            if (fileExists(aside)) {
                continue;
            }
            fs::rename(companion, aside, ec);
            if (ec) {
                std::fprintf(stderr, "UserDefault: %s is not a file and cannot be moved (%s)\n",
                             companion.c_str(), ec.message().c_str());
            } else {
                std::fprintf(stderr, "UserDefault: %s was not a file; moved it to %s\n",
                             companion.c_str(), aside.c_str());
            }
            break;
        }
    }
}

std::string SqliteStore::reason(sqlite3* db) {
    return isFull(sqlite3_extended_errcode(db), db) ? kFullDisk : sqlite3_errmsg(db);
}

SqliteStore::Attempt SqliteStore::attempt(const std::string& path, std::vector<Row>& rows,
                                          bool forWriting, int waitMillis) {
    Attempt result;
    rows.clear();
    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        result.code = db ? sqlite3_extended_errcode(db) : rc;
        result.full = isFull(result.code, db);
        result.why = db ? reason(db) : sqlite3_errstr(rc);
        sqlite3_close(db);
        return result;
    }
    std::unique_ptr<SqliteStore> store(new SqliteStore(db));
    sqlite3_busy_timeout(db, waitMillis);
    result.code = store->read(rows, result.why);
    if (result.code != SQLITE_OK) {
        result.full = isFull(result.code, db);
        if (result.full) {
            result.why = kFullDisk;
        }
        return result;
    }
    result.loaded = true;
    if (forWriting) {
        result.code = store->prepareWrites(path, result.why);
        if (result.code != SQLITE_OK) {
            result.full = isFull(result.code, db);
            if (result.full) {
                result.why = kFullDisk;
            }
            return result;
        }
    }
    result.store = std::move(store);
    return result;
}

SqliteStore::Attempt SqliteStore::readCopy(const std::string& path, std::vector<Row>& rows) {
    Attempt result;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "qm-store-read-XXXXXX").string();
    if (ec || !mkdtemp(pattern.data())) {
        result.code = SQLITE_CANTOPEN;
        result.why = std::string("no private folder for a copy: ") + std::strerror(errno);
        return result;
    }
    const fs::path folder = pattern;
    const std::string copy = (folder / fs::path(path).filename()).string();
    // The log holds the newest flushes: without it the copy would read as an older save.
    bool copied = fs::copy_file(path, copy, ec);
    if (copied && fs::is_regular_file(path + "-wal", ec)) {
        copied = fs::copy_file(path + "-wal", copy + "-wal", ec);
    }
    if (copied) {
        result = attempt(copy, rows, false, kOpenWaitMillis);
        result.store.reset();
    } else {
        result.code = SQLITE_CANTOPEN;
        result.why = "cannot copy it: " + ec.message();
    }
    fs::remove_all(folder, ec);
    return result;
}

int SqliteStore::read(std::vector<Row>& rows, std::string& why) {
    // journal_mode is the first statement to read the file, so a file that is not a database
    // fails here.
    std::string text;
    int rc = stepText(db_, "PRAGMA journal_mode=WAL", text);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    if (text != "wal") {
        why = "the file does not accept a write-ahead log";
        return SQLITE_CANTOPEN;
    }
    rc = stepText(db_, "PRAGMA quick_check", text);
    if (rc != SQLITE_OK) {
        why = sqlite3_errmsg(db_);
        return rc;
    }
    if (text != "ok") {
        // The first finding is enough to say why; the rest would flood the one warning line.
        why = "integrity check: " + text.substr(0, text.find('\n'));
        return SQLITE_CORRUPT;
    }

    char* message = nullptr;
    if (sqlite3_exec(db_, kSetup, nullptr, nullptr, &message) != SQLITE_OK) {
        why = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return sqlite3_extended_errcode(db_);
    }

    sqlite3_stmt* select = prepareStatement(db_, "SELECT key, value FROM kv");
    if (!select) {
        why = sqlite3_errmsg(db_);
        return sqlite3_extended_errcode(db_);
    }
    while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select, 0);
        if (!key) {
            continue;
        }
        std::string name(reinterpret_cast<const char*>(key));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER:
                rows.emplace_back(std::move(name), Value(sqlite3_column_int64(select, 1)));
                break;
            case SQLITE_FLOAT:
                rows.emplace_back(std::move(name), Value(sqlite3_column_double(select, 1)));
                break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const char* bytes = static_cast<const char*>(sqlite3_column_blob(select, 1));
                auto size = static_cast<std::size_t>(sqlite3_column_bytes(select, 1));
                rows.emplace_back(std::move(name), Value(std::string(bytes ? bytes : "", size)));
                break;
            }
            default:
                break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        why = sqlite3_errmsg(db_);
        return sqlite3_extended_errcode(db_);
    }
    return SQLITE_OK;
}

int SqliteStore::prepareWrites(const std::string& path, std::string& why) {
    // Claim the write lock once, within the open's wait: a file another program keeps locked
    // is found now, not at every flush.
    char* message = nullptr;
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE; ROLLBACK;", nullptr, nullptr, &message) != SQLITE_OK) {
        why = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        int rc = sqlite3_extended_errcode(db_);
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        return rc;
    }
    begin_ = prepareStatement(db_, "BEGIN IMMEDIATE");
    commit_ = prepareStatement(db_, "COMMIT");
    rollback_ = prepareStatement(db_, "ROLLBACK");
    upsert_ = prepareStatement(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
    if (!begin_ || !commit_ || !rollback_ || !upsert_) {
        why = sqlite3_errmsg(db_);
        return sqlite3_extended_errcode(db_);
    }
    // A flush never waits: a write lock another program took after the open fails this flush,
    // and its keys go out with the next one.
    sqlite3_busy_timeout(db_, 0);
    checkpointer_ = UserDefaultCheckpointer::start(path);
    if (checkpointer_) {
        // Replaces the automatic checkpoint, which would run inside the committing flush.
        sqlite3_wal_hook(db_, &SqliteStore::onCommit, this);
    } else {
        sqlite3_wal_autocheckpoint(db_, kCheckpointPages);
    }
    return SQLITE_OK;
}

int SqliteStore::onCommit(void* context, sqlite3*, const char*, int walPages) {
    auto* self = static_cast<SqliteStore*>(context);
    self->walPages_ = walPages;
    if (walPages >= kCheckpointPages) {
        self->checkpointer_->request();
    }
    return SQLITE_OK;
}

SqliteStore::SqliteStore(sqlite3* db) : db_(db) {}

SqliteStore::~SqliteStore() {
    // The worker's connection closes first, so ours is the last one and folds the log into the
    // file as it closes.
    checkpointer_.reset();
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

bool SqliteStore::step(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    bool ok = rc == SQLITE_DONE || rc == SQLITE_ROW;
    if (!ok) {
        // Taken now: the reset and the rollback that follow would put their own message there.
        lastFull_ = isFull(sqlite3_extended_errcode(db_), db_);
        lastError_ = lastFull_ ? kFullDisk : sqlite3_errmsg(db_);
    }
    sqlite3_reset(statement);
    return ok;
}

bool SqliteStore::write(const std::vector<std::pair<const std::string*, const Value*>>& rows) {
    lastFull_ = false;
    if (writeOnce(rows)) {
        return true;
    }
    if (!lastFull_) {
        return false;
    }
    // The log grows by a page a flush until the worker folds it back: on a nearly full disk
    // that growth fails first while the file itself has room. Folded, the log starts over in
    // the space it already has.
    foldLog();
    return writeOnce(rows);
}

void SqliteStore::foldLog() {
    if (checkpointer_) {
        checkpointer_->catchUp();
    }
    sqlite3_busy_timeout(db_, kOpenWaitMillis);
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db_, 0);
    walPages_ = 0;
}

bool SqliteStore::writeOnce(const std::vector<std::pair<const std::string*, const Value*>>& rows) {
    if (checkpointer_ && walPages_ >= kCatchUpPages) {
        checkpointer_->catchUp();
    }
    if (!step(begin_)) {
        return false;
    }
    for (const auto& [key, value] : rows) {
        sqlite3_bind_text(upsert_, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (const auto* i = std::get_if<std::int64_t>(value)) {
            sqlite3_bind_int64(upsert_, 2, *i);
        } else if (const auto* d = std::get_if<double>(value)) {
            sqlite3_bind_double(upsert_, 2, *d);
        } else {
            const std::string& s = std::get<std::string>(*value);
            sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        }
        bool ok = step(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) {
            rollBack();
            return false;
        }
    }
    if (!step(commit_)) {
        rollBack();
        return false;
    }
    return true;
}

void SqliteStore::rollBack() {
    // A failed commit may already have rolled the transaction back.
    if (!sqlite3_get_autocommit(db_)) {
        sqlite3_step(rollback_);
        sqlite3_reset(rollback_);
    }
}

}  // namespace eng
