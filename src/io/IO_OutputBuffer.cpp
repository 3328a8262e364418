/*
 * Collects written bytes in heap storage that grows on demand. cursor_ is where the next byte
 * goes, length_ counts the valid bytes and capacity_ the allocated ones. Writing after a seek back
 * overwrites, and length_ rises only once the cursor passes it. Pointers from GetBase or GetBuffer
 * become invalid when a write or Grow reallocates, and on Close.
 */
#include "io/IO_OutputBuffer.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <new>

#include "io/SeekTarget.h"

namespace {

// Small buffers start at this many bytes so that byte-by-byte writing does not reallocate often.
constexpr int kMinimumGrowth = 1024;

int twiceCapacity(int capacity) {
    // The 64-bit product cannot overflow: 1500000000 doubles to 3000000000, which is capped at
    // INT_MAX.
    const int64_t twice = static_cast<int64_t>(capacity) * 2;
    return twice > INT_MAX ? INT_MAX : static_cast<int>(twice);
}

}  // namespace

IO_OutputBuffer::~IO_OutputBuffer() {
    Close();
}

bool IO_OutputBuffer::Open(int capacity, int) {
    Close();
    if (capacity < 0) {
        return false;
    }
    storage_ = new (std::nothrow) unsigned char[static_cast<size_t>(capacity)];
    if (storage_ == nullptr) {
        return false;
    }
    capacity_ = capacity;
    return true;
}

void IO_OutputBuffer::Close() {
    delete[] storage_;
    storage_ = nullptr;
    length_ = 0;
    cursor_ = 0;
    capacity_ = 0;
}

bool IO_OutputBuffer::Grow(int n) {
    // The minimum applies only while both sizes are below 1024: capacity 100 growing to 200 gets
    // 1024, but capacity 2048 can shrink to 200.
    if (n <= kMinimumGrowth - 1 && capacity_ <= kMinimumGrowth - 1) {
        n = kMinimumGrowth;
    }
    if (n < 0) {
        return false;
    }
    // Allocating before the old block is freed keeps the contents and all fields unchanged on
    // failure.
    unsigned char* grown = new (std::nothrow) unsigned char[static_cast<size_t>(n)];
    if (grown == nullptr) {
        return false;
    }
    // Shrinking below the valid bytes keeps what fits and pulls size and position in.
    const int keep = length_ < n ? length_ : n;
    if (keep > 0) {
        std::memcpy(grown, storage_, static_cast<size_t>(keep));
    }
    delete[] storage_;
    storage_ = grown;
    capacity_ = n;
    length_ = keep;
    if (cursor_ > n) {
        cursor_ = n;
    }
    return true;
}

int IO_OutputBuffer::Write(int byte) {
    if (cursor_ >= capacity_) {
        // At INT_MAX the cursor could not advance any further. A capacity of 0 doubles to 0, which
        // Grow raises to 1024.
        if (cursor_ == INT_MAX || !Grow(twiceCapacity(capacity_)) || cursor_ >= capacity_) {
            return 0;
        }
    }
    storage_[cursor_++] = static_cast<unsigned char>(byte);
    if (cursor_ > length_) {
        ++length_;
    }
    return 1;
}

int IO_OutputBuffer::Write(const void* buffer, int count) {
    if (count <= 0 || buffer == nullptr) {
        return 0;
    }
    const int64_t end = static_cast<int64_t>(cursor_) + count;
    if (end > INT_MAX) {
        return 0;
    }
    if (end > capacity_) {
        const int twice = twiceCapacity(capacity_);
        // From capacity 1024, an end of 1100 grows to 2048, while an end of 5000 exceeds the
        // doubled size and grows to exactly 5000.
        if (!Grow(twice > end ? twice : static_cast<int>(end))) {
            return 0;
        }
    }
    std::memcpy(storage_ + cursor_, buffer, static_cast<size_t>(count));
    cursor_ = static_cast<int>(end);
    if (cursor_ > length_) {
        length_ = cursor_;
    }
    return count;
}

int IO_OutputBuffer::Seek(int offset, int origin) {
    const int target = io_detail::clampedSeekTarget(offset, origin, cursor_, length_);
    if (target < 0) {
        return -1;
    }
    cursor_ = target;
    return cursor_;
}

void IO_OutputBuffer::SetSize(int n) {
    if (n >= 0 && n <= capacity_) {
        length_ = n;
    }
}
