#include "engine/resources/UserDefault.h"

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/platform/Identity.h"
#include "engine/resources/UserDefaultStore.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace {

std::string& directoryOverride() {
    // Per process: set from the command line (or by a test) before the engine opens its store.
    static std::string directory;
    return directory;
}

// Whole-string numeric parses: "12abc" is not a number.
bool parseInteger(const std::string& text, long long& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // strtoll reports overflow through errno and never clears it, so a stale error would reject a
    // good number. Text beyond 64 bits fails here, and getIntegerForKey() then reads it as a real
    // and saturates.
    errno = 0;
    out = std::strtoll(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0';
}

bool parseReal(const std::string& text, double& out) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    // Range errors are accepted: "1e999" becomes infinity, which realToInt() turns into the
    // largest int.
    out = std::strtod(text.c_str(), &end);
    return *end == '\0';
}

// A real read as an integer: truncated toward zero and saturated at the ends of the range, so a
// huge stored value reads as the largest integer instead of through an undefined conversion.
// NaN has no integer value: false.
bool realToInt(double d, int& out) {
    // Must come first: comparisons with NaN are false, so it would slip past both range tests into
    // the cast.
    if (std::isnan(d)) {
        return false;
    }
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) {
        out = std::numeric_limits<int>::max();
    } else if (d <= static_cast<double>(std::numeric_limits<int>::min())) {
        out = std::numeric_limits<int>::min();
    } else {
        out = static_cast<int>(d);
    }
    return true;
}

// Saturates instead of wrapping: 3000000000 gives 2147483647, not a negative number.
int clampToInt(long long v) {
    if (v > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (v < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(v);
}

}  // namespace

UserDefault* UserDefault::instance() {
    return Engine::instance()->userDefault();
}

void UserDefault::setStorageDirectory(const std::string& directory) {
    directoryOverride() = directory;
}

std::string UserDefault::storageDirectory() {
    if (!directoryOverride().empty()) {
        return directoryOverride();
    }
    // The program names the folder (its port knows where saves live); without one the store
    // sits in the working folder under the save folder's name.
    return identity().saveFolder;
}

const char* UserDefault::fileName() {
    return "UserDefault.sqlite";
}

UserDefault::UserDefault(const std::string& directory)
    : filePath_((std::filesystem::path(directory) / fileName()).string()) {
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec && !std::filesystem::is_directory(directory)) {
        // Said here, with the real cause: the store's own open would only find no folder.
        std::fprintf(stderr,
                     "UserDefault: cannot create the save folder %s (%s); values will not be "
                     "saved\n",
                     directory.c_str(), ec.message().c_str());
        return;
    }
    std::vector<UserDefaultStore::Row> rows;
    store_ = UserDefaultStore::open(filePath_, rows, &retry_);
    lastRetry_ = std::chrono::steady_clock::now();
    entries_.reserve(rows.size() + 64);
    for (auto& [key, value] : rows) {
        entries_[std::move(key)] = Entry{std::move(value), false};
    }
}

// Defined here because the header only declares UserDefaultStore, and unique_ptr needs the
// complete type to delete it. Unflushed changes are dropped.
UserDefault::~UserDefault() = default;

bool UserDefault::isPersistent() const {
    return store_ != nullptr;
}

const UserDefault::Value* UserDefault::find(const std::string& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : &it->second.value;
}

void UserDefault::set(const std::string& key, Value value) {
    auto [it, inserted] = entries_.try_emplace(key);
    Entry& entry = it->second;
    // A new entry starts as integer 0, so without the inserted test a first set to 0 would look
    // unchanged and never reach the file. The comparison includes the type: integer 1 replaced by
    // real 1.0 counts as a change.
    if (!inserted && entry.value == value) {
        // Unchanged: the game rewrites its whole state before each flush.
        return;
    }
    entry.value = std::move(value);
    // The flag keeps a key listed once: three changes between flushes write one row, with the last
    // value.
    if (!entry.dirty) {
        entry.dirty = true;
        dirty_.push_back(key);
    }
}

bool UserDefault::getBoolForKey(const std::string& key, bool defaultValue) const {
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (const auto* i = std::get_if<std::int64_t>(v)) {
        return *i != 0;
    }
    if (const auto* d = std::get_if<double>(v)) {
        return *d != 0.0;
    }
    const std::string& s = std::get<std::string>(*v);
    if (s == "true") {
        return true;
    }
    if (s == "false") {
        return false;
    }
    double d = 0;
    // Other text counts by its number: "0.5" is true, "0" is false, and "yes" gives the default.
    return parseReal(s, d) ? d != 0.0 : defaultValue;
}

