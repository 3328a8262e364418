/*
 * Finds resource files by relative name in an ordered list of folders, reads them whole and
 * compares them with an optional list of expected sizes and checksums. A file that fails the
 * comparison is remembered by name, and from then on the path lookup treats that name as missing,
 * so every loader that goes through the lookup sees the same result. The sets of damaged and
 * verified names are shared between threads under one mutex. That mutex is not recursive, so it
 * must be released before calling another method that takes it.
 */
#include "engine/resources/FileUtils.h"

#include "io/Crc32.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/Warn.h"
#include "engine/runtime/Engine.h"

namespace eng {

namespace fs = std::filesystem;

FileUtils* FileUtils::instance() {
    return Engine::instance()->fileUtils();
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    folders_ = folders;
}

void FileUtils::addSearchPath(const std::string& folder) {
    if (folders_.empty()) {
        // An empty list stands for the default folders. Without copying them in first, adding one
        // folder would silently replace the defaults instead of extending them.
        folders_ = defaultSearchPaths();
    }
    folders_.push_back(folder);
}

std::vector<std::string> FileUtils::searchPaths() const {
    return folders_.empty() ? defaultSearchPaths() : folders_;
}

std::vector<std::string> FileUtils::defaultSearchPaths() const {
    std::string exeFolder = executableFolder();
    if (exeFolder.empty()) {
        // With no known executable folder there is nothing to search, so lookups find no file
        // until a folder is set.
        return {};
    }
    return {(fs::path(exeFolder) / "assets").string()};
}

bool FileUtils::isResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    for (const auto& part : fs::path(name)) {
        // Whole path components are compared: "maps/../x.png" is refused, while "a..b.png" is an
        // ordinary name.
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    // Damage is recorded by name and not by path, so a copy of the file in a later folder is not
    // tried either.
    if (!isResourceName(name) || isDamaged(name)) {
        return {};
    }
    for (const auto& folder : searchPaths()) {
        fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        // The error_code overload makes a folder that cannot be examined count as no match instead
        // of throwing.
        if (fs::is_regular_file(candidate, ec)) {
            return candidate.lexically_normal().string();
        }
    }
    return {};
}

bool FileUtils::isFileExist(const std::string& name) const {
    return !fullPathForFilename(name).empty();
}

std::optional<std::vector<uint8_t>> FileUtils::readFile(const std::string& name) const {
    std::string path = fullPathForFilename(name);
    if (path.empty()) {
        // A damaged name also comes back with an empty path, but markDamaged has already dealt
        // with it, so a "not found" message would mislead.
        if (!isDamaged(name)) {
            resourceWarning("resource not found: " + name);
        }
        return std::nullopt;
    }
    auto bytes = readFileAtPath(path);
    if (!bytes) {
        resourceWarning("cannot read resource: " + name);
    } else if (!acceptContent(name, *bytes)) {
        return std::nullopt;
    }
    return bytes;
}

void FileUtils::setContentRecords(std::unordered_map<std::string, ContentRecord> records) {
    std::lock_guard lock(checkMutex_);
    records_ = std::move(records);
    // Earlier verdicts were reached against the old records, so both sets start again with the new
    // list.
    damaged_.clear();
    verified_.clear();
}

bool FileUtils::acceptContent(const std::string& name, const std::vector<uint8_t>& bytes) const {
    // This lookup takes no lock, so the records should be in place before worker threads begin to
    // load.
    const auto it = records_.find(name);
    if (it == records_.end()) {
        return true;
    }
    const ContentRecord& record = it->second;
    // The size is compared first because it costs nothing; a file of 998 bytes listed with 1000 is
    // rejected without computing a checksum.
    if (bytes.size() != record.size) {
        markDamaged(name, std::to_string(bytes.size()) + " bytes where the content list says " +
                              std::to_string(record.size));
        return false;
    }
    const auto crc = static_cast<uint32_t>(io::crc32(bytes.data(), bytes.size()));
    if (crc != record.crc32) {
        markDamaged(name, "its checksum is not the one the content list gives");
        return false;
    }
    return true;
}

bool FileUtils::verifyContent(const std::string& name) const {
    {
        // The lock is held for the set lookups alone. The calls below take the same mutex
        // themselves, and reading the file outside it does not hold up other threads.
        std::lock_guard lock(checkMutex_);
        if (records_.count(name) == 0 || verified_.count(name) != 0) {
            return true;
        }
        if (damaged_.count(name) != 0) {
            return false;
        }
    }
    const std::string path = fullPathForFilename(name);
    auto bytes = path.empty() ? std::nullopt : readFileAtPath(path);
    if (!bytes) {
        return true;  // the loader reports what it cannot find or read
    }
    if (!acceptContent(name, *bytes)) {
        return false;
    }
    std::lock_guard lock(checkMutex_);
    // Recorded after a successful check, so later calls for this name skip the read. Two threads
    // may both check a file at first, and the second insert then changes nothing.
    verified_.insert(name);
    return true;
}

void FileUtils::markDamaged(const std::string& name, const std::string& why) const {
    bool essential = false;
    {
        std::lock_guard lock(checkMutex_);
        // The insertion decides who reports: when several threads find the same damage, one of
        // them gets past this point.
        if (!damaged_.insert(name).second) {
            return;
        }
        const auto it = records_.find(name);
        // The flag is copied out under the lock so that the warning can be issued after it is
        // released.
        essential = it != records_.end() && it->second.essential;
    }
    if (!essential) {
        resourceWarning("damaged content file " + name + " (" + why + "); the game goes on " +
                        "without it");
    }
}

bool FileUtils::isDamaged(const std::string& name) const {
    std::lock_guard lock(checkMutex_);
    return damaged_.count(name) != 0;
}

std::vector<std::string> FileUtils::damagedFiles() const {
    std::lock_guard lock(checkMutex_);
    return {damaged_.begin(), damaged_.end()};
}

std::optional<std::vector<uint8_t>> FileUtils::readFileAtPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration. An empty file gives an empty vector, which is distinct from nullopt.
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::string FileUtils::executableFolder() {
    std::error_code ec;
    // On Linux this link points to the running program, so the result does not depend on the
    // working directory.
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return exe.parent_path().string();
}

}  // namespace eng
