#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace eng {

// Where UserDefault keeps its values between runs: a backend that loads every row at open and
// writes a flush's rows whole or not at all. The desktop's is an SQLite file
// (UserDefaultSqlite.h); a port without SQLite installs its own (the browser's keeps one record
// in the page's storage). Private to UserDefault and the backends.
class UserDefaultStore {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    using Row = std::pair<std::string, Value>;
    // Opens the store at `path` and reads every row into rows; null when it cannot be written
    // (rows then hold what could be read), after one line on stderr saying why. Sets *retry
    // (when given) when the store may become writable later in the session.
    using Opener = std::unique_ptr<UserDefaultStore> (*)(const std::string& path,
                                                         std::vector<Row>& rows, bool* retry);

    // Opens with the installed backend; without one, the SQLite file where the build has it.
    static std::unique_ptr<UserDefaultStore> open(const std::string& path, std::vector<Row>& rows,
                                                  bool* retry = nullptr);
    // One try, without waiting, at opening for writing a store open() could not write (it set
    // *retry); null while it still cannot be.
    static std::unique_ptr<UserDefaultStore> reopen(const std::string& path);
    // Installs the backend every later open uses (null: back to the build's own).
    static void setBackend(Opener opener);

    virtual ~UserDefaultStore() = default;

    // Writes the rows as one whole; false (and nothing written) on failure, with the reason in
    // lastError().
    virtual bool write(const std::vector<std::pair<const std::string*, const Value*>>& rows) = 0;
    // The reason the last write failed.
    const std::string& lastError() const { return lastError_; }

protected:
    UserDefaultStore() = default;
    std::string lastError_;
};

}  // namespace eng
