// The list of files the game needs, written beside the content so the game can tell at launch
// whether its folder is complete. It is drawn from the same name tables the generators use.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace assetgen {

// Every file of the content folder the game reads, relative to it, sorted and without repeats:
// the atlas lists and their pages, image files, animation files and sounds.
std::vector<std::string> contentFiles();

// The text of the list of the files generated into `folder`: two comment lines, then one line
// a file with its name, size and CRC-32 (the format shell/ContentCheck.h reads), then the end
// line with the count.
std::string contentListText(const std::filesystem::path& folder);

}  // namespace assetgen
