#pragma once

#include <cstdio>

namespace io_detail {

// The size of an open file, found by seeking to its end and back; -1 for no file.
inline int measuredFileSize(std::FILE* file) {
    if (file == nullptr) {
        return -1;
    }
    const long here = std::ftell(file);
    std::fseek(file, 0, SEEK_END);
    const long end = std::ftell(file);
    std::fseek(file, here, SEEK_SET);
    return static_cast<int>(end);
}

}  // namespace io_detail
