/*
 * Compares a content folder with its list and turns the outcome into one error line, a set of
 * damaged but optional files, and records for later checksum tests. checkContentFolder drives the
 * work: it opens the list, hands the text to parseContentList, then looks up every entry on disk
 * and uses isEssentialContent to decide how serious a wrong size is. A list that cannot be opened
 * or parsed ends the check before any listed file is looked at. No state is kept between calls.
 */
#include "app/shell/ContentCheck.h"

#include <charconv>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace shell {

namespace {

namespace fs = std::filesystem;

// Names shown in the error line; the rest are counted.
constexpr size_t kNamesShown = 3;

// The atlases the launch loads and their pages.
constexpr std::string_view kEssentialContent[] = {
    "ui.plist",        "ui.png",        "shopandsoon.plist", "shopandsoon.png",
    "gamelayer.plist", "gamelayer.png", "jpgs.plist",        "jpgs.jpg",
};

std::string regenerateHint(const std::string& folder) {
    return "rebuild, or run qm_assetgen --out " + folder;
}

// A listed name must stay inside the folder.
bool isFolderRelative(const std::string& name) {
    const fs::path path(name);
    if (name.empty() || path.is_absolute()) {
        return false;
    }
    // The test goes by whole path components: "a/../b" is refused although it would end inside the
    // folder, while a file called "..b" passes.
    for (const auto& component : path) {
        if (component == "..") {
            return false;
        }
    }
    return true;
}

// from_chars skips no spaces, takes no plus sign or 0x prefix and reports overflow as an error,
// and the test on end refuses trailing text. So "12" gives 12, while "12k" and "" fail.
template <class T>
bool parseNumber(std::string_view text, T& out, int base = 10) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Five names a to e give "a, b, c and 2 more"; up to three are written out with no count.
std::string listedNames(const std::vector<std::string>& names) {
    std::string text;
    for (size_t i = 0; i < names.size() && i < kNamesShown; ++i) {
        text += (i == 0 ? "" : ", ") + names[i];
    }
    if (names.size() > kNamesShown) {
        text += " and " + std::to_string(names.size() - kNamesShown) + " more";
    }
    return text;
}

std::string fileCount(size_t n, const char* what) {
    return (n == 1 ? std::string("1 file is ") : std::to_string(n) + " files are ") + what;
}

}  // namespace

std::optional<std::vector<ContentEntry>> parseContentList(const std::string& text, int& badLine) {
    std::vector<ContentEntry> entries;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool ended = false;
    while (std::getline(lines, line)) {
        ++number;
        // checkContentFolder opens the list in binary mode, so a Windows line end arrives with its
        // '\r'. Left in place, it would keep a blank line from being seen as empty.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        std::string name, size, crc, extra;
        // Fields that are not there stay empty strings, which the tests below rely on. A name with
        // a space spills over: "my pic.png 10 0a1b2c3d" fills extra and is refused.
        fields >> name >> size >> crc >> extra;
        // Set before the tests, so each return in the loop reports this line. After a success it
        // holds the number of the end line.
        badLine = number;
        if (ended) {
            return std::nullopt;  // nothing may follow the end line
        }
        // The empty crc tells the end line from a listed file that happens to be called "end",
        // which has three fields.
        if (name == "end" && crc.empty()) {
            size_t count = 0;
            // After two files "end 2" passes and "end 3" fails. A list naming no files counts as
            // damaged even if it says "end 0".
            if (!parseNumber(size, count) || count != entries.size() || count == 0) {
                return std::nullopt;
            }
            ended = true;
            continue;
        }
        ContentEntry entry;
        entry.name = name;
        // The length is tested apart because parseNumber would take a shorter number: "1a2b" is
        // refused, "00001a2b" is read as 0x1a2b.
        if (!extra.empty() || !isFolderRelative(name) || !parseNumber(size, entry.size) ||
            crc.size() != 8 || !parseNumber(crc, entry.crc32, 16)) {
            return std::nullopt;
        }
        entries.push_back(std::move(entry));
    }
    if (!ended) {
        badLine = number + 1;
        return std::nullopt;
    }
    return entries;
}

bool isEssentialContent(const std::string& name) {
    for (std::string_view essential : kEssentialContent) {
        if (name == essential) {
            return true;
        }
    }
    return false;
}

ContentCheck checkContentFolder(const std::string& folder) {
    ContentCheck check;
    const fs::path root(folder);
    const std::string listPath = (root / kContentListFile).string();
    std::error_code ec;
    std::ifstream list;
    // Some systems let a folder be opened as a stream, so the kind of file is tested first. With
    // ec passed in, a failing lookup gives false instead of an exception and ends in the same
    // error as a missing list.
    if (fs::is_regular_file(listPath, ec)) {
        list.open(listPath, std::ios::binary);
    }
    if (!list.is_open()) {
        check.error = "the content folder '" + folder + "' has no content list (" +
                      kContentListFile +
                      "), so it was not completely generated: " + regenerateHint(folder);
        return check;
    }
    std::ostringstream text;
    text << list.rdbuf();
    if (list.bad()) {
        check.error = "cannot read the content list " + listPath + ": " + regenerateHint(folder);
        return check;
    }
    int badLine = 0;
    const auto entries = parseContentList(text.str(), badLine);
    if (!entries) {
        check.error = "the content list " + listPath + " is damaged (line " +
                      std::to_string(badLine) + "): " + regenerateHint(folder);
        return check;
    }

    std::vector<std::string> missing, damagedEssential;
    for (const ContentEntry& entry : *entries) {
        const fs::path path = root / entry.name;
        const bool essential = isEssentialContent(entry.name);
        // Stored before the disk is looked at, so missing and damaged files have a record too. If
        // a name is listed twice, the later line wins.
        check.records[entry.name] = {entry.size, entry.crc32, essential};
        if (!fs::is_regular_file(path, ec)) {
            missing.push_back(entry.name);
            continue;
        }
        const std::uintmax_t size = fs::file_size(path, ec);
        // A size that cannot be read is treated like a wrong one.
        if (!ec && size == entry.size) {
            continue;
        }
        if (essential) {
            damagedEssential.push_back(entry.name);
        } else {
            check.damaged.emplace_back(entry.name, std::to_string(size) +
                                                       " bytes where the content list says " +
                                                       std::to_string(entry.size));
        }
    }
    // Missing files are reported ahead of damaged ones, and any missing file sets the error,
    // essential or not. A wrong size sets it for essential files alone.
    if (!missing.empty()) {
        check.error = "the content folder '" + folder +
                      "' is incomplete: " + fileCount(missing.size(), "missing") + " (" +
                      listedNames(missing) + "): " + regenerateHint(folder);
    } else if (!damagedEssential.empty()) {
        check.error = "the content folder '" + folder + "' is damaged: " +
                      fileCount(damagedEssential.size(), "cut short or overwritten") + " (" +
                      listedNames(damagedEssential) + "): " + regenerateHint(folder);
    }
    return check;
}

std::string damagedContentError(const std::string& folder, const std::string& name) {
    return "the content folder '" + folder + "' is damaged: " + name +
           " is not what the content list says (its checksum differs): " + regenerateHint(folder);
}

}  // namespace shell
