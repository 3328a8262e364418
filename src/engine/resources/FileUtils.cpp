/*
 * Maps resource names to files by trying a list of folders in order, and loads file contents into
 * memory. One shared object holds the list; while it is empty, lookups use the default folder
 * derived from the executable's location. Reading by name goes through the lookup and warns on
 * failure, whereas reading by path does neither.
 */
#include "engine/resources/FileUtils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/resources/Warn.h"

namespace eng {

namespace fs = std::filesystem;

FileUtils& FileUtils::instance() {
    static FileUtils utils;
    return utils;
}

void FileUtils::setSearchPaths(const std::vector<std::string>& folders) {
    folders_ = folders;
}

void FileUtils::addSearchPath(const std::string& folder) {
    // The defaults apply just while the list is empty, so they are copied in first; otherwise
    // adding a folder would silently drop them.
    if (folders_.empty()) {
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
        return {};
    }
    // An executable at /opt/game/bin/game gives /opt/game/bin/assets.
    return {(fs::path(exeFolder) / "assets").string()};
}

bool FileUtils::isResourceName(const std::string& name) {
    if (name.empty() || name.front() == '/') {
        return false;
    }
    // The comparison is by path component: "maps/../a.png" is refused, but "a..b.png" passes.
    for (const auto& part : fs::path(name)) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

std::string FileUtils::fullPathForFilename(const std::string& name) const {
    if (!isResourceName(name)) {
        return {};
    }
    for (const auto& folder : searchPaths()) {
        fs::path candidate = fs::path(folder) / name;
        std::error_code ec;
        // With the error code overload a folder that cannot be examined counts as a miss, and the
        // search moves on instead of throwing.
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
        resourceWarning("resource not found: " + name);
        return std::nullopt;
    }
    auto bytes = readFileAtPath(path);
    if (!bytes) {
        resourceWarning("cannot read resource: " + name);
    }
    return bytes;
}

std::optional<std::vector<uint8_t>> FileUtils::readFileAtPath(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

std::string FileUtils::executableFolder() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        return {};
    }
    return exe.parent_path().string();
}

}  // namespace eng
