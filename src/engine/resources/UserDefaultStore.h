#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The SQLite file behind UserDefault: one table of key/value rows, WAL journal, statements
// prepared once. Private to UserDefault.
class UserDefaultStore {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    using Row = std::pair<std::string, Value>;

    // Opens the store file at path and reads every row into rows. A file that cannot be read as a
    // store is moved aside to "<path>.corrupt-<n>" (one line on stderr) and a fresh file started.
    // Returns null (one line on stderr) when no file can be used at all.
    static std::unique_ptr<UserDefaultStore> open(const std::string& path, std::vector<Row>& rows);

    ~UserDefaultStore();
    UserDefaultStore(const UserDefaultStore&) = delete;
    UserDefaultStore& operator=(const UserDefaultStore&) = delete;

    // Writes the rows in one transaction; false (and nothing written) on failure.
    bool write(const std::vector<std::pair<const std::string*, const Value*>>& rows);
    // SQLite's message for the last failure.
    std::string lastError() const;

private:
    explicit UserDefaultStore(sqlite3* db) : db_(db) {}
    // Why the file could not be opened, empty on success.
    std::string prepare(std::vector<Row>& rows);
    bool exec(sqlite3_stmt* statement);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
};

}  // namespace eng