int UserDefault::getIntegerForKey(const std::string& key, int defaultValue) const {
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (const auto* i = std::get_if<std::int64_t>(v)) {
        return clampToInt(*i);
    }
    int out = defaultValue;
    if (const auto* d = std::get_if<double>(v)) {
        return realToInt(*d, out) ? out : defaultValue;
    }
    const std::string& s = std::get<std::string>(*v);
    long long i = 0;
    double d = 0;
    // Whole numbers are tried first to keep them exact; the real parse below picks up text such as
    // "3.7", read as 3, or "1e3", read as 1000.
    if (parseInteger(s, i)) {
        return clampToInt(i);
    }
    if (parseReal(s, d) && realToInt(d, out)) {
        return out;
    }
    return defaultValue;
}

float UserDefault::getFloatForKey(const std::string& key, float defaultValue) const {
    // The default survives the trip through double unchanged, since a double can represent any
    // float value exactly.
    return static_cast<float>(getDoubleForKey(key, defaultValue));
}

double UserDefault::getDoubleForKey(const std::string& key, double defaultValue) const {
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (const auto* i = std::get_if<std::int64_t>(v)) {
        // Integers beyond 2^53 may be rounded: 9007199254740993 reads as 9007199254740992.
        return static_cast<double>(*i);
    }
    if (const auto* d = std::get_if<double>(v)) {
        return *d;
    }
    double d = 0;
    return parseReal(std::get<std::string>(*v), d) ? d : defaultValue;
}

std::string UserDefault::getStringForKey(const std::string& key,
                                         const std::string& defaultValue) const {
    const Value* v = find(key);
    if (!v) {
        return defaultValue;
    }
    if (const auto* i = std::get_if<std::int64_t>(v)) {
        return std::to_string(*i);
    }
    if (const auto* d = std::get_if<double>(v)) {
        char text[32];
        // 17 significant digits are enough to get the same double back from the text, at the price
        // of 0.1 reading as "0.10000000000000001". The longest result is 24 characters, well
        // within the buffer.
        std::snprintf(text, sizeof text, "%.17g", *d);
        return text;
    }
    return std::get<std::string>(*v);
}

// Stored as integer 1 or 0, so getStringForKey() returns "1" for true, not "true".
void UserDefault::setBoolForKey(const std::string& key, bool value) {
    set(key, Value(std::int64_t{value ? 1 : 0}));
}

void UserDefault::setIntegerForKey(const std::string& key, int value) {
    set(key, Value(std::int64_t{value}));
}

void UserDefault::setFloatForKey(const std::string& key, float value) {
    // Kept as the double of the float, so a get of the float returns the same bits.
    set(key, Value(static_cast<double>(value)));
}

void UserDefault::setDoubleForKey(const std::string& key, double value) {
    set(key, Value(value));
}

void UserDefault::setStringForKey(const std::string& key, const std::string& value) {
    set(key, Value(value));
}

void UserDefault::flush() {
    if (dirty_.empty()) {
        return;
    }
    if (!store_ && retry_ &&
        std::chrono::steady_clock::now() - lastRetry_ >= std::chrono::seconds(1)) {
        // Locked by another program or out of room at the open: either may have passed.
        lastRetry_ = std::chrono::steady_clock::now();
        store_ = UserDefaultStore::reopen(filePath_);
        if (store_) {
            retry_ = false;
            std::fprintf(stderr, "UserDefault: the store %s can be written again; saving resumed\n",
                         filePath_.c_str());
        }
    }
    if (!store_ && retry_) {
        return;  // the keys wait for the store to be writable
    }
    if (!store_) {
        // Nowhere to write: keep the values in memory, and stop tracking them.
        for (const std::string& key : dirty_) {
            entries_[key].dirty = false;
        }
        dirty_.clear();
        return;
    }
    std::vector<std::pair<const std::string*, const Value*>> rows;
    rows.reserve(dirty_.size());
    for (const std::string& key : dirty_) {
        rows.emplace_back(&key, &entries_[key].value);
    }
    if (!store_->write(rows)) {
        // The keys stay dirty and go out with the next flush.
        if (!warnedFlushFailure_) {
            warnedFlushFailure_ = true;
            std::fprintf(stderr, "UserDefault: cannot write the store %s (%s)\n", filePath_.c_str(),
                         store_->lastError().c_str());
        }
        return;
    }
    for (const std::string& key : dirty_) {
        entries_[key].dirty = false;
    }
    dirty_.clear();
}

}  // namespace eng
