// The launch check of the content folder: every file the content list names must be there.
// The generator writes the list last, so a folder without it was never completely generated.
#pragma once

#include <optional>
#include <string>

namespace shell {

// The list's name inside the content folder. Lines are file names relative to the folder;
// empty lines and lines starting with '#' are comments.
inline constexpr const char* kContentListFile = "manifest.txt";

// Checks `folder` against its content list. Nothing when every listed file is there; otherwise
// one line for the user saying what is missing (the first few names and how many) and how to
// generate the content again.
std::optional<std::string> checkContentFolder(const std::string& folder);

}  // namespace shell
