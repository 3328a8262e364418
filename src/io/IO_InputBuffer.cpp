/*
 * Serves reads from a caller's memory block by moving cursor_ between 0 and length_. The block
 * must stay alive until Close or the next successful Open, because only its pointer is kept.
 */
#include "io/IO_InputBuffer.h"

#include <cstring>

#include "io/SeekTarget.h"

IO_InputBuffer::~IO_InputBuffer() {
    Close();
}

bool IO_InputBuffer::Open(const void* block, int size) {
    // A null block is refused before Close runs, so a stream that is already open keeps its block
    // and position.
    if (block == nullptr) {
        return false;
    }
    Close();
    block_ = static_cast<const unsigned char*>(block);
    length_ = size < 0 ? 0 : size;
    cursor_ = 0;
    return true;
}

void IO_InputBuffer::Close() {
    block_ = nullptr;
    length_ = 0;
    cursor_ = 0;
}

int IO_InputBuffer::Read(void* buffer, int count) {
    const int left = length_ - cursor_;
    if (left <= 0 || count <= 0 || buffer == nullptr) {
        return 0;
    }
    const int n = count < left ? count : left;
    std::memcpy(buffer, block_ + cursor_, static_cast<size_t>(n));
    cursor_ += n;
    return n;
}

int IO_InputBuffer::Seek(int offset, int origin) {
    const int target = io_detail::clampedSeekTarget(offset, origin, cursor_, length_);
    if (target < 0) {
        return -1;
    }
    cursor_ = target;
    return cursor_;
}
