#pragma once

#include <string>

namespace io_detail {

// Encodes a wide path as the UTF-8 bytes the file system expects. False for a path the file
// system cannot name: an embedded zero character or a value beyond the Unicode range.
bool toNativePath(const std::wstring& wide, std::string& out);

}  // namespace io_detail
