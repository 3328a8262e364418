#pragma once

#include <cstdint>

namespace io_detail {

// The position a seek of offset from origin lands on in a stream of the given size, clamped
// to 0..size; -1 for an unknown origin (the position is then left alone by the caller).
inline int clampedSeekTarget(int offset, int origin, int position, int size) {
    int64_t target;
    switch (origin) {
        case 0:
            target = offset;
            break;
        case 1:
            target = static_cast<int64_t>(position) + offset;
            break;
        case 2:
            target = static_cast<int64_t>(size) + offset;
            break;
        default:
            return -1;
    }
    if (target < 0) {
        target = 0;
    }
    if (target > size) {
        target = size;
    }
    return static_cast<int>(target);
}

}  // namespace io_detail
