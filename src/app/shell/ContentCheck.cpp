/*
 * Decides at launch whether the content folder is whole by reading its list line by line and
 * testing that each named path is a regular file. A missing list, a name that could lead outside
 * the folder or a read error ends the check with its own message, while absent files are gathered
 * first so that one message can sum them up. File sizes and contents are not looked at.
 */
#include "app/shell/ContentCheck.h"

#include <filesystem>
#include <fstream>
#include <vector>

namespace shell {

namespace {

// Names shown in the error line; the rest are counted.
constexpr size_t kNamesShown = 3;

std::string regenerateHint(const std::string& folder) {
    return "rebuild, or run qm_assetgen --out " + folder;
}

// A listed name must stay inside the folder.
bool isFolderRelative(const std::string& name) {
    const std::filesystem::path path(name);
    if (path.is_absolute()) {
        return false;
    }
    // Whole components are compared, so "a/../b" is refused although it stays inside, while "a..b"
    // passes.
    for (const auto& component : path) {
        if (component == "..") {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<std::string> checkContentFolder(const std::string& folder) {
    const std::filesystem::path root(folder);
    // With an error code is_regular_file returns false instead of throwing, so a path that cannot
    // be examined counts as missing.
    std::error_code ec;
    std::ifstream list;
    if (std::filesystem::is_regular_file(root / kContentListFile, ec)) {
        list.open(root / kContentListFile);
    }
    if (!list.is_open()) {
        return "the content folder '" + folder + "' has no content list (" + kContentListFile +
               "), so it was not completely generated: " + regenerateHint(folder);
    }
    std::vector<std::string> missing;
    std::string line;
    int lineNumber = 0;
    while (std::getline(list, line)) {
        ++lineNumber;
        // A list with CRLF line ends leaves a '\r' on each name, which would then match no file.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!isFolderRelative(line)) {
            return "the content list " + (root / kContentListFile).string() + " is damaged (line " +
                   std::to_string(lineNumber) + "): " + regenerateHint(folder);
        }
        if (!std::filesystem::is_regular_file(root / line, ec)) {
            missing.push_back(line);
        }
    }
    // The loop ends on end of file and on a read error alike; without this test a list cut short
    // could pass as complete.
    if (list.bad()) {
        return "cannot read the content list " + (root / kContentListFile).string() + ": " +
               regenerateHint(folder);
    }
    if (missing.empty()) {
        return std::nullopt;
    }
    std::string names;
    for (size_t i = 0; i < missing.size() && i < kNamesShown; ++i) {
        names += (i == 0 ? "" : ", ") + missing[i];
    }
    // With five files missing the text is three names and "and 2 more".
    if (missing.size() > kNamesShown) {
        names += " and " + std::to_string(missing.size() - kNamesShown) + " more";
    }
    const std::string count =
        missing.size() == 1 ? "1 file is" : std::to_string(missing.size()) + " files are";
    return "the content folder '" + folder + "' is incomplete: " + count + " missing (" + names +
           "): " + regenerateHint(folder);
}

}  // namespace shell
