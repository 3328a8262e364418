#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// Resolves resource names (relative paths such as "ui.plist" or "maps/map_1.jpg") against the
// asset folders and reads whole files. Folders, first match wins: those set explicitly (the
// program's choice), else the "assets" folder beside the executable.
class FileUtils {
public:
    // The process-wide instance.
    static FileUtils& instance();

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

private:
    FileUtils() = default;
    std::vector<std::string> defaultSearchPaths() const;

    std::vector<std::string> folders_;
};

}  // namespace eng
