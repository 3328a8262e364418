#include "engine/resources/UserDefaultStore.h"

#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace eng {

namespace fs = std::filesystem;

namespace {

const char* const kSetup =
    // WAL makes a commit one append to the log: a process killed mid-write leaves a log tail
    // without a commit frame, which the next open ignores. NORMAL syncs only at checkpoints, so
    // a commit costs no fsync; the OS still holds every completed write when the process dies.
    "PRAGMA synchronous=NORMAL;"
    "PRAGMA journal_size_limit=1048576;"
    "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;";

bool fileExists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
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

}  // namespace

std::unique_ptr<UserDefaultStore> UserDefaultStore::open(const std::string& path,
                                                         std::vector<Row>& rows) {
    auto attempt = [&](std::string& why) -> std::unique_ptr<UserDefaultStore> {
        rows.clear();
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
        if (rc != SQLITE_OK) {
            why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
            sqlite3_close(db);
            return nullptr;
        }
        std::unique_ptr<UserDefaultStore> store(new UserDefaultStore(db));
        why = store->prepare(rows);
        if (!why.empty()) {
            return nullptr;
        }
        return store;
    };

    std::string why;
    bool existed = fileExists(path);
    if (auto store = attempt(why)) {
        return store;
    }
    if (existed) {
        std::string aside = moveAside(path);
        if (!aside.empty()) {
            std::string firstWhy = why;
            if (auto store = attempt(why)) {
                std::fprintf(stderr,
                             "UserDefault: cannot read the store %s (%s); kept it as %s and "
                             "started a fresh store\n",
                             path.c_str(), firstWhy.c_str(), aside.c_str());
                return store;
            }
            std::fprintf(stderr,
                         "UserDefault: cannot read the store %s (%s); kept it as %s, and a fresh "
                         "store cannot be created either (%s); values will not be saved\n",
                         path.c_str(), firstWhy.c_str(), aside.c_str(), why.c_str());
            return nullptr;
        }
    }
    std::fprintf(stderr, "UserDefault: cannot open the store %s (%s); values will not be saved\n",
                 path.c_str(), why.c_str());
    return nullptr;
}

std::string UserDefaultStore::prepare(std::vector<Row>& rows) {
    sqlite3_busy_timeout(db_, 2000);
    // journal_mode is the first statement to read the file, so a file that is not a database
    // fails here.
    sqlite3_stmt* mode = prepareStatement(db_, "PRAGMA journal_mode=WAL");
    if (!mode) {
        return sqlite3_errmsg(db_);
    }
    int rc = sqlite3_step(mode);
    std::string journal =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(mode, 0)) : "";
    sqlite3_finalize(mode);
    if (rc != SQLITE_ROW) {
        return sqlite3_errmsg(db_);
    }
    if (journal != "wal") {
        return "the file does not accept a write-ahead log";
    }

    sqlite3_stmt* check = prepareStatement(db_, "PRAGMA quick_check");
    if (!check) {
        return sqlite3_errmsg(db_);
    }
    rc = sqlite3_step(check);
    std::string verdict =
        rc == SQLITE_ROW ? reinterpret_cast<const char*>(sqlite3_column_text(check, 0)) : "";
    sqlite3_finalize(check);
    if (rc != SQLITE_ROW) {
        return sqlite3_errmsg(db_);
    }
    if (verdict != "ok") {
        // The first finding is enough to say why; the rest would flood the one warning line.
        return "integrity check: " + verdict.substr(0, verdict.find('\n'));
    }

    char* message = nullptr;
    if (sqlite3_exec(db_, kSetup, nullptr, nullptr, &message) != SQLITE_OK) {
        std::string why = message ? message : sqlite3_errmsg(db_);
        sqlite3_free(message);
        return why;
    }

    sqlite3_stmt* select = prepareStatement(db_, "SELECT key, value FROM kv");
    if (!select) {
        return sqlite3_errmsg(db_);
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
                const char* text = static_cast<const char*>(sqlite3_column_blob(select, 1));
                int size = sqlite3_column_bytes(select, 1);
                rows.emplace_back(std::move(name), Value(std::string(text ? text : "", size)));
                break;
            }
            default:
                break;
        }
    }
    sqlite3_finalize(select);
    if (rc != SQLITE_DONE) {
        return sqlite3_errmsg(db_);
    }

    begin_ = prepareStatement(db_, "BEGIN IMMEDIATE");
    commit_ = prepareStatement(db_, "COMMIT");
    rollback_ = prepareStatement(db_, "ROLLBACK");
    upsert_ = prepareStatement(db_, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)");
    if (!begin_ || !commit_ || !rollback_ || !upsert_) {
        return sqlite3_errmsg(db_);
    }
    return {};
}

UserDefaultStore::~UserDefaultStore() {
    for (sqlite3_stmt* statement : {begin_, commit_, rollback_, upsert_}) {
        sqlite3_finalize(statement);
    }
    sqlite3_close(db_);
}

bool UserDefaultStore::exec(sqlite3_stmt* statement) {
    int rc = sqlite3_step(statement);
    sqlite3_reset(statement);
    return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool UserDefaultStore::write(const std::vector<std::pair<const std::string*, const Value*>>& rows) {
    if (!exec(begin_)) {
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
        bool ok = exec(upsert_);
        sqlite3_clear_bindings(upsert_);
        if (!ok) {
            exec(rollback_);
            return false;
        }
    }
    if (!exec(commit_)) {
        if (!sqlite3_get_autocommit(db_)) {
            exec(rollback_);
        }
        return false;
    }
    return true;
}

std::string UserDefaultStore::lastError() const {
    return sqlite3_errmsg(db_);
}

}  // namespace eng
