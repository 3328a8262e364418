#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// What the content list says of one file: its size and CRC-32, and whether the program ends
// when it is damaged (then the program names it, and the engine does not warn about it).
struct ContentRecord {
    std::uint64_t size = 0;
    std::uint32_t crc32 = 0;
    bool essential = false;
};

// Resolves resource names (relative paths such as "ui.plist" or "maps/map_1.jpg") against the
// asset folders and reads whole files. Folders, first match wins: those set explicitly (the
// program's choice), else the "assets" folder beside the executable.
class FileUtils {
public:
    // The running engine's instance.
    static FileUtils* instance();

    FileUtils(const FileUtils&) = delete;
    FileUtils& operator=(const FileUtils&) = delete;

    // Replaces the asset folders (an empty list restores the default folders).
    void setSearchPaths(const std::vector<std::string>& folders);
    // Appends one asset folder after the current ones.
    void addSearchPath(const std::string& folder);
    // The asset folders in lookup order.
    std::vector<std::string> searchPaths() const;

    // True when `name` may name a resource: not empty, relative, no ".." component.
    static bool isResourceName(const std::string& name);

    // Full path of the first existing file `name` in the asset folders; empty when it is missing
    // or not a resource name. Silent: loaders report what they could not find.
    std::string fullPathForFilename(const std::string& name) const;
    // True when fullPathForFilename(name) finds a file.
    bool isFileExist(const std::string& name) const;

    // The whole content of resource `name`; nullopt plus one warning when missing or unreadable.
    std::optional<std::vector<uint8_t>> readFile(const std::string& name) const;
    // The whole content of the file at `path` (no lookup); nullopt when it cannot be read.
    static std::optional<std::vector<uint8_t>> readFileAtPath(const std::string& path);

    // The folder of the running executable (from /proc/self/exe), empty if unknown.
    static std::string executableFolder();

    // What the content list says of each resource name. Files it names are checked as they are
    // read; a damaged one (another size or checksum) counts as missing from then on, with one
    // warning naming it (none for an essential one: the program reports it). Names it does not
    // list are read unchecked.
    void setContentRecords(std::unordered_map<std::string, ContentRecord> records);
    // Whether `bytes`, just read for resource `name`, are what the content list says; false
    // (and the name counted as damaged) when not. Safe from worker threads.
    bool acceptContent(const std::string& name, const std::vector<uint8_t>& bytes) const;
    // Checks the file of resource `name` once per engine run, reading it: for loaders that hand
    // the path to a library instead of reading the bytes themselves. True when it is not listed.
    bool verifyContent(const std::string& name) const;
    // Counts `name` as damaged, saying `why` in its one warning (unless it is essential).
    void markDamaged(const std::string& name, const std::string& why) const;
    // Whether `name` was found damaged in this engine run: loaders then treat it as missing
    // without a warning of their own.
    bool isDamaged(const std::string& name) const;
    // Every name found damaged so far, sorted.
    std::vector<std::string> damagedFiles() const;

private:
    friend class Engine;
    FileUtils() = default;
    std::vector<std::string> defaultSearchPaths() const;

    std::vector<std::string> folders_;
    std::unordered_map<std::string, ContentRecord> records_;
    // Loaders check content from worker threads (atlas pages decode side by side).
    mutable std::mutex checkMutex_;
    mutable std::set<std::string> damaged_;
    mutable std::set<std::string> verified_;
};

}  // namespace eng
