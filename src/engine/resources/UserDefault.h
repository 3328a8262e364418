#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace eng {

class UserDefaultStore;

// The persistent key/value store. Sets go to an in-memory map and are visible to gets at once;
// flush() writes every key changed since the last flush to an SQLite file in one transaction.
// A process killed at any moment leaves the file holding exactly the last completed flush.
class UserDefault {
public:
    // The running engine's store, opened on first use in storageDirectory(); the engine's
    // shutdown closes it without a flush.
    static UserDefault* instance();
    // Sets the folder of the store file (the program's --save-dir, else its port's default
    // save folder); takes effect at the next open.
    static void setStorageDirectory(const std::string& directory);
    // The folder used at the next open: the one set, else the program's save-folder name in
    // the working folder.
    static std::string storageDirectory();
    // The store file's name inside the storage folder.
    static const char* fileName();

    // Opens (or creates) the store file in the given folder.
    explicit UserDefault(const std::string& directory);
    ~UserDefault();
    UserDefault(const UserDefault&) = delete;
    UserDefault& operator=(const UserDefault&) = delete;

    // Typed reads: the stored value, or defaultValue when the key is absent or not convertible.
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    int getIntegerForKey(const std::string& key, int defaultValue = 0) const;
    float getFloatForKey(const std::string& key, float defaultValue = 0.0f) const;
    double getDoubleForKey(const std::string& key, double defaultValue = 0.0) const;
    std::string getStringForKey(const std::string& key, const std::string& defaultValue = "") const;

    // Typed writes: visible to gets at once, on disk after the next flush().
    void setBoolForKey(const std::string& key, bool value);
    void setIntegerForKey(const std::string& key, int value);
    void setFloatForKey(const std::string& key, float value);
    void setDoubleForKey(const std::string& key, double value);
    void setStringForKey(const std::string& key, const std::string& value);

    // Writes every key changed since the last flush in one transaction.
    void flush();

    // Full path of the store file.
    const std::string& filePath() const { return filePath_; }
    // Whether flushes reach the file. False when it could not be written: locked by another
    // program, read-only, or no file could be made; what could be read of it is still loaded.
    bool isPersistent() const;
    // Number of keys set since the last successful flush.
    std::size_t pendingCount() const { return dirty_.size(); }

    // A stored value keeps the type it was set with; gets convert between the numeric types.
    using Value = std::variant<std::int64_t, double, std::string>;

private:
    struct Entry {
        Value value;
        bool dirty = false;
    };

    const Value* find(const std::string& key) const;
    void set(const std::string& key, Value value);

    std::string filePath_;
    std::unique_ptr<UserDefaultStore> store_;
    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> dirty_;
    bool warnedFlushFailure_ = false;
    // The file could not be written at the open for a reason that passes (a lock, a full disk):
    // flushes try again, at most once a second, and keep their keys until one gets through.
    bool retry_ = false;
    std::chrono::steady_clock::time_point lastRetry_;
};

}  // namespace eng
