// The launch check of the content folder against the list the generator writes last: every
// file it names must be there at the size it gives. Checksums are checked as files are read
// (FileUtils), so the launch reads nothing twice.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/resources/FileUtils.h"

namespace shell {

// The list's name inside the content folder. Each line is "<name> <size> <crc32>" (the name
// relative to the folder, the size in bytes, the CRC-32 in eight hex digits); the last line
// is "end <count>", so a list cut short is found; empty lines and lines starting with '#'
// are comments.
inline constexpr const char* kContentListFile = "manifest.txt";

// One file of the content list.
struct ContentEntry {
    std::string name;
    std::uint64_t size = 0;
    std::uint32_t crc32 = 0;
};

// Parses the list's text; nothing when it is damaged, with badLine set to the line at fault
// (one past the last when its end line is missing).
std::optional<std::vector<ContentEntry>> parseContentList(const std::string& text, int& badLine);

// Whether the game cannot run without `name`: the atlases and their pages, which the launch
// reads. Anything else damaged is left out with one warning and the game goes on.
bool isEssentialContent(const std::string& name);

// What the launch check found.
struct ContentCheck {
    // Set when the launch cannot go on: one line for the user naming what is missing or
    // damaged and how to generate the content again.
    std::optional<std::string> error;
    // What the list says of every file, for FileUtils to check each as it is read.
    std::unordered_map<std::string, eng::ContentRecord> records;
    // Files the game can do without whose size is not the listed one, each with why.
    std::vector<std::pair<std::string, std::string>> damaged;
};

// Checks `folder` against its content list.
ContentCheck checkContentFolder(const std::string& folder);

// The line ending the launch because an essential file read during it was damaged.
std::string damagedContentError(const std::string& folder, const std::string& name);

}  // namespace shell
